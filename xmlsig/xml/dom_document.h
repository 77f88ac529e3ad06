// The document: the root of the tree, the factory of its nodes, the loader
// and the saver.
//
// Loading: LoadFromStream / LoadFromFile / LoadFromBytes / LoadFromString
// replace the whole content (children and document type declaration).
// Saving: SaveToStream / SaveToFile / SaveToBytes write the declaration (when
// the version is not empty) and every child; SaveToFile replaces the target
// atomically. Nodes made by the factories belong to the document until they
// are inserted; ReleaseNode frees one that was never inserted.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "xmlsig/xml/codec.h"
#include "xmlsig/xml/dom_attr.h"
#include "xmlsig/xml/dom_character_data.h"
#include "xmlsig/xml/dom_document_type.h"
#include "xmlsig/xml/dom_element.h"
#include "xmlsig/xml/dom_entity_reference.h"
#include "xmlsig/xml/dom_named_node_map.h"
#include "xmlsig/xml/dom_node_list.h"
#include "xmlsig/xml/dom_processing_instruction.h"
#include "xmlsig/xml/name_table.h"
#include "xmlsig/xml/stream.h"

namespace sv {

enum class XmlStandalone { Unset, No, Yes };
// How a load judges its input. Lenient reads what the engine has always read
// (several roots, "<" in attribute values, raw control characters, ...);
// Strict refuses whatever XML 1.0 and Namespaces in XML do not allow, and any
// document type declaration, so that a document it loads is one every
// standard parser and verifier reads the same way.
enum class XmlReadMode { Lenient, Strict };
enum class ByteOrderMark { Write, Omit };

class TSvXMLDOMDocument : public TSvXMLDOMNode {
public:
  TSvXMLDOMDocument();
  ~TSvXMLDOMDocument() override;
  static std::unique_ptr<TSvXMLDOMDocument> Create() { return std::make_unique<TSvXMLDOMDocument>(); }

  bool ReadNode(XmlLoadOptions options, bool reload) override;
  void WriteNode(TSvXMLCanonicalizationMethod method) override;
  const char* ClassName() const override { return "TSvXMLDOMDocument"; }

  // Factories. The new node has no parent; the document owns it until it is inserted.
  TSvXMLDOMElement* CreateElement(std::u16string_view name);
  TSvXMLDOMAttr* CreateAttribute(std::u16string_view name);
  TSvXMLDOMElement* CreateElementNS(std::u16string_view namespaceURI, std::u16string_view qualifiedName);
  TSvXMLDOMAttr* CreateAttributeNS(std::u16string_view namespaceURI, std::u16string_view qualifiedName);
  TSvXMLDOMCDATASection* CreateCDATASection(std::u16string_view data);
  TSvXMLDOMProcessingInstruction* CreateProcessingInstruction(std::u16string_view target, std::u16string_view data);
  TSvXMLDOMEntityReference* CreateEntityReference(std::u16string_view name);
  TSvXMLDOMText* CreateTextNode(std::u16string_view data);
  TSvXMLDOMComment* CreateComment(std::u16string_view data);

  TSvXMLDOMElement* DocumentElement() const;  // the first child element
  std::u16string GetEntityValue(std::u16string_view name) const;
  TSvXMLDOMDocumentType* DocumentType() const { return doctype_.get(); }

  // Free nodes: made by a factory or a copy, or unlinked from an attribute map.
  bool IsFreeNode(const TSvXMLDOMNode* node) const;
  void ReleaseNode(TSvXMLDOMNode* node);  // destroys a free node; other nodes are left alone
  // Hands a free node to the caller (none for a node in the tree). Its memory
  // is the document's: release it before the document goes.
  TSvOwnedNode TakeNode(TSvXMLDOMNode* node);

  // The mode of the loads that follow; Lenient for a new document.
  void SetReadMode(XmlReadMode mode) { readMode_ = mode; }
  XmlReadMode ReadMode() const { return readMode_; }

