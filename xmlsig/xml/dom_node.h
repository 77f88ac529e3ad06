// The base of the document tree's nodes.
//
// Ownership: a node is owned by its parent once inserted (or by the attribute
// map that holds it); before that, and after RemoveAttributeNode or a
// replacement in an attribute map, its document owns it. Pointers handed out
// are references into the tree, never owners. RemoveChild and ReplaceChild
// destroy the removed node. Destruction, cloning, namespace repair and writing
// walk the tree iteratively, so any depth is safe.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xmlsig/xml/identifiers.h"
#include "xmlsig/xml/name_table.h"
#include "xmlsig/xml/node_arena.h"

namespace sv {

class TSvXMLDOMNode;
class TSvXMLDOMAttr;
class TSvXMLDOMElement;
class TSvXMLDOMDocument;
class TSvXMLDOMDocumentType;
class TSvXMLDOMNamedNodeMap;
class TSvXMLDOMNodeList;
class TSvXMLParser;

namespace detail {
// While a SiblingStepCount (xmlsig/xml/sibling_steps.h) is open, every step
// from a node to its sibling is counted, so that tests can tell a linear walk
// from a quadratic one without timing it. Closed, a step costs one load.
extern std::atomic<bool> g_countSiblingSteps;
void CountSiblingSteps(std::uint64_t steps) noexcept;
inline void SiblingSteps(std::uint64_t steps) {
  if (g_countSiblingSteps.load(std::memory_order_relaxed)) [[unlikely]]
    CountSiblingSteps(steps);
}
}  // namespace detail

// Nodes live in their document's arena; owning pointers return them there.
struct NodeDeleter {
  void operator()(TSvXMLDOMNode* node) const noexcept;
};
template <class T>
using TSvNodePtr = std::unique_ptr<T, NodeDeleter>;
using TSvOwnedNode = TSvNodePtr<TSvXMLDOMNode>;

// A node in `arena`, which must be the arena of the node's document.
template <class T, class... Args>
TSvNodePtr<T> MakeNode(NodeArena& arena, Args&&... args);

// Node types, numbered as in DOM Level 2.
enum class XmlNodeType : std::uint8_t {
  Element = 1,
  Attribute = 2,
  Text = 3,
  CDATASection = 4,
  EntityReference = 5,
  ProcessingInstruction = 7,
  Comment = 8,
  Document = 9,
  DocumentType = 10,
  DocumentFragment = 11,
};

// What a reader keeps: without its flag a node records its place in the input
// but not its text, and reloads it when it is needed.
enum XmlLoadOption : unsigned {
  xloCDATA = 1,
  xloComments = 2,
  xloText = 4,
  xloAll = 7,
};
using XmlLoadOptions = unsigned;

class TSvXMLDOMNode {
public:
  virtual ~TSvXMLDOMNode();
  TSvXMLDOMNode(const TSvXMLDOMNode&) = delete;
  TSvXMLDOMNode& operator=(const TSvXMLDOMNode&) = delete;

  // Reads the node's syntax from the document's parser (also to reload it).
  virtual bool ReadNode(XmlLoadOptions options, bool reload) = 0;
  // Writes the node's syntax to the parser's output: method 0 and 5 plainly,
  // 1 to 4 canonically (xmlsig/xml/canonical_xml.h).
  virtual void WriteNode(TSvXMLCanonicalizationMethod method) = 0;
  // Reloads every descendant that is not loaded; false at the first failure.
  virtual bool ReloadChildren(XmlLoadOptions options);
  virtual std::u16string GetNodeValue() const;
  virtual void SetNodeValue(std::u16string_view value);
  virtual TSvXMLDOMNode* FirstChild() const;
  virtual TSvXMLDOMNode* LastChild() const;
  virtual TSvXMLDOMNamedNodeMap* Attributes();
  virtual TSvXMLDOMNodeList* ChildNodes();
  // Drops the text of every text, comment or CDATA descendant whose kind is in `kinds`.
  virtual void Unload(XmlLoadOptions kinds);
  virtual std::u16string GetXML(TSvXMLCanonicalizationMethod method);
  virtual std::u16string GetXMLExclusive(TSvXMLCanonicalizationMethod method,
                                         std::u16string_view inclusivePrefixes);
  virtual TSvXMLDOMNode* InsertBefore(TSvXMLDOMNode* newChild, TSvXMLDOMNode* refChild);
  virtual TSvXMLDOMNode* ReplaceChild(TSvXMLDOMNode* newChild, TSvXMLDOMNode* oldChild);
  virtual void RemoveChild(TSvXMLDOMNode* child);
  virtual TSvXMLDOMNode* AppendChild(TSvXMLDOMNode* newChild);
  virtual bool HasChildNodes() const { return firstChild_ != nullptr; }
  virtual bool HasAttributes() const { return false; }
  // A copy without parent, owned by `document` (this node's document when
  // none is given) until it is inserted.
  virtual TSvXMLDOMNode* CloneNode(bool deep, TSvXMLDOMDocument* document = nullptr);
  virtual const char* ClassName() const = 0;

