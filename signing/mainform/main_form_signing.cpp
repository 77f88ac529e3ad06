// prcAssinaXML: the signing road of the form, in the engine's calling order.
// The element to sign, its Id and the KeyInfo children to strip are found by
// walking the tree itself, in document order: the index tvXML is built only
// for whoever asks for it.
#include "platform/certpicker/certificate_choice.h"
#include "signing/mainform/earlier_signatures.h"
#include "signing/mainform/main_form.h"
#include "signing/mainform/sign_element.h"
#include "signing/mainform/signing_refusal.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/char_classes.h"
#include "xmlsig/xml/dom.h"
#include "xmlsig/xml/dom_walk.h"

namespace mdfe::signing {

namespace {

bool IsIdName(const sv::TSvXMLDOMAttr& attribute) { return sv::SameTextAscii(attribute.NodeName(), u"Id"); }

// xml:id names an element as an Id attribute does, and verifiers built on
// libxml2 resolve a fragment to it first.
bool IsXmlId(const sv::TSvXMLDOMAttr& attribute) { return attribute.NodeName() == u"xml:id"; }

// The value of the element's first attribute named Id in any letter case.
std::u16string IdOf(const sv::TSvXMLDOMElement& element) {
  const sv::TSvXMLDOMNamedNodeMap& attributes = element.AttributeMap();
  for (std::size_t i = 0; i < attributes.Count(); ++i)
    if (IsIdName(*attributes.Item(i))) return attributes.Item(i)->GetNodeValue();
  return {};
}

// Calls visit(element) for every element of the document in document order
// until it answers true.
template <class Visit>
void ForEachElement(sv::TSvXMLDOMDocument& document, Visit visit) {
  sv::WalkSubtreeGuided(document, [&](sv::TSvXMLDOMNode& node) {
    if (node.NodeType() == sv::XmlNodeType::Document) return sv::WalkStep::Enter;
    sv::TSvXMLDOMElement* element = node.AsElement();
    if (element == nullptr) return sv::WalkStep::Skip;
    return visit(*element) ? sv::WalkStep::Stop : sv::WalkStep::Enter;
  });
}

// Whether attributes named Id (in any letter case) or xml:id of two
// elements, or two of one element, hold `id`.
bool IdIsRepeated(sv::TSvXMLDOMDocument& document, const std::u16string& id) {
  int found = 0;
  ForEachElement(document, [&](sv::TSvXMLDOMElement& element) {
    const sv::TSvXMLDOMNamedNodeMap& attributes = element.AttributeMap();
    for (std::size_t i = 0; i < attributes.Count(); ++i) {
      const sv::TSvXMLDOMAttr& attribute = *attributes.Item(i);
      if ((IsIdName(attribute) || IsXmlId(attribute)) && attribute.GetNodeValue() == id) ++found;
    }
    return found > 1;
  });
  return found > 1;
}

// Removes the first element under `root` (itself excluded) whose name is
// exactly `name`, in document order.
void RemoveFirstElement(sv::TSvXMLDOMElement& root, std::u16string_view name) {
  sv::TSvXMLDOMElement* found = nullptr;
  sv::WalkSubtreeGuided(root, [&](sv::TSvXMLDOMNode& node) {
    sv::TSvXMLDOMElement* element = node.AsElement();
    if (element == nullptr) return sv::WalkStep::Skip;
    if (element != &root && element->NodeName() == name) {
      found = element;
      return sv::WalkStep::Stop;
    }
    return sv::WalkStep::Enter;
  });
  if (found != nullptr) found->ParentNode()->RemoveChild(found);
}

// The KeyInfo children that leave the new signature with the certificate only.
constexpr std::u16string_view kStrippedFromKeyInfo[] = {u"KeyValue", u"X509IssuerSerial", u"X509SubjectName"};

}  // namespace

sv::TSvXMLDOMElement* TfrmMain::TargetElement() const {
  // The first element named infMDFe, else the first named infEvento, in any
  // letter case and without a prefix.
  sv::TSvXMLDOMElement* event = nullptr;
  sv::TSvXMLDOMElement* mdfe = nullptr;
  ForEachElement(*document_, [&](sv::TSvXMLDOMElement& element) {
    if (sv::SameTextAscii(element.NodeName(), u"infMDFe")) {
      mdfe = &element;
      return true;
    }
    if (event == nullptr && sv::SameTextAscii(element.NodeName(), u"infEvento")) event = &element;
    return false;
  });
  return mdfe != nullptr ? mdfe : event;
}

bool TfrmMain::prcAssinaXML() {
  sv::TSvXMLDOMElement* const target = TargetElement();
  if (!target) throw sv::ESvXMLSecurityError("The document holds no infMDFe or infEvento element.");
  const std::u16string id = IdOf(*target);
  if (id.empty()) throw sv::ESvXMLSecurityError("The element to sign has no Id attribute.");
  // "#" + the Id is the reference's URI: a verifier resolves it only when the
  // Id is a plain name (no blank, quote, bracket or colon, no "xpointer(...)").
  if (!sv::IsNCName(id)) throw sv::ESvXMLSecurityError("The Id of the element to sign is not a name.");
  // Which of two elements carrying that Id a verifier takes depends on the verifier.
  if (IdIsRepeated(*document_, id)) throw SigningRefusal(RepeatedIdText(sv::U16ToUtf8(id)));

  // The earlier signatures are judged first: a stale one (the element
  // edited since, its SignatureValue or its certificate altered) is replaced
  // whoever signs now. One that holds stays only for the certificate that
  // made it, so a document signed with the wrong certificate can be signed
  // again with the right one; which certificate this is, is known only once
  // it is chosen (a row, "DefCertificado.res", else the picker).
  const EarlierSignatures earlier = FindEarlierSignatures(*document_, *target, id);

  // The picker and the certificates it listed live until the signature is
  // made; the key data only points at the certificate.
  platform::TfrmSelWinCert picker(port_);
  if (!platform::ChooseCertificate(picker, certificateIndex_)) return false;
  const sv::TSvX509Certificate* const certificate = picker.Certificate();
  if (earlier.HeldBy(certificate)) throw SigningRefusal(std::string(kAlreadySignedText));

  // The new signature takes the place of the earlier ones: one element, one signature.
  RemoveSignatures(earlier.signatures);

  sv::TSvXMLDOMElement* const signature = SignElement(*document_, *target, id, certificate);
  prcAtualizaArvore();
  if (signature == nullptr) throw sv::ESvXMLSecurityError("The new signature is not in the document.");

  // SignElement writes none of these; the walk stays so that the new
  // signature carries the certificate alone whatever the signer writes. Only
  // the new signature's KeyInfo loses them; an older signature in the
  // document (whose KeyValue may come first) stays as it was.
  for (const std::u16string_view name : kStrippedFromKeyInfo) RemoveFirstElement(*signature, name);
  return true;
}

}  // namespace mdfe::signing