  // Loading. Line ends are normalized (CR LF and CR become LF) on every load;
  // the flag is accepted for callers written against the older interface.
  // LoadFromFile reads a document under the readers' rule (TSvFileStream):
  // a file too large, or one that does not begin with "<", is refused
  // (EFileRefused) before it is read.
  void LoadFromStream(TSvStream& stream, std::u16string_view encodingName = u"", bool normalizeLineEnds = false);
  void LoadFromFile(const std::string& path, std::u16string_view encodingName = u"utf-8");
  void LoadFromBytes(std::string_view bytes, std::u16string_view encodingName = u"utf-8");
  void LoadFromString(std::u16string_view text);  // already decoded text

  // Saving. The declaration names the codec's encoding ("utf-8", "utf-16", ...).
  void SaveToStream(TSvStream& stream, TSvXMLCanonicalizationMethod method = xcmNone,
                    std::u16string_view encodingName = u"", ByteOrderMark mark = ByteOrderMark::Write);
  void SaveToFile(const std::string& fileName, TSvXMLCanonicalizationMethod method = xcmNone,
                  ByteOrderMark mark = ByteOrderMark::Write);
  std::string SaveToBytes(TSvXMLCanonicalizationMethod method = xcmNone, std::u16string_view encodingName = u"",
                          ByteOrderMark mark = ByteOrderMark::Write);

  // The XML declaration. A new document has version "1.0"; a loaded one
  // what it declared (empty without a declaration, which is then not written).
  const std::u16string& Version() const { return version_; }
  void SetVersion(std::u16string_view version) { version_ = version; }
  const std::u16string& Encoding() const { return encoding_; }
  void SetEncoding(std::u16string_view encoding) { encoding_ = encoding; }
  XmlStandalone Standalone() const { return standalone_; }
  void SetStandalone(XmlStandalone standalone) { standalone_ = standalone; }

  XmlNameTable& Names() { return names_; }
  // The parser, created on first use; it reads only during a load.
  TSvXMLParser& Parser();
  bool HasParser() const { return parser_ != nullptr; }
  TSvXMLCodec* Codec() const { return codec_.get(); }
  // The attribute that binds the prefix xml.
  TSvXMLDOMAttr* XMLNamespaceAttribute() const { return xmlAttr_.get(); }

  // Internal: the nodes' memory, and registration of nodes made by factories and copies.
  NodeArena& Arena() { return arena_; }
  std::uint64_t Mutations() const { return mutations_; }
  template <class T>
  T* AddFree(TSvNodePtr<T> node) {
    T* raw = node.get();
    free_.emplace(raw, std::move(node));
    return raw;
  }

protected:
  void ReleaseOwned(std::vector<TSvOwnedNode>& out) override;

private:
  void ClearForLoad();
  void LoadWithCodec(std::unique_ptr<TSvXMLCodec> codec, std::u16string_view encodingName, bool detect);
  void Save(TSvXMLCodec& codec, TSvXMLCanonicalizationMethod method);

  NodeArena arena_;  // first: it outlives every node of the document
  XmlNameTable names_;
  std::uint64_t mutations_ = 0;  // structural changes, for the node lists' position cache
  std::unordered_map<const TSvXMLDOMNode*, std::unique_ptr<TSvXMLDOMNodeList>> childLists_;
  std::unordered_map<const TSvXMLDOMNode*, TSvOwnedNode> free_;
  TSvNodePtr<TSvXMLDOMDocumentType> doctype_;
  std::u16string version_ = u"1.0";
  std::u16string encoding_;
  XmlStandalone standalone_ = XmlStandalone::Unset;
  XmlReadMode readMode_ = XmlReadMode::Lenient;
  std::unique_ptr<TSvXMLCodec> codec_;
  std::unique_ptr<TSvXMLParser> parser_;
  TSvNodePtr<TSvXMLDOMAttr> xmlAttr_;
  std::uint64_t expanded_ = 0;  // entity text referenced during the current load
  std::size_t loadedSize_ = 0;  // bytes (or characters) of the last load: what a save will about need

  friend class TSvXMLParser;
  friend class TSvXMLDOMDocumentType;
  friend class TSvXMLDOMNode;
};

// A new node of `document`, in its arena.
template <class T>
TSvNodePtr<T> NewNode(TSvXMLDOMDocument* document) {
  return MakeNode<T>(document->Arena(), document);
}

}  // namespace sv
