#include "xmlsig/xml/dom_node.h"

#include "xmlsig/core/errors.h"
#include "xmlsig/xml/canonical_writer.h"
#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/dom_walk.h"
#include "xmlsig/xml/parser.h"

namespace sv {

const std::u16string* NameOfText() {
  static const std::u16string name = u"#text";
  return &name;
}
const std::u16string* NameOfComment() {
  static const std::u16string name = u"#comment";
  return &name;
}
const std::u16string* NameOfCDATA() {
  static const std::u16string name = u"#CDATA-section";
  return &name;
}
const std::u16string* NameOfDocument() {
  static const std::u16string name = u"#document";
  return &name;
}
const std::u16string* NameOfParsedNode() {
  static const std::u16string name = u" ";
  return &name;
}

void DestroyNodes(std::vector<std::unique_ptr<TSvXMLDOMNode>> pending) {
  while (!pending.empty()) {
    std::unique_ptr<TSvXMLDOMNode> node = std::move(pending.back());
    pending.pop_back();
    node->ReleaseOwned(pending);
  }
}

TSvXMLDOMNode::TSvXMLDOMNode(TSvXMLDOMDocument* owner, TSvXMLNodeType type)
    : owner_(owner),
      type_(type),
      localName_(TSvXMLNameTable::Empty()),
      prefix_(TSvXMLNameTable::Empty()),
      namespaceURI_(TSvXMLNameTable::Empty()),
      nodeName_(TSvXMLNameTable::Empty()) {}

TSvXMLDOMNode::~TSvXMLDOMNode() {
  if (!children_.empty()) DestroyNodes(std::move(children_));
}

void TSvXMLDOMNode::ReleaseOwned(std::vector<std::unique_ptr<TSvXMLDOMNode>>& out) {
  for (auto& child : children_) out.push_back(std::move(child));
  children_.clear();
}

TSvXMLDOMDocument& TSvXMLDOMNode::Document() const {
  if (owner_ != nullptr) return *owner_;
  return *static_cast<TSvXMLDOMDocument*>(const_cast<TSvXMLDOMNode*>(this));
}

void TSvXMLDOMNode::SetNames(std::u16string_view prefix, std::u16string_view local) {
  TSvXMLNameTable& names = Document().Names();
  prefix_ = names.Intern(prefix);
  localName_ = names.Intern(local);
  nodeName_ = names.InternQualified(prefix, local);
}

void TSvXMLDOMNode::SetNamespaceURI(std::u16string_view uri) { namespaceURI_ = Document().Names().Intern(uri); }

TSvXMLDOMElement* TSvXMLDOMNode::ParentElement() const {
  return parent_ != nullptr && parent_->type_ == TSvXMLNodeType::Element ? static_cast<TSvXMLDOMElement*>(parent_)
                                                                          : nullptr;
}

TSvXMLDOMNode* TSvXMLDOMNode::PreviousSibling() const {
  if (parent_ == nullptr || index_ == 0) return nullptr;
  return parent_->children_[static_cast<std::size_t>(index_) - 1].get();
}

TSvXMLDOMNode* TSvXMLDOMNode::NextSibling() const {
  if (parent_ == nullptr) return nullptr;
  const auto next = static_cast<std::size_t>(index_) + 1;
  return next < parent_->children_.size() ? parent_->children_[next].get() : nullptr;
}

TSvXMLDOMElement* TSvXMLDOMNode::AsElement() {
  return type_ == TSvXMLNodeType::Element ? static_cast<TSvXMLDOMElement*>(this) : nullptr;
}

const TSvXMLDOMElement* TSvXMLDOMNode::AsElement() const {
  return type_ == TSvXMLNodeType::Element ? static_cast<const TSvXMLDOMElement*>(this) : nullptr;
}

TSvXMLDOMNode* TSvXMLDOMNode::AdoptChild(std::unique_ptr<TSvXMLDOMNode> child) {
  TSvXMLDOMNode* raw = child.get();
  raw->parent_ = this;
  raw->index_ = static_cast<int>(children_.size());
  children_.push_back(std::move(child));
  return raw;
}

void TSvXMLDOMNode::InsertOwned(std::unique_ptr<TSvXMLDOMNode> child, std::size_t at) {
  child->parent_ = this;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
  for (std::size_t i = at; i < children_.size(); ++i) children_[i]->index_ = static_cast<int>(i);
}

std::unique_ptr<TSvXMLDOMNode> TSvXMLDOMNode::DetachChild(std::size_t at) {
  std::unique_ptr<TSvXMLDOMNode> child = std::move(children_[at]);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
  for (std::size_t i = at; i < children_.size(); ++i) children_[i]->index_ = static_cast<int>(i);
  child->parent_ = nullptr;
  child->index_ = 0;
  return child;
}

void TSvXMLDOMNode::RemoveAllChildren() {
  if (!children_.empty()) DestroyNodes(std::move(children_));
  children_.clear();
}

bool TSvXMLDOMNode::ReloadChildren(TSvXMLLoadOptions) {
  bool ok = true;
  WalkSubtree(*this, [&](TSvXMLDOMNode& node) {
    if (ok && &node != this && !node.loaded_) {
      TSvXMLDOMDocument& doc = Document();
      if (!doc.HasParser() || !doc.Parser().HasSource()) throw ESvXMLError("Failed to reload node data.");
      ok = doc.Parser().Reload(node);
    }
  });
  return ok;
}

std::u16string TSvXMLDOMNode::GetNodeValue() const { return value_; }

void TSvXMLDOMNode::SetNodeValue(std::u16string_view value) { value_ = value; }

TSvXMLDOMNode* TSvXMLDOMNode::FirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }

