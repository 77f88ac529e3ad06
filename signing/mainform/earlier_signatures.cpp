#include "signing/mainform/earlier_signatures.h"

#include <string>

#include "signing/mainform/sign_element.h"
#include "xmlsig/core/text.h"
#include "xmlsig/crypto/base64.h"
#include "xmlsig/dsig/dsig_identifiers.h"
#include "xmlsig/xml/dom.h"

namespace mdfe::signing {

namespace {

sv::TSvXMLDOMElement* DSigChild(const sv::TSvXMLDOMElement& parent, std::u16string_view name) {
  return parent.FindChildElement(name, sv::kXMLDSigNamespace);
}

// The text of an element, without the white space around it.
std::string TextOf(const sv::TSvXMLDOMElement& element) {
  std::u16string text;
  for (const sv::TSvXMLDOMNode* child = element.FirstChild(); child; child = child->NextSibling())
    if (child->NodeType() == sv::TSvXMLNodeType::Text) text += child->RawValue();
  std::string bytes = sv::U16ToUtf8(text);
  std::erase_if(bytes, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  return bytes;
}

// The signature's Reference to `uri`; none when it has none.
const sv::TSvXMLDOMElement* ReferenceOf(const sv::TSvXMLDOMElement& signature, std::u16string_view uri) {
  const sv::TSvXMLDOMElement* signedInfo = DSigChild(signature, u"SignedInfo");
  if (!signedInfo) return nullptr;
  for (const sv::TSvXMLDOMElement* reference = signedInfo->FirstChildElement(); reference;
       reference = reference->NextSiblingElement()) {
    if (reference->LocalName() != u"Reference" || reference->NamespaceURI() != sv::kXMLDSigNamespace) continue;
    const sv::TSvXMLDOMAttr* attribute = reference->GetAttributeNode(u"URI");
    if (attribute && attribute->GetNodeValue() == uri) return reference;
  }
  return nullptr;
}

}  // namespace

EarlierSignatures FindEarlierSignatures(sv::TSvXMLDOMDocument& document, sv::TSvXMLDOMElement& target,
                                        std::u16string_view id) {
  EarlierSignatures found;
  const sv::TSvXMLDOMElement* root = document.DocumentElement();
  if (!root) return found;
  const std::u16string uri = std::u16string(u"#").append(id);
  for (sv::TSvXMLDOMElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (child->LocalName() != u"Signature" || child->NamespaceURI() != sv::kXMLDSigNamespace) continue;
    const sv::TSvXMLDOMElement* reference = ReferenceOf(*child, uri);
    if (!reference) continue;
    found.signatures.push_back(child);
    const sv::TSvXMLDOMElement* digestValue = DSigChild(*reference, u"DigestValue");
    if (digestValue && !found.current) {
      const std::optional<sv::Octets> stored = sv::Base64Decode(TextOf(*digestValue));
      found.current = stored && *stored == ReferenceDigest(target, id, child);
    }
  }
  return found;
}

void RemoveSignatures(const std::vector<sv::TSvXMLDOMElement*>& signatures) {
  for (sv::TSvXMLDOMElement* signature : signatures)
    if (sv::TSvXMLDOMNode* parent = signature->ParentNode()) parent->RemoveChild(signature);
}

}  // namespace mdfe::signing
