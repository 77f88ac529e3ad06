/*
 * Holds an RSA public key's modulus and exponent and writes them as KeyValue/RSAKeyValue; SetKey
 * copies the key and calls Export, which refreshes the two octet fields that SaveToXML reads.
 */
#include "xmlsig/dsig/key_info_rsa.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/dsig/dsig_routines.h"
#include "xmlsig/dsig/element_building.h"

namespace sv {

namespace {

// Strips leading zero octets: {0x00, 0x00, 0x01, 0x00} becomes {0x01, 0x00}, and input that is
// empty or all zero yields no octets.
Octets WithoutLeadingZeros(const Octets& octets) {
  std::size_t i = 0;
  while (i < octets.size() && octets[i] == 0) ++i;
  return Octets(octets.begin() + static_cast<std::ptrdiff_t>(i), octets.end());
}

}  // namespace

TSvXMLKeyInfoRSAData::TSvXMLKeyInfoRSAData(bool ownsData) : TSvXMLKeyInfoAsymmetricData(ownsData) {}

void TSvXMLKeyInfoRSAData::SetKey(const TSvRSAKeyMaterial& key) {
  key_ = std::make_unique<TSvRSAKeyMaterial>(key.Kind(), key.Modulus(), key.Exponent());
  Export();
}

void TSvXMLKeyInfoRSAData::Export() {
  // Cleared first so that, without key material, no earlier values remain.
  Exponent.clear();
  Modulus.clear();
  if (!key_) return;
  Exponent = key_->Exponent();
  Modulus = key_->Modulus();
}

TSvXMLDOMNode* TSvXMLKeyInfoRSAData::SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) {
  TSvXMLDOMDocument& doc = RequireDocument<ESvXMLError>(document);
  RefuseFormatter(formatter);
  TSvXMLDOMElement* value = NewDSigElement(doc, u"KeyValue");
  TSvXMLDOMElement* rsa = NewDSigElement(doc, u"RSAKeyValue");
  AppendDSigTextElement(*rsa, u"Modulus", EncodeBase64(WithoutLeadingZeros(Modulus)));
  AppendDSigTextElement(*rsa, u"Exponent", EncodeBase64(WithoutLeadingZeros(Exponent)));
  value->AppendChild(rsa);
  return value;
}

}  // namespace sv
