// The KeyInfo of a signature: which key verifies it. The signer hands the
// model its key data; the model derives a KeyValue from the certificate's
// public key and writes both.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "xmlsig/dsig/owned_items.h"
#include "xmlsig/xml/custom_element.h"
#include "xmlsig/xml/dom.h"

namespace sv {

// One child of KeyInfo.
class TSvXMLKeyInfoItem {
public:
  virtual ~TSvXMLKeyInfoItem() = default;
  virtual void LoadFromXML(TSvXMLDOMNode*) {}
  // The item's element, built in `document`; none for the base.
  virtual TSvXMLDOMNode* SaveToXML(TSvXMLDOMDocument*, TSvXMLCustomFormatter*) { return nullptr; }
};

// Key data a signer can be given. OwnsData: the data frees what it refers to.
class TSvXMLKeyInfoData : public TSvXMLKeyInfoItem {
public:
  explicit TSvXMLKeyInfoData(bool ownsData) : OwnsData(ownsData) {}
  bool OwnsData;
};

class TSvXMLKeyInfoAsymmetricData : public TSvXMLKeyInfoData {
public:
  using TSvXMLKeyInfoData::TSvXMLKeyInfoData;
};

class TSvXMLKeyInfo : public TSvXMLCustomElement {
public:
  TSvXMLKeyInfo();
  ~TSvXMLKeyInfo() override;
  TSvXMLKeyInfo(const TSvXMLKeyInfo&) = delete;
  TSvXMLKeyInfo& operator=(const TSvXMLKeyInfo&) = delete;

  // Drops the key data and frees the derived items; KeyName and Id stay.
  void Clear() override;
  // Reading a KeyInfo element is not supported: signatures are only made here.
  void LoadFromXML(TSvXMLDOMElement* element) override;
  // KeyInfo with Id, KeyName, each item's element, then the key data's element.
  using TSvXMLCustomElement::SaveToXML;
  TSvXMLDOMElement* SaveToXML(TSvXMLDOMDocument* document, TSvXMLCustomFormatter* formatter) override;

  // The model owns its items. Add answers the index (-1 for none); Delete and
  // Items raise ESvXMLError "Index out of bounds (%d)." outside 0 .. Count-1.
  int Add(std::unique_ptr<TSvXMLKeyInfoItem> item);
  void Delete(int index);
  TSvXMLKeyInfoItem& Items(int index) const;
  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const;

  // Refills the model from key data (kept, not owned): X.509 data is
  // prepared, and the certificate's RSA public key becomes a KeyValue item.
  void AddKeyData(TSvXMLKeyInfoData* data);

  std::u16string ElementName = u"KeyInfo";
  std::u16string NamespaceURI;  // XML-DSig
  std::u16string Prefix = u"ds";
  std::u16string KeyName;  // the KeyName child; not written when empty
  std::u16string Id;       // not written when empty
  TSvXMLKeyInfoData* KeyData = nullptr;

private:
  OwnedItems<TSvXMLKeyInfoItem> items_;
};

}  // namespace sv
