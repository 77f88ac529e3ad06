/*
 * Implements the base node. Children form an owning chain: the parent owns its first child, each
 * child owns its next sibling, and raw pointers give the previous sibling and the last child.
 * Nodes go back to their document's arena through NodeDeleter, and DestroyNodes tears subtrees
 * down with an explicit stack instead of recursion. Public insertion checks the new node's
 * document, type, ancestry and freedom, takes it from the document's free nodes and links it in.
 * Each structural change bumps the document's mutation counter, which node lists use to drop their
 * caches. Sibling indexes are renumbered lazily, and unloaded text is read again from the parser's
 * source on demand.
 */
#include "xmlsig/xml/dom_node.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/xml/canonical_xml.h"
#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/dom_walk.h"
#include "xmlsig/xml/parser.h"

namespace sv {

namespace {
const std::u16string kTextName = u"#text";
const std::u16string kCommentName = u"#comment";
const std::u16string kCDATAName = u"#CDATA-section";
const std::u16string kDocumentName = u"#document";
const std::u16string kParsedNodeName = u" ";
}  // namespace

// Each record points its qualified and local name at the same string and its prefix at the shared
// empty name, so fixed names never carry a prefix.
constinit const XmlName detail::kFixedNames[5] = {
    {&kTextName, &detail::kEmptyName, &kTextName},
    {&kCommentName, &detail::kEmptyName, &kCommentName},
    {&kCDATAName, &detail::kEmptyName, &kCDATAName},
    {&kDocumentName, &detail::kEmptyName, &kDocumentName},
    {&kParsedNodeName, &detail::kEmptyName, &kParsedNodeName},
};

const std::u16string* NameOfText() { return &kTextName; }
const std::u16string* NameOfComment() { return &kCommentName; }
const std::u16string* NameOfCDATA() { return &kCDATAName; }
const std::u16string* NameOfDocument() { return &kDocumentName; }
const std::u16string* NameOfParsedNode() { return &kParsedNodeName; }

void NodeDeleter::operator()(TSvXMLDOMNode* node) const noexcept {
  // The arena is looked up before destroy_at, because the node's document pointer can't be read
  // after its destructor has run.
  NodeArena& arena = node->Document().Arena();
  // The block size is rebuilt from the size class that MakeNode stored, as the count of granules
  // it rounded up to; a class of 3 frees three granules.
  const std::size_t size = node->blockClass_ * NodeArena::kGranule;
  std::destroy_at(node);
  arena.Free(node, size);
}

void DestroyNodes(std::vector<TSvOwnedNode> pending) {
  while (!pending.empty()) {
    // Each node's next sibling and owned nodes are pushed onto the stack before the node itself is
    // destroyed at the end of the iteration. Its destructor therefore finds nothing to recurse
    // into, and long sibling chains or deep trees use heap memory rather than call stack.
    // ReleaseOwned is virtual, so subclasses can add what they own.
    TSvOwnedNode node = std::move(pending.back());
    pending.pop_back();
    if (node->next_ != nullptr) pending.push_back(std::move(node->next_));
    node->ReleaseOwned(pending);
  }
}

TSvXMLDOMNode::TSvXMLDOMNode(TSvXMLDOMDocument* owner, XmlNodeType type)
    : owner_(owner),
      name_(XmlNameTable::EmptyName()),
      namespaceURI_(XmlNameTable::Empty()),
      type_(type) {}

TSvXMLDOMNode::~TSvXMLDOMNode() {
  // Erasing the entry destroys the child-node list the document holds for this node, so that list
  // does not outlive it.
  if (hasChildList_ && owner_ != nullptr) owner_->childLists_.erase(this);
  // A node emptied by DestroyNodes stops here; otherwise its children and following siblings are
  // destroyed iteratively.
  if (firstChild_ == nullptr && next_ == nullptr) return;
  std::vector<TSvOwnedNode> pending;
  if (firstChild_ != nullptr) pending.push_back(std::move(firstChild_));
  if (next_ != nullptr) pending.push_back(std::move(next_));
  DestroyNodes(std::move(pending));
}

void TSvXMLDOMNode::ReleaseOwned(std::vector<TSvOwnedNode>& out) {
  if (firstChild_ != nullptr) out.push_back(std::move(firstChild_));
  lastChild_ = nullptr;
  childCount_ = 0;
}

TSvXMLDOMDocument& TSvXMLDOMNode::Document() const {
  if (owner_ != nullptr) return *owner_;
  // A node without an owner is taken to be the document itself.
  return *static_cast<TSvXMLDOMDocument*>(const_cast<TSvXMLDOMNode*>(this));
}

void TSvXMLDOMNode::SetNames(std::u16string_view prefix, std::u16string_view local) {
  name_ = Document().Names().Name(prefix, local);
}

void TSvXMLDOMNode::SetNamespaceURI(std::u16string_view uri) { namespaceURI_ = Document().Names().Intern(uri); }

TSvXMLDOMElement* TSvXMLDOMNode::ParentElement() const {
  return parent_ != nullptr && parent_->type_ == XmlNodeType::Element ? static_cast<TSvXMLDOMElement*>(parent_)
                                                                          : nullptr;
}

TSvXMLDOMNode* TSvXMLDOMNode::ChildAt(std::size_t i) const {
  if (i >= childCount_) return nullptr;
  // Reaching child i costs i sibling steps, and they are counted as such for the step-counting
  // tests.
  detail::SiblingSteps(i);
  TSvXMLDOMNode* node = firstChild_.get();
  while (i-- != 0) node = node->next_.get();
  return node;
}

int TSvXMLDOMNode::Index() const {
  // After an insertion or removal marks the indexes stale, the first Index call renumbers all
  // siblings in one pass. For example, after inserting before the second of three children, the
  // next call numbers all four from 0 to 3.
  if (parent_ != nullptr && parent_->childIndexStale_) {
    int index = 0;
    for (TSvXMLDOMNode* n = parent_->firstChild_.get(); n != nullptr; n = n->next_.get()) n->index_ = index++;
    detail::SiblingSteps(parent_->childCount_);
    parent_->childIndexStale_ = false;
  }
  return index_;
}

TSvXMLDOMElement* TSvXMLDOMNode::AsElement() {
  return type_ == XmlNodeType::Element ? static_cast<TSvXMLDOMElement*>(this) : nullptr;
}

const TSvXMLDOMElement* TSvXMLDOMNode::AsElement() const {
  return type_ == XmlNodeType::Element ? static_cast<const TSvXMLDOMElement*>(this) : nullptr;
}

TSvXMLDOMNode* TSvXMLDOMNode::AdoptChild(TSvOwnedNode child) {
  TSvXMLDOMNode* raw = child.get();
  raw->parent_ = this;
  // Appending at the end leaves every other index valid, so nothing is marked stale; the new
  // child's index is the old count.
  raw->index_ = static_cast<int>(childCount_);
  raw->prev_ = lastChild_;
  // The old last child's next_ takes ownership; with no children yet, firstChild_ does.
  if (lastChild_ != nullptr)
    lastChild_->next_ = std::move(child);
  else
    firstChild_ = std::move(child);
  lastChild_ = raw;
  ++childCount_;
  ++Document().mutations_;
  return raw;
}

void TSvXMLDOMNode::InsertOwned(TSvOwnedNode child, TSvXMLDOMNode* before) {
  TSvXMLDOMNode* raw = child.get();
  raw->parent_ = this;
  raw->prev_ = before->prev_;
  // The owning slot that holds `before` is either the previous sibling's next_ or firstChild_. The
  // new node takes that slot, and the old contents, `before`, become its next.
  TSvOwnedNode& slot = before->prev_ != nullptr ? before->prev_->next_ : firstChild_;
  raw->next_ = std::move(slot);
  slot = std::move(child);
  before->prev_ = raw;
  ++childCount_;
  // Every sibling from `before` onward moves up one place, so renumbering is deferred to the next
  // Index call.
  childIndexStale_ = true;
  ++Document().mutations_;
}

TSvOwnedNode TSvXMLDOMNode::DetachChild(TSvXMLDOMNode* child) {
  // The slot that owns `child` is found the same way as in InsertOwned.
  TSvOwnedNode& slot = child->prev_ != nullptr ? child->prev_->next_ : firstChild_;
  TSvOwnedNode owned = std::move(slot);
  // The slot takes the child's next sibling, which splices the child out of the chain.
  slot = std::move(owned->next_);
  if (slot != nullptr)
    slot->prev_ = owned->prev_;
  else
    lastChild_ = owned->prev_;
  if (slot != nullptr) childIndexStale_ = true;  // the last child leaves the others' indexes as they are
  --childCount_;
  owned->parent_ = nullptr;
  owned->prev_ = nullptr;
  owned->index_ = 0;
  ++Document().mutations_;
  return owned;
}

void TSvXMLDOMNode::RemoveAllChildren() {
  if (firstChild_ != nullptr) {
    std::vector<TSvOwnedNode> pending;
    pending.push_back(std::move(firstChild_));
    DestroyNodes(std::move(pending));
  }
  lastChild_ = nullptr;
  childCount_ = 0;
  // With no children left, there is nothing to renumber.
  childIndexStale_ = false;
  ++Document().mutations_;
}

bool TSvXMLDOMNode::ReloadChildren(XmlLoadOptions) {
  bool ok = true;
  WalkSubtree(*this, [&](TSvXMLDOMNode& node) {
    // After the first failure the walk goes on but reloads nothing more; this node itself is never
    // reloaded.
    if (ok && &node != this && !node.loaded_) ok = node.ReloadFromSource();
  });
  return ok;
}

const std::u16string& TSvXMLDOMNode::RawValue() const { return *XmlNameTable::Empty(); }

std::u16string TSvXMLDOMNode::GetNodeValue() const { return RawValue(); }

void TSvXMLDOMNode::SetNodeValue(std::u16string_view) {}  // elements and documents hold no value

TSvXMLDOMNode* TSvXMLDOMNode::FirstChild() const { return firstChild_.get(); }

TSvXMLDOMNode* TSvXMLDOMNode::LastChild() const { return lastChild_; }

TSvXMLDOMNamedNodeMap* TSvXMLDOMNode::Attributes() { return nullptr; }

TSvXMLDOMNodeList* TSvXMLDOMNode::ChildNodes() {
  auto& lists = Document().childLists_;
  // operator[] makes an empty entry on first use; the list is then built once and returned again
  // on later calls.
  auto& list = lists[this];
  if (list == nullptr) list = std::make_unique<TSvXMLDOMNodeList>(this);
  // The flag tells the destructor to erase this entry.
  hasChildList_ = true;
  return list.get();
}

void TSvXMLDOMNode::Unload(XmlLoadOptions kinds) {
  WalkSubtree(*this, [&](TSvXMLDOMNode& node) {
    if (&node != this) {
      // Only character-data nodes hold text that can be unloaded; other nodes are passed over.
      if (auto* data = dynamic_cast<TSvXMLDOMCharacterData*>(&node)) data->Unload(kinds);
    }
  });
}

std::u16string TSvXMLDOMNode::GetXML(TSvXMLCanonicalizationMethod method) {
  // Canonical output, except for a document, comes from the canonicalizer, with the parent element
  // as namespace context. Everything else is written through the parser's output, which the scope
  // sends to a string codec.
  if (IsCanonicalMethod(method) && type_ != XmlNodeType::Document)
    return WriteCanonicalText(*this, method, ParentElement(), u"");
  TSvXMLStringCodec codec;
  TSvXMLParser& parser = Document().Parser();
  XmlOutputScope scope(parser, codec);
  codec.BeginWrite();
  WriteNode(method);
  // Buffered output is flushed before the codec's text is taken, or the end would be missing.
  parser.FlushOutput();
  return codec.TakeText();
}

std::u16string TSvXMLDOMNode::GetXMLExclusive(TSvXMLCanonicalizationMethod method, std::u16string_view) {
  // The inclusive prefixes are ignored at this level.
  return GetXML(method);
}

void TSvXMLDOMNode::WriteCanonical(TSvXMLCanonicalizationMethod method) {
  TSvXMLParser& parser = Document().Parser();
  parser.WriteString(WriteCanonicalText(*this, method, ParentElement(), u""));
}

void TSvXMLDOMNode::CheckInsertable(TSvXMLDOMNode* newChild, const char* operation, bool appending) const {
  const std::string op = operation;
  TSvXMLDOMDocument& doc = Document();
  if (&newChild->Document() != &doc) throw EXMLDOMWrongDocument(op);
  if (newChild->type_ == XmlNodeType::Document) throw EXMLDOMNotSupported(op + " w/ Document");
  if (newChild->type_ == XmlNodeType::DocumentFragment)
    throw EXMLDOMNotSupported(op + (appending ? " w/ DocumentFragments" : " w/ DocumentFragment"));
  // Walking up from this node catches inserting a node into itself or into one of its own
  // descendants.
  for (const TSvXMLDOMNode* n = this; n != nullptr; n = n->parent_)
    if (n == newChild) throw EXMLDOMHierarchyRequest(op + (appending ? " -> cycled appending" : " -> cycled inserting"));
  // A node with a parent, or one that isn't among the document's free nodes, is refused, so a node
  // never has two owners.
  if (newChild->parent_ != nullptr || !doc.IsFreeNode(newChild))
    throw EXMLDOMHierarchyRequest(op + " -> cannot reuse node");
}

TSvXMLDOMNode* TSvXMLDOMNode::AppendChild(TSvXMLDOMNode* newChild) {
  if (newChild == nullptr) return nullptr;
  CheckInsertable(newChild, "Node.AppendChild", true);
  // TakeNode hands over ownership; newChild stays valid as a plain pointer for namespace repair
  // and for the return value.
  AdoptChild(Document().TakeNode(newChild));
  // Namespaces are repaired after linking, so the repair sees the new parent.
  if (TSvXMLDOMElement* el = newChild->AsElement(); el != nullptr && !el->SuppressFixing()) el->FixNamespaces(true);
  return newChild;
}

TSvXMLDOMNode* TSvXMLDOMNode::InsertBefore(TSvXMLDOMNode* newChild, TSvXMLDOMNode* refChild) {
  if (refChild == nullptr) return AppendChild(newChild);
  if (newChild == nullptr) return nullptr;
  CheckInsertable(newChild, "Node.InsertBefore", false);
  // The reference node must be a child of this node; otherwise nothing is moved.
  if (refChild->parent_ != this) throw EXMLDOMHierarchyRequest("Node.InsertBefore");
  InsertOwned(Document().TakeNode(newChild), refChild);
  if (TSvXMLDOMElement* el = newChild->AsElement(); el != nullptr && !el->SuppressFixing()) el->FixNamespaces(true);
  return newChild;
}

void TSvXMLDOMNode::RemoveChild(TSvXMLDOMNode* child) {
  if (child == nullptr) return;
  if (child->parent_ != this) throw EXMLDOMHierarchyRequest("Node.RemoveChild");
  std::vector<TSvOwnedNode> pending;
  // The removed node and its subtree are destroyed, so pointers to them are invalid afterwards.
  pending.push_back(DetachChild(child));
  DestroyNodes(std::move(pending));
}

TSvXMLDOMNode* TSvXMLDOMNode::ReplaceChild(TSvXMLDOMNode* newChild, TSvXMLDOMNode* oldChild) {
  // The new child is inserted before the old one, and then the old one is destroyed. If the
  // insertion throws, oldChild stays in place. With a null oldChild this is a plain append.
  InsertBefore(newChild, oldChild);
  if (oldChild != nullptr) RemoveChild(oldChild);
  return newChild;
}

TSvOwnedNode TSvXMLDOMNode::CopyShallow(TSvXMLDOMDocument&) const {
  throw EXMLDOMNotSupported(std::string("CloneNode isn't implemented for ") + ClassName());
}

TSvOwnedNode TSvXMLDOMNode::CopyTree(const TSvXMLDOMNode& source, TSvXMLDOMDocument& target,
                                                      bool deep) {
  TSvOwnedNode root = source.CopyShallow(target);
  if (!deep || source.firstChild_ == nullptr) return root;
  // Children are appended without namespace repair, as if every copy had its
  // suppress-fixing flag set during the append.
  struct Frame {
    const TSvXMLDOMNode* source;
    TSvXMLDOMNode* copy;
  };
  // An explicit stack of source and copy pairs replaces recursion. Each pop copies one node's
  // children in order and pushes those that have children of their own.
  std::vector<Frame> stack{Frame{&source, root.get()}};
  while (!stack.empty()) {
    const Frame frame = stack.back();
    stack.pop_back();
    for (const TSvXMLDOMNode* child = frame.source->FirstChild(); child != nullptr; child = child->NextSibling()) {
      TSvXMLDOMNode* copy = frame.copy->AdoptChild(child->CopyShallow(target));
      if (child->firstChild_ != nullptr) stack.push_back(Frame{child, copy});
    }
  }
  return root;
}

TSvXMLDOMNode* TSvXMLDOMNode::CloneNode(bool deep, TSvXMLDOMDocument* document) {
  TSvXMLDOMDocument& target = document != nullptr ? *document : Document();
  if (type_ == XmlNodeType::Document)
    throw EXMLDOMNotSupported(std::string("CloneNode isn't implemented for ") + ClassName());
  // The copy becomes a free node of the target document, which owns it until it is inserted.
  return target.AddFree(CopyTree(*this, target, deep));
}

bool TSvXMLDOMNode::ReloadFromSource() {
  TSvXMLDOMDocument& doc = Document();
  if (!doc.HasParser() || !doc.Parser().HasSource()) throw ESvXMLError("Failed to reload node data.");
  return doc.Parser().Reload(*this);
}

void TSvXMLDOMNode::EnsureLoaded() {
  // A reload that reads nothing would leave the text empty without a word.
  if (!loaded_ && !ReloadFromSource()) throw ESvXMLError("Failed to reload node data.");
}

std::u16string TSvXMLDOMNode::GetText() const {
  std::u16string out;
  // An attribute's text is its value, without walking any children.
  if (type_ == XmlNodeType::Attribute) return GetNodeValue();
  WalkSubtree(const_cast<TSvXMLDOMNode&>(*this), [&](TSvXMLDOMNode& node) {
    switch (node.type_) {
      case XmlNodeType::Text:
      case XmlNodeType::CDATASection:
        // An unloaded text or CDATA node is read again before its value is used, and a failed
        // reload throws.
        node.EnsureLoaded();
        out += node.RawValue();
        break;
      case XmlNodeType::EntityReference:
        out += static_cast<TSvXMLDOMEntityReference&>(node).ResolvedText();
        break;
      default:
        break;
    }
  });
  return out;
}

void TSvXMLDOMNode::SetText(std::u16string_view text) {
  switch (type_) {
    case XmlNodeType::Attribute:
    case XmlNodeType::Text:
    case XmlNodeType::CDATASection:
    case XmlNodeType::Comment:
    case XmlNodeType::ProcessingInstruction:
      SetNodeValue(text);
      return;
    default:
      break;
  }
  // Other nodes lose all their children. An empty text leaves them with none, rather than with an
  // empty text node.
  RemoveAllChildren();
  if (!text.empty()) {
    auto node = NewNode<TSvXMLDOMText>(&Document());
    node->SetNodeValue(text);
    AdoptChild(std::move(node));
  }
}

}  // namespace sv