TSvXMLDOMNode* TSvXMLDOMNode::LastChild() const { return children_.empty() ? nullptr : children_.back().get(); }

TSvXMLDOMNamedNodeMap* TSvXMLDOMNode::Attributes() { return nullptr; }

TSvXMLDOMNodeList* TSvXMLDOMNode::ChildNodes() {
  if (childList_ == nullptr) childList_ = std::make_unique<TSvXMLDOMNodeList>(this);
  return childList_.get();
}

void TSvXMLDOMNode::Unload(TSvXMLLoadOptions kinds) {
  WalkSubtree(*this, [&](TSvXMLDOMNode& node) {
    if (&node != this) {
      if (auto* data = dynamic_cast<TSvXMLDOMCharacterData*>(&node)) data->Unload(kinds);
    }
  });
}

std::u16string TSvXMLDOMNode::GetXML(TSvXMLCanonicalizationMethod method) {
  if (IsCanonicalMethod(method) && type_ != TSvXMLNodeType::Document)
    return WriteCanonicalText(*this, method, ParentElement(), u"");
  TSvXMLStringCodec codec;
  TSvXMLOutputScope scope(Document().Parser(), codec);
  codec.BeginWrite();
  WriteNode(method);
  return codec.TakeText();
}

std::u16string TSvXMLDOMNode::GetXMLExclusive(TSvXMLCanonicalizationMethod method, std::u16string_view) {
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
  if (newChild->type_ == TSvXMLNodeType::Document) throw EXMLDOMNotSupported(op + " w/ Document");
  if (newChild->type_ == TSvXMLNodeType::DocumentFragment)
    throw EXMLDOMNotSupported(op + (appending ? " w/ DocumentFragments" : " w/ DocumentFragment"));
  for (const TSvXMLDOMNode* n = this; n != nullptr; n = n->parent_)
    if (n == newChild) throw EXMLDOMHierarchyRequest(op + (appending ? " -> cycled appending" : " -> cycled inserting"));
  if (newChild->parent_ != nullptr || !doc.IsFreeNode(newChild))
    throw EXMLDOMHierarchyRequest(op + " -> cannot reuse node");
}

TSvXMLDOMNode* TSvXMLDOMNode::AppendChild(TSvXMLDOMNode* newChild) {
  if (newChild == nullptr) return nullptr;
  CheckInsertable(newChild, "Node.AppendChild", true);
  AdoptChild(Document().TakeNode(newChild));
  if (TSvXMLDOMElement* el = newChild->AsElement(); el != nullptr && !el->SuppressFixing()) el->FixNamespaces(true);
  return newChild;
}

