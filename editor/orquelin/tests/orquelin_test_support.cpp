#include "editor/orquelin/tests/orquelin_test_support.h"

#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom_document.h"
#include "xmlsig/xml/dom_walk.h"

namespace mdfe::editor::orquelin::testing {

TemporaryHome::TemporaryHome() : home_("HOME", folder_.Path().string()) {}

std::vector<std::string> ElementOutline(const std::string& bytes) {
  sv::TSvXMLDOMDocument doc;
  doc.LoadFromBytes(bytes);
  std::vector<std::string> lines;
  sv::TSvXMLDOMElement* root = doc.DocumentElement();
  if (root == nullptr) return lines;
  sv::WalkSubtree(*root, [&lines](sv::TSvXMLDOMNode& node) {
    if (!node.IsElement()) return;
    int depth = 0;
    for (auto* p = node.ParentNode(); p != nullptr && p->IsElement(); p = p->ParentNode()) ++depth;
    bool hasElements = false;
    for (auto* c = node.FirstChild(); c != nullptr; c = c->NextSibling()) hasElements = hasElements || c->IsElement();
    std::string line = std::to_string(depth) + " " + sv::U16ToUtf8(node.NodeName());
    if (!hasElements) line += "=" + sv::U16ToUtf8(node.GetText());
    lines.push_back(line);
    if (auto* attributes = node.Attributes())
      for (std::size_t i = 0; i < attributes->Count(); ++i)
        lines.push_back(std::to_string(depth + 1) + " @" + sv::U16ToUtf8(attributes->Item(i)->NodeName()) + "=" +
                        sv::U16ToUtf8(attributes->Item(i)->GetText()));
  });
  return lines;
}

sv::TDateTime TestNow() { return sv::TDateTime::Encode(2026, 12, 14, 15, 30, 45); }

}  // namespace mdfe::editor::orquelin::testing
