/*
 * Wraps libxmlsec1 to make the benchmark's peer signature. The constructor starts libxml2 and
 * xmlsec, then loads the PEM key with its certificate once into key_, and the destructor releases
 * them. Read parses bytes into an owned xmlDoc. SignDocument adds a Signature template under the
 * root and signs it with the kept key, and Write dumps the tree back to bytes. Sign runs those
 * three in that order.
 */
#include "bench/sign/xmlsec_signer.h"

#include <xmlsec/crypto.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <stdexcept>

namespace mdfe::bench {

void XmlsecSigner::DocumentFree::operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }

XmlsecSigner::XmlsecSigner(std::string_view keyPem, std::string_view certificatePem, XmlsecKeyInfo keyInfo)
    : keyInfo_(keyInfo) {
  xmlInitParser();
  if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
    throw std::runtime_error("xmlsec did not start");
  xmlSecSetDefaultLineFeed(BAD_CAST "");  // no line breaks inside the template, as in ours
  // Loaded without password or callbacks. A null key_ means the PEM could not be read; otherwise
  // the certificate is added to the same key so that X509Data can be filled from it.
  key_ = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(keyPem.data()),
                                      static_cast<xmlSecSize>(keyPem.size()), xmlSecKeyDataFormatPem, nullptr,
                                      nullptr, nullptr);
  if (key_ == nullptr ||
      xmlSecCryptoAppKeyCertLoadMemory(key_, reinterpret_cast<const xmlSecByte*>(certificatePem.data()),
                                       static_cast<xmlSecSize>(certificatePem.size()), xmlSecKeyDataFormatPem) < 0)
    throw std::runtime_error("xmlsec did not load the key");
}

// Releases in the reverse order of the constructor, the key before the crypto layer it was loaded
// through.
XmlsecSigner::~XmlsecSigner() {
  xmlSecKeyDestroy(key_);
  xmlSecCryptoShutdown();
  xmlSecCryptoAppShutdown();
  xmlSecShutdown();
  xmlCleanupParser();
}

XmlsecSigner::Document XmlsecSigner::Read(std::string_view bytes) {
  // XML_PARSE_HUGE lifts libxml2's default limits on text size and depth; the name given is only
  // the document's base URL.
  xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "mdfe.xml", nullptr, XML_PARSE_HUGE);
  if (doc == nullptr) throw std::runtime_error("libxml2 did not read the document");
  return Document(doc);
}

std::string XmlsecSigner::Write(Document& doc) {
  xmlChar* out = nullptr;
  int size = 0;
  xmlDocDumpMemory(doc.get(), &out, &size);
  std::string text(reinterpret_cast<const char*>(out), static_cast<std::size_t>(size));
  xmlFree(out);
  return text;
}

std::string XmlsecSigner::Sign(std::string_view bytes) {
  Document doc = Read(bytes);
  SignDocument(doc);
  return Write(doc);
}

void XmlsecSigner::SignDocument(Document& owned) {
  xmlDocPtr doc = owned.get();
  xmlNodePtr root = xmlDocGetRootElement(doc);
  xmlNodePtr target = xmlSecFindChild(root, BAD_CAST "infMDFe", BAD_CAST "http://www.portalfiscal.inf.br/mdfe");
  if (target == nullptr) throw std::runtime_error("no infMDFe");
  // Registering Id as an XML ID lets xmlsec resolve the "#Id" reference URI, since the document
  // has no DTD to declare it.
  xmlAttrPtr id = xmlHasProp(target, BAD_CAST "Id");
  xmlChar* idValue = xmlNodeListGetString(doc, id->children, 1);
  xmlAddID(nullptr, doc, idValue, id);
  const std::string uri = std::string("#") + reinterpret_cast<const char*>(idValue);
  xmlFree(idValue);

  // The Signature is appended last under the root, and the enveloped transform then takes it out
  // of the digested content.
  xmlNodePtr signature = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
  xmlAddChild(root, signature);
  xmlNodePtr reference =
      xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha1Id, nullptr, BAD_CAST uri.c_str(), nullptr);
  xmlSecTmplReferenceAddTransform(reference, xmlSecTransformEnvelopedId);
  xmlSecTmplReferenceAddTransform(reference, xmlSecTransformInclC14NId);
  xmlNodePtr keyInfo = xmlSecTmplSignatureEnsureKeyInfo(signature, nullptr);
  if (keyInfo_ == XmlsecKeyInfo::AsTheSignerWritesIt) xmlSecTmplKeyInfoAddKeyValue(keyInfo);
  xmlNodePtr x509 = xmlSecTmplKeyInfoAddX509Data(keyInfo);
  if (keyInfo_ == XmlsecKeyInfo::AsTheSignerWritesIt) {
    xmlSecTmplX509DataAddIssuerSerial(x509);
    xmlSecTmplX509DataAddSubjectName(x509);
  }
  xmlSecTmplX509DataAddCertificate(x509);

  // The context only borrows key_. signKey is cleared before the context is destroyed, so
  // destroying it does not free the key that the next call reuses.
  xmlSecDSigCtxPtr context = xmlSecDSigCtxCreate(nullptr);
  context->signKey = key_;
  const int signedOk = xmlSecDSigCtxSign(context, signature);
  context->signKey = nullptr;  // the key stays ours, as the certificate stays the store's
  xmlSecDSigCtxDestroy(context);
  if (signedOk < 0) throw std::runtime_error("xmlsec did not sign");
}

}  // namespace mdfe::bench