  std::u16string OuterXML() { return GetXML(xcmNone); }

  XmlNodeType NodeType() const { return type_; }
  const std::u16string& NodeName() const { return *name_->qualified; }  // prefix:local, or local
  const std::u16string& LocalName() const { return *name_->local; }
  const std::u16string& Prefix() const { return *name_->prefix; }
  const std::u16string& NamespaceURI() const { return *namespaceURI_; }
  // The stored value (text of character data, content of a PI, name of a
  // reference); empty for the other nodes.
  virtual const std::u16string& RawValue() const;

  TSvXMLDOMNode* ParentNode() const { return parent_; }
  TSvXMLDOMElement* ParentElement() const;  // the parent when it is an element
  TSvXMLDOMNode* PreviousSibling() const {
    detail::SiblingSteps(1);
    return prev_;
  }
  TSvXMLDOMNode* NextSibling() const {
    detail::SiblingSteps(1);
    return next_.get();
  }
  TSvXMLDOMDocument* OwnerDocument() const { return owner_; }
  // The position among the siblings (or among the element's attributes).
  int Index() const;
  std::size_t ChildCount() const { return childCount_; }
  TSvXMLDOMNode* ChildAt(std::size_t i) const;  // walks the siblings: prefer FirstChild / NextSibling

  bool Loaded() const { return loaded_; }
  std::int64_t SourceStart() const { return sourceStart_; }
  std::int64_t SourceLength() const { return sourceLength_; }  // at most 4 GiB - 1

  // Text content: the text and CDATA descendants in document order, with
  // character and entity references replaced by what they stand for.
  std::u16string GetText() const;
  // Replaces the children by one text node holding `text` (an attribute: its value).
  void SetText(std::u16string_view text);

  bool IsElement() const { return type_ == XmlNodeType::Element; }
  TSvXMLDOMElement* AsElement();
  const TSvXMLDOMElement* AsElement() const;

protected:
  TSvXMLDOMNode(TSvXMLDOMDocument* owner, XmlNodeType type);

  // The document that owns names and free nodes (the node itself for a document).
  TSvXMLDOMDocument& Document() const;
  void SetNames(std::u16string_view prefix, std::u16string_view local);
  void SetNamespaceURI(std::u16string_view uri);
  // Appends an owned child without checks or namespace repair.
  TSvXMLDOMNode* AdoptChild(TSvOwnedNode child);
  void InsertOwned(TSvOwnedNode child, TSvXMLDOMNode* before);
  TSvOwnedNode DetachChild(TSvXMLDOMNode* child);
  void RemoveAllChildren();
  // Moves what this node owns into `out`, for iterative destruction.
  virtual void ReleaseOwned(std::vector<TSvOwnedNode>& out);
  // Copies the node's own fields (not its children) into a new node of `document`.
  virtual TSvOwnedNode CopyShallow(TSvXMLDOMDocument& document) const;
  // A copy of `source` (with its descendants when deep) that belongs to nobody yet.
  static TSvOwnedNode CopyTree(const TSvXMLDOMNode& source, TSvXMLDOMDocument& target, bool deep);
  // Reloads the text of a node that is not loaded; "Failed to reload node data." without a
  // source or when the source no longer holds the node.
  void EnsureLoaded();
  // Reads the node again from the parser's source; false when that reads nothing.
  bool ReloadFromSource();
  void WriteCanonical(TSvXMLCanonicalizationMethod method);
  void CheckInsertable(TSvXMLDOMNode* newChild, const char* operation, bool appending) const;
  // Where the node's syntax lies in the input: from `start` up to `end`.
  void SetSourceSpan(std::int64_t start, std::int64_t end) {
    sourceStart_ = start;
    const std::int64_t length = end - start;
    constexpr std::int64_t kLongest = std::numeric_limits<std::uint32_t>::max();
    sourceLength_ = static_cast<std::uint32_t>(std::clamp<std::int64_t>(length, 0, kLongest));
  }

