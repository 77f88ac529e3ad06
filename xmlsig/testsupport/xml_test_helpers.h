// What the XML engine's tests share: documents loaded and written the way
// the signing road does, expected errors, elements looked up, canonical
// octets, the text helpers, and the shared temporary folders and files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/error_of.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"
#include "xmlsig/testsupport/text_helpers.h"
#include "xmlsig/xml/dom.h"
#include "xmlsig/xml/dom_walk.h"

namespace sv::test {

using mdfe::testsupport::ErrorOf;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::TempFolder;
using mdfe::testsupport::WriteFile;

// Loads bytes as the signing road does (encoding name "utf-8").
inline std::unique_ptr<TSvXMLDOMDocument> Load(std::string_view bytes, std::u16string_view encoding = u"utf-8") {
  auto doc = TSvXMLDOMDocument::Create();
  doc->LoadFromBytes(bytes, encoding);
  return doc;
}

// The document written with method 0 in UTF-8 without the byte-order mark.
inline std::string Save(TSvXMLDOMDocument& doc) { return doc.SaveToBytes(xcmNone, u"utf-8", ByteOrderMark::Omit); }

// The node written alone, as the whole content of its own document (which
// loses its other children and its declaration).
inline std::string Written(TSvXMLDOMNode* node) {
  TSvXMLDOMDocument& doc = *node->OwnerDocument();
  doc.SetVersion(u"");
  while (doc.FirstChild() != nullptr) doc.RemoveChild(doc.FirstChild());
  doc.AppendChild(node);
  return Save(doc);
}

// The message of the error that loading `bytes` raises ("" when it loads).
template <class E = ESvError>
std::string LoadError(std::string_view bytes, std::u16string_view encoding = u"utf-8") {
  return ErrorOf<E>([&] { Load(bytes, encoding); });
}

// The part of a parse error after the position prefix.
inline std::string Reason(const std::string& message) {
  const auto at = message.find("): ");
  return at == std::string::npos ? message : message.substr(at + 3);
}

// The first element with this qualified name in document order (none when absent).
inline TSvXMLDOMElement* FirstElement(TSvXMLDOMNode& root, std::u16string_view qualifiedName) {
  TSvXMLDOMElement* found = nullptr;
  WalkSubtreeGuided(root, [&](TSvXMLDOMNode& node) {
    if (!node.IsElement() || node.NodeName() != qualifiedName) return WalkStep::Enter;
    found = node.AsElement();
    return WalkStep::Stop;
  });
  return found;
}

// The canonical octets of a node (the document for a whole document) as text.
inline std::string CanonicalOctets(TSvXMLDOMNode* node, TSvXMLCanonicalizationMethod method) {
  XmlNodeData data;
  data.Node = node;
  Octets octets;
  AppendCanonicalOctets(data, method, {}, octets);
  return N(octets);
}

// `depth` elements named `name`, each inside the one before.
inline std::string Nested(int depth, const std::string& name = "a") {
  return Repeat("<" + name + ">", depth) + Repeat("</" + name + ">", depth);
}

// The elements of a document, in order, as "depth name=text" lines (text
// only for elements without element children), attributes as "@name=value".
inline std::vector<std::string> ElementOutline(const std::string& bytes) {
  TSvXMLDOMDocument doc;
  doc.LoadFromBytes(bytes);
  std::vector<std::string> lines;
  TSvXMLDOMElement* root = doc.DocumentElement();
  if (root == nullptr) return lines;
  WalkSubtree(*root, [&lines](TSvXMLDOMNode& node) {
    if (!node.IsElement()) return;
    int depth = 0;
    for (auto* p = node.ParentNode(); p != nullptr && p->IsElement(); p = p->ParentNode()) ++depth;
    bool hasElements = false;
    for (auto* c = node.FirstChild(); c != nullptr; c = c->NextSibling()) hasElements = hasElements || c->IsElement();
    std::string line = std::to_string(depth) + " " + U16ToUtf8(node.NodeName());
    if (!hasElements) line += "=" + U16ToUtf8(node.GetText());
    lines.push_back(line);
    if (auto* attributes = node.Attributes())
      for (std::size_t i = 0; i < attributes->Count(); ++i)
        lines.push_back(std::to_string(depth + 1) + " @" + U16ToUtf8(attributes->Item(i)->NodeName()) + "=" +
                        U16ToUtf8(attributes->Item(i)->GetText()));
  });
  return lines;
}

}  // namespace sv::test
