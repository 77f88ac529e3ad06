/*
 * Implements the document node: building and tearing it down, the factories, and the load and save
 * paths. Each factory makes a parentless node in the document's arena and parks it in free_, the
 * map that owns it until it is inserted, handed out by TakeNode or destroyed by ReleaseNode. A
 * load runs through ClearForLoad and LoadWithCodec: that installs a codec and a fresh parser, then
 * calls ReadNode, which hands the whole read to the parser. A save runs through SaveToStream into
 * Save, which opens an XmlOutputScope on the parser and the codec and calls WriteNode to emit the
 * declaration, the children and the doctype.
 */
#include "xmlsig/xml/dom_document.h"

#include <algorithm>

#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/xml/file_stream.h"
#include "xmlsig/xml/parser.h"

namespace sv {

namespace {

// Both halves are views into the caller's string, valid only while that string lives.
struct SplitName {
  std::u16string_view prefix;
  std::u16string_view local;
};

// Splits at the first colon only: "ds:Signature" gives prefix "ds" and local "Signature", "a:b:c"
// gives "a" and "b:c", and a name without a colon has an empty prefix.
SplitName Split(std::u16string_view qualified) {
  const std::size_t colon = qualified.find(u':');
  if (colon == std::u16string_view::npos) return {std::u16string_view(), qualified};
  return {qualified.substr(0, colon), qualified.substr(colon + 1)};
}

}  // namespace

// The document has no owner. xmlAttr_ binds the prefix xml to kXMLNamespaceURI; it is held apart
// from free_ and the children.
TSvXMLDOMDocument::TSvXMLDOMDocument() : TSvXMLDOMNode(nullptr, XmlNodeType::Document) {
  name_ = FixedNodeName(XmlFixedName::Document);
  xmlAttr_ = NewNode<TSvXMLDOMAttr>(this);
  xmlAttr_->SetNames(u"xmlns", u"xml");
  xmlAttr_->SetNodeValue(kXMLNamespaceURI);
}

// Parser and codec go first, then every node collected by ReleaseOwned is destroyed in one
// DestroyNodes call, and xmlAttr_ goes last.
TSvXMLDOMDocument::~TSvXMLDOMDocument() {
  parser_.reset();
  codec_.reset();
  std::vector<TSvOwnedNode> pending;
  ReleaseOwned(pending);
  DestroyNodes(std::move(pending));
  xmlAttr_.reset();
}

// free_ is cleared after its nodes are moved out, so no node is owned by both the map and the
// list.
void TSvXMLDOMDocument::ReleaseOwned(std::vector<TSvOwnedNode>& out) {
  TSvXMLDOMNode::ReleaseOwned(out);
  for (auto& [key, node] : free_) out.push_back(std::move(node));
  free_.clear();
  if (doctype_ != nullptr) out.push_back(std::move(doctype_));
}

// The reload flag is ignored; the parser reads the whole document.
bool TSvXMLDOMDocument::ReadNode(XmlLoadOptions options, bool) { return Parser().ReadDocument(options); }

void TSvXMLDOMDocument::WriteNode(TSvXMLCanonicalizationMethod method) {
  TSvXMLParser& parser = Parser();
  // During Save the parser's output codec is the one passed in; outside a save the document's own
  // codec_ is used, and if neither exists this throws.
  TSvXMLCodec* out = parser.OutputCodec() != nullptr ? parser.OutputCodec() : codec_.get();
  if (out == nullptr) throw ESvXMLError("TSvXMLParser: no output codec");
  out->BeginWrite();
  if (!version_.empty()) {
    std::u16string declaration = u"<?xml version=\"" + version_ + u"\"";
    // The declaration names the output codec's encoding, not encoding_, so a document read as
    // UTF-16 and saved as UTF-8 says "utf-8".
    const std::u16string encoding = out->GetEncodingName();
    if (!encoding.empty()) declaration += u" encoding=\"" + encoding + u"\"";
    if (standalone_ != XmlStandalone::Unset)
      declaration += standalone_ == XmlStandalone::Yes ? u" standalone=\"yes\"" : u" standalone=\"no\"";
    declaration += u"?>";
    if (IsCanonicalMethod(method)) declaration += u"\n";
    parser.WriteString(declaration);
  }
  // The doctype is not a child; its DocumentPosition is the index of the child it precedes. With
  // children comment and element and position 1, the output is comment, doctype, element.
  std::size_t i = 0;
  for (TSvXMLDOMNode* child = FirstChild(); child != nullptr; child = child->NextSibling(), ++i) {
    if (doctype_ != nullptr && doctype_->DocumentPosition() == i) doctype_->WriteNode(method);
    child->WriteNode(method);
  }
  // After the loop i is the child count, so a position at or past it puts the doctype last; with
  // no children and position 0 it is written once, here.
  if (doctype_ != nullptr && doctype_->DocumentPosition() >= i) doctype_->WriteNode(method);
}

// ---------------------------------------------------------------------------
// Factories.

TSvXMLDOMElement* TSvXMLDOMDocument::CreateElement(std::u16string_view name) {
  // CreateElement keeps a colon inside the local name, unlike CreateElementNS.
  if (name.empty()) throw EXMLDOMSyntax("CreateElement w/ empty tag name");
  auto el = NewNode<TSvXMLDOMElement>(this);
  el->SetNames(u"", name);
  return AddFree(std::move(el));
}

TSvXMLDOMAttr* TSvXMLDOMDocument::CreateAttribute(std::u16string_view name) {
  if (name.empty()) throw EXMLDOMSyntax("CreateAttributeNS w/ empty name");
  auto attr = NewNode<TSvXMLDOMAttr>(this);
  attr->SetNames(u"", name);
  return AddFree(std::move(attr));
}

TSvXMLDOMElement* TSvXMLDOMDocument::CreateElementNS(std::u16string_view namespaceURI,
                                                     std::u16string_view qualifiedName) {
  // "x:" leaves an empty local name and throws; ":x" gives an empty prefix and local "x" and is
  // accepted.
  const SplitName n = Split(qualifiedName);
  if (n.local.empty()) throw EXMLDOMSyntax("CreateElementNS w/ empty tag name");
  auto el = NewNode<TSvXMLDOMElement>(this);
  el->SetNames(n.prefix, n.local);
  el->SetNamespaceURI(namespaceURI);
  return AddFree(std::move(el));
}

TSvXMLDOMAttr* TSvXMLDOMDocument::CreateAttributeNS(std::u16string_view namespaceURI,
                                                    std::u16string_view qualifiedName) {
  // As in SetAttributeNS: "xmlns" is the default declaration, and namespace
  // declarations carry no namespace URI of their own.
  const SplitName n = qualifiedName == u"xmlns" ? SplitName{u"xmlns", u""} : Split(qualifiedName);
  // "xmlns" and "xmlns:" both pass with an empty local name, and "xmlns:ds" gets prefix xmlns and
  // local ds; in each case namespaceURI is dropped.
  const bool declaration = n.prefix == u"xmlns";
  if (n.local.empty() && !declaration) throw EXMLDOMSyntax("CreateAttributeNS w/ empty name");
  auto attr = NewNode<TSvXMLDOMAttr>(this);
  attr->SetNames(n.prefix, n.local);
  attr->SetNamespaceURI(declaration ? std::u16string_view() : namespaceURI);
  return AddFree(std::move(attr));
}

TSvXMLDOMCDATASection* TSvXMLDOMDocument::CreateCDATASection(std::u16string_view data) {
  auto node = NewNode<TSvXMLDOMCDATASection>(this);
  node->SetNodeValue(data);
  return AddFree(std::move(node));
}

TSvXMLDOMProcessingInstruction* TSvXMLDOMDocument::CreateProcessingInstruction(std::u16string_view target,
                                                                               std::u16string_view data) {
  // The target becomes the local name and data the value.
  if (target.empty()) throw EXMLDOMSyntax("CreateProcessingInstruction w/ empty target");
  auto node = NewNode<TSvXMLDOMProcessingInstruction>(this);
  node->SetNames(u"", target);
  node->SetNodeValue(data);
  return AddFree(std::move(node));
}

TSvXMLDOMEntityReference* TSvXMLDOMDocument::CreateEntityReference(std::u16string_view name) {
  if (name.empty()) throw EXMLDOMSyntax("CreateEntityReference w/ empty name");
  auto node = NewNode<TSvXMLDOMEntityReference>(this);
  node->SetNames(u"", name);
  // An entity reference's value is its own name.
  node->SetNodeValue(name);
  return AddFree(std::move(node));
}

TSvXMLDOMText* TSvXMLDOMDocument::CreateTextNode(std::u16string_view data) {
  auto node = NewNode<TSvXMLDOMText>(this);
  node->SetNodeValue(data);
  return AddFree(std::move(node));
}

TSvXMLDOMComment* TSvXMLDOMDocument::CreateComment(std::u16string_view data) {
  auto node = NewNode<TSvXMLDOMComment>(this);
  node->SetNodeValue(data);
  return AddFree(std::move(node));
}

// A linear scan; null when there is no element child.
TSvXMLDOMElement* TSvXMLDOMDocument::DocumentElement() const {
  for (TSvXMLDOMNode* child = FirstChild(); child != nullptr; child = child->NextSibling())
    if (child->NodeType() == XmlNodeType::Element) return static_cast<TSvXMLDOMElement*>(child);
  return nullptr;
}

// The first entity declared under a name wins. An undeclared entity, or a document without a
// doctype, gives the same empty string as an entity declared empty.
std::u16string TSvXMLDOMDocument::GetEntityValue(std::u16string_view name) const {
  if (doctype_ == nullptr) return std::u16string();
  const tRandomData* entity = doctype_->FindEntity(name);
  return entity != nullptr ? entity->Value : std::u16string();
}

bool TSvXMLDOMDocument::IsFreeNode(const TSvXMLDOMNode* node) const { return free_.count(node) != 0; }

// Nodes in the tree, unknown pointers and nodes already released all make TakeNode return null, so
// nothing happens.
void TSvXMLDOMDocument::ReleaseNode(TSvXMLDOMNode* node) {
  TSvOwnedNode owned = TakeNode(node);
  if (owned == nullptr) return;
  std::vector<TSvOwnedNode> pending;
  pending.push_back(std::move(owned));
  DestroyNodes(std::move(pending));
}

TSvOwnedNode TSvXMLDOMDocument::TakeNode(TSvXMLDOMNode* node) {
  const auto it = free_.find(node);
  if (it == free_.end()) return nullptr;
  TSvOwnedNode owned = std::move(it->second);
  free_.erase(it);
  return owned;
}

// ---------------------------------------------------------------------------
// Loading and saving.

TSvXMLParser& TSvXMLDOMDocument::Parser() {
  // Made on demand when none exists, as on a new document or for a save after a load has dropped
  // its parser.
  if (parser_ == nullptr) parser_ = std::make_unique<TSvXMLParser>(*this, false, u"", false);
  return *parser_;
}

// Version, encoding, standalone and free nodes are not touched here.
void TSvXMLDOMDocument::ClearForLoad() {
  parser_.reset();
  codec_.reset();
  RemoveAllChildren();
  // The document type declaration belongs to the document read last.
  doctype_.reset();
  expanded_ = 0;
}

void TSvXMLDOMDocument::LoadWithCodec(std::unique_ptr<TSvXMLCodec> codec, std::u16string_view encodingName,
                                      bool detect) {
  // The codec reads the caller's stream, which the caller may free as soon
  // as the load returns, also when it fails: the codec never outlives the
  // load. After a failure the nodes read so far stay, and so does the parser
  // with its own copy of the decoded text, from which they reload.
  struct ReleaseCodec {
    TSvXMLDOMDocument& document;
    // The destructor runs on every exit from LoadWithCodec, a throw included.
    ~ReleaseCodec() { document.codec_.reset(); }
  } release{*this};
  codec_ = std::move(codec);
  parser_ = std::make_unique<TSvXMLParser>(*this, true, encodingName, detect);
  ReadNode(xloAll, false);
  // Reached only when ReadNode returns; its bool result is not checked.
  parser_.reset();
}

void TSvXMLDOMDocument::LoadFromStream(TSvStream& stream, std::u16string_view encodingName, bool) {
  ClearForLoad();
  // The max with 0 keeps a position past the end from wrapping into a huge size_t.
  loadedSize_ = static_cast<std::size_t>(std::max<std::int64_t>(0, stream.Size() - stream.Position()));
  auto codec = std::make_unique<TSvXMLUTF8Codec>();
  codec->SetStream(&stream);
  // A UTF-8 codec with detection on is always used, and "utf-8" is passed when no name is given;
  // normalizeLineEnds is unused.
  LoadWithCodec(std::move(codec), encodingName.empty() ? std::u16string_view(u"utf-8") : encodingName, true);
}

void TSvXMLDOMDocument::LoadFromFile(const std::string& path, std::u16string_view encodingName) {
  TSvFileStream stream(path);
  LoadFromStream(stream, encodingName);
}

void TSvXMLDOMDocument::LoadFromBytes(std::string_view bytes, std::u16string_view encodingName) {
  BytesViewStream stream(bytes);
  LoadFromStream(stream, encodingName);
}

void TSvXMLDOMDocument::LoadFromString(std::u16string_view text) {
  ClearForLoad();
  // Counted in UTF-16 code units, not bytes.
  loadedSize_ = text.size();
  auto codec = std::make_unique<TSvXMLStringCodec>();
  codec->SetText(text);
  LoadWithCodec(std::move(codec), u"", true);
}

void TSvXMLDOMDocument::Save(TSvXMLCodec& codec, TSvXMLCanonicalizationMethod method) {
  TSvXMLParser& parser = Parser();
  XmlOutputScope scope(parser, codec);
  WriteNode(method);
  // The parser's buffered output is flushed into the codec before the codec flushes to the stream;
  // the reverse order would leave the tail unwritten.
  parser.FlushOutput();
  codec.Flush();
}

void TSvXMLDOMDocument::SaveToStream(TSvStream& stream, TSvXMLCanonicalizationMethod method,
                                     std::u16string_view encodingName, ByteOrderMark mark) {
  std::unique_ptr<TSvXMLCodec> codec =
      encodingName.empty() ? std::make_unique<TSvXMLUTF8Codec>() : CreateCodecByName(encodingName);
  codec->SetStream(&stream);
  codec->SetWriteMark(mark == ByteOrderMark::Write);
  Save(*codec, method);
}

void TSvXMLDOMDocument::SaveToFile(const std::string& fileName, TSvXMLCanonicalizationMethod method,
                                   ByteOrderMark mark) {
  AtomicFileStream file(fileName);
  // Always written as "utf-8".
  SaveToStream(file, method, u"utf-8", mark);
  // If SaveToStream throws, Commit is never reached.
  file.Commit();
}

std::string TSvXMLDOMDocument::SaveToBytes(TSvXMLCanonicalizationMethod method, std::u16string_view encodingName,
                                           ByteOrderMark mark) {
  TSvMemoryStream stream;
  // A document written back is about as long as it was when read (plus a
  // signature, say): room for that up front spares the copies of a growing
  // buffer. Room that is never written costs no memory.
  if (loadedSize_ != 0) {
    // For loadedSize_ 100000 and "UTF-16LE", "16" is found, perByte is 2, and 200000 + 25000 +
    // 16384 = 241384 is reserved. For UTF-8 or an empty name the sum is 128884.
    const std::u16string lower = LowerAscii(encodingName);
    const std::size_t perByte = lower.find(u"16") != std::u16string::npos ? 2 : 1;
    stream.Reserve(loadedSize_ * perByte + loadedSize_ * perByte / 8 + 16384);
  }
  SaveToStream(stream, method, encodingName, mark);
  // The buffer is moved out, not copied.
  return stream.TakeData();
}

}  // namespace sv