TSvXMLDOMNode* TSvXMLDOMNode::InsertBefore(TSvXMLDOMNode* newChild, TSvXMLDOMNode* refChild) {
  if (refChild == nullptr) return AppendChild(newChild);
  if (newChild == nullptr) return nullptr;
  CheckInsertable(newChild, "Node.InsertBefore", false);
  if (refChild->parent_ != this) throw EXMLDOMHierarchyRequest("Node.InsertBefore");
  InsertOwned(Document().TakeNode(newChild), static_cast<std::size_t>(refChild->index_));
  if (TSvXMLDOMElement* el = newChild->AsElement(); el != nullptr && !el->SuppressFixing()) el->FixNamespaces(true);
  return newChild;
}

void TSvXMLDOMNode::RemoveChild(TSvXMLDOMNode* child) {
  if (child == nullptr) return;
  if (child->parent_ != this) throw EXMLDOMHierarchyRequest("Node.RemoveChild");
  std::vector<std::unique_ptr<TSvXMLDOMNode>> pending;
  pending.push_back(DetachChild(static_cast<std::size_t>(child->index_)));
  DestroyNodes(std::move(pending));
}

TSvXMLDOMNode* TSvXMLDOMNode::ReplaceChild(TSvXMLDOMNode* newChild, TSvXMLDOMNode* oldChild) {
  InsertBefore(newChild, oldChild);
  if (oldChild != nullptr) RemoveChild(oldChild);
  return newChild;
}

std::unique_ptr<TSvXMLDOMNode> TSvXMLDOMNode::CopyShallow(TSvXMLDOMDocument&) const {
  throw EXMLDOMNotSupported(std::string("CloneNode isn't implemented for ") + ClassName());
}

std::unique_ptr<TSvXMLDOMNode> TSvXMLDOMNode::CopyTree(const TSvXMLDOMNode& source, TSvXMLDOMDocument& target,
                                                      bool deep) {
  std::unique_ptr<TSvXMLDOMNode> root = source.CopyShallow(target);
  if (!deep || source.children_.empty()) return root;
  // Children are appended without namespace repair, as if every copy had its
  // suppress-fixing flag set during the append.
  struct Frame {
    const TSvXMLDOMNode* source;
    TSvXMLDOMNode* copy;
  };
  std::vector<Frame> stack{Frame{&source, root.get()}};
  while (!stack.empty()) {
    const Frame frame = stack.back();
    stack.pop_back();
    for (const auto& child : frame.source->children_) {
      TSvXMLDOMNode* copy = frame.copy->AdoptChild(child->CopyShallow(target));
      if (!child->children_.empty()) stack.push_back(Frame{child.get(), copy});
    }
  }
  return root;
}

TSvXMLDOMNode* TSvXMLDOMNode::CloneNode(bool deep, TSvXMLDOMDocument* document) {
  TSvXMLDOMDocument& target = document != nullptr ? *document : Document();
  if (type_ == TSvXMLNodeType::Document)
    throw EXMLDOMNotSupported(std::string("CloneNode isn't implemented for ") + ClassName());
  return target.AddFree(CopyTree(*this, target, deep));
}

void TSvXMLDOMNode::EnsureLoaded() {
  if (loaded_) return;
  TSvXMLDOMDocument& doc = Document();
  if (!doc.HasParser() || !doc.Parser().HasSource()) throw ESvXMLError("Failed to reload node data.");
  doc.Parser().Reload(*this);
}

std::u16string TSvXMLDOMNode::GetText() const {
  std::u16string out;
  if (type_ == TSvXMLNodeType::Attribute) return GetNodeValue();
  WalkSubtree(const_cast<TSvXMLDOMNode&>(*this), [&](TSvXMLDOMNode& node) {
    switch (node.type_) {
      case TSvXMLNodeType::Text:
      case TSvXMLNodeType::CDATASection:
        out += node.value_;
        break;
      case TSvXMLNodeType::EntityReference:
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
    case TSvXMLNodeType::Attribute:
    case TSvXMLNodeType::Text:
    case TSvXMLNodeType::CDATASection:
    case TSvXMLNodeType::Comment:
    case TSvXMLNodeType::ProcessingInstruction:
      SetNodeValue(text);
      return;
    default:
      break;
  }
  RemoveAllChildren();
  if (!text.empty()) {
    auto node = std::make_unique<TSvXMLDOMText>(&Document());
    node->SetNodeValue(text);
    AdoptChild(std::move(node));
  }
}

}  // namespace sv