  // The fields are ordered so that the common nodes (elements, text) take
  // 128 bytes: the last word packs the counters, the type, the block size
  // and a few bits that each class uses for flags of its own.
  TSvXMLDOMDocument* owner_;
  TSvXMLDOMNode* parent_ = nullptr;
  const XmlName* name_;
  const std::u16string* namespaceURI_;
  // Children: the node owns its first child, each child owns its next sibling.
  TSvOwnedNode firstChild_;
  TSvXMLDOMNode* lastChild_ = nullptr;
  TSvOwnedNode next_;
  TSvXMLDOMNode* prev_ = nullptr;
  std::int64_t sourceStart_ = 0;
  std::uint32_t sourceLength_ = 0;
  int index_ = 0;
  std::uint32_t childCount_ = 0;
  XmlNodeType type_;
  bool loaded_ : 1 = true;
  bool hasChildList_ : 1 = false;  // the document holds a child-node list for this node
  // The children's indexes are renumbered when next asked for, not on every
  // insertion or removal, so that inserting or removing many children one by
  // one stays linear.
  mutable bool childIndexStale_ : 1 = false;
  std::uint8_t blockClass_ = 0;    // the arena's size class of the node's memory
  std::uint8_t classFlags_ = 0;    // flags of the node's class

  friend class TSvXMLParser;
  friend class TSvXMLDOMDocument;
  friend class TSvXMLDOMElement;
  friend class TSvXMLDOMNamedNodeMap;
  friend void DestroyNodes(std::vector<TSvOwnedNode> pending);
  friend struct NodeDeleter;
  template <class T, class... Args>
  friend TSvNodePtr<T> MakeNode(NodeArena& arena, Args&&... args);
};

template <class T, class... Args>
TSvNodePtr<T> MakeNode(NodeArena& arena, Args&&... args) {
  static_assert(sizeof(T) <= NodeArena::kLargestBlock, "a node is one of the arena's small blocks");
  void* memory = arena.Allocate(sizeof(T));
  T* node;
  try {
    node = std::construct_at(static_cast<T*>(memory), std::forward<Args>(args)...);
  } catch (...) {
    arena.Free(memory, sizeof(T));
    throw;
  }
  node->blockClass_ = static_cast<std::uint8_t>((sizeof(T) + NodeArena::kGranule - 1) / NodeArena::kGranule);
  return TSvNodePtr<T>(node);
}

// Destroys nodes and everything they own without recursion.
void DestroyNodes(std::vector<TSvOwnedNode> pending);

// Fixed node names, and their name records.
enum class XmlFixedName { Text, Comment, CDATA, Document, ParsedNode };
namespace detail {
extern const XmlName kFixedNames[5];
}
inline const XmlName* FixedNodeName(XmlFixedName which) { return &detail::kFixedNames[static_cast<int>(which)]; }
const std::u16string* NameOfText();
const std::u16string* NameOfComment();
const std::u16string* NameOfCDATA();
const std::u16string* NameOfDocument();
const std::u16string* NameOfParsedNode();  // " ": processing instructions and references read by the parser

// The namespace bound to the prefix xml (Namespaces in XML).
inline constexpr std::u16string_view kXMLNamespaceURI = u"http://www.w3.org/XML/1998/namespace";

}  // namespace sv
