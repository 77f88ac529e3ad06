// prcAssinaXML: the signing road of the form, in the engine's calling order.
#include "platform/certpicker/certificate_choice.h"
#include "signing/mainform/earlier_signatures.h"
#include "signing/mainform/main_form.h"
#include "signing/mainform/sign_element.h"
#include "signing/mainform/signing_refusal.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/char_classes.h"
#include "xmlsig/xml/dom.h"

namespace mdfe::signing {

namespace {

// The value of the element's first attribute named Id in any letter case.
std::u16string IdOf(const sv::TSvXMLDOMElement& element) {
  const sv::TSvXMLDOMNamedNodeMap& attributes = element.AttributeMap();
  for (std::size_t i = 0; i < attributes.Count(); ++i)
    if (sv::SameTextAscii(attributes.Item(i)->NodeName(), u"Id")) return attributes.Item(i)->GetNodeValue();
  return {};
}

// The KeyInfo children that leave the new signature with the certificate only.
constexpr std::u16string_view kStrippedFromKeyInfo[] = {u"KeyValue", u"X509IssuerSerial", u"X509SubjectName"};

}  // namespace

sv::TSvXMLDOMElement* TfrmMain::TargetElement() const {
  // The first element named infMDFe, else the first named infEvento, in any
  // letter case and without a prefix.
  for (const std::u16string_view name : {u"infMDFe", u"infEvento"}) {
    for (int i = tvXML_.Find(name, 1); i != 0; i = tvXML_.Find(name, i + 1))
      if (sv::TSvXMLDOMElement* element = tvXML_[i].node->AsElement()) return element;
  }
  return nullptr;
}

bool TfrmMain::prcAssinaXML() {
  sv::TSvXMLDOMElement* const target = TargetElement();
  if (!target) throw sv::ESvXMLSecurityError("The document holds no infMDFe or infEvento element.");
  const std::u16string id = IdOf(*target);
  if (id.empty()) throw sv::ESvXMLSecurityError("The element to sign has no Id attribute.");
  // "#" + the Id is the reference's URI: a verifier resolves it only when the
  // Id is a plain name (no blank, quote, bracket or colon, no "xpointer(...)").
  if (!sv::IsNCName(id)) throw sv::ESvXMLSecurityError("The Id of the element to sign is not a name.");

  // Asked before the certificate: a document signed as it stands is not
  // signed again, so nobody is asked for a certificate in vain.
  const EarlierSignatures earlier = FindEarlierSignatures(*document_, *target, id);
  if (earlier.current) throw SigningRefusal(std::string(kAlreadySignedText));

  // The picker and the certificates it listed live until the signature is
  // made; the key data only points at the certificate.
  platform::TfrmSelWinCert picker(port_);
  if (!platform::ChooseCertificate(picker, certificateIndex_)) return false;
  sv::TSvX509Certificate* const certificate = picker.Certificate();

  // The new signature takes the place of the stale ones: one element, one signature.
  if (!earlier.signatures.empty()) {
    RemoveSignatures(earlier.signatures);
    prcAtualizaArvore();
  }

  sv::TSvXMLDOMElement* const signature = SignElement(*document_, *target, id, certificate);

  // Only the new signature's KeyInfo loses these; an older signature in the
  // document stays as it was.
  prcAtualizaArvore();
  const int at = tvXML_.IndexOf(signature);
  if (at < 0) throw sv::ESvXMLSecurityError("The new signature is not in the document.");
  for (const std::u16string_view name : kStrippedFromKeyInfo) tvXML_.RemoveFirst(name, at, tvXML_.SubtreeEnd(at));
  return true;
}

}  // namespace mdfe::signing
