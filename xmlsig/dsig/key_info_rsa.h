// KeyValue/RSAKeyValue: the modulus and exponent of an RSA public key.
#pragma once

#include <memory>

#include "xmlsig/core/text.h"
#include "xmlsig/crypto/key_material.h"
#include "xmlsig/dsig/key_info.h"

namespace sv {

class TSvXMLKeyInfoRSAData : public TSvXMLKeyInfoAsymmetricData {
public:
  explicit TSvXMLKeyInfoRSAData(bool ownsData = true);

  // Takes a public copy of the key and exports it.
  void SetKey(const TSvRSAKeyMaterial& key);
  // Exponent and modulus from the key material; both are emptied when there is none.
  void Export();
  // KeyValue containing RSAKeyValue with Modulus and Exponent, each the
  // base64 of its octets without leading zero octets.
  TSvXMLDOMNode* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;

  const TSvRSAKeyMaterial* KeyMaterial() const { return key_.get(); }
  Octets Exponent;  // big-endian, as the key holds it
  Octets Modulus;

private:
  std::unique_ptr<TSvRSAKeyMaterial> key_;
};

}  // namespace sv
