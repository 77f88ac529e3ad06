#include "editor/template/document_outline.h"

#include <utility>
#include <vector>

#include "xmlsig/core/text.h"

namespace mdfe::editor {

namespace {

// The losses a log line names; the rest are counted.
constexpr std::size_t kNamedLosses = 5;

std::string Joined(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// The path a path stands under: "" for the root's children and attributes.
std::string_view ParentOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

bool IsNamespaceDeclaration(const sv::TSvXMLDOMNode& attribute) {
  return attribute.NodeName() == u"xmlns" || attribute.Prefix() == u"xmlns";
}

// Visits every element under `root` (the root itself as "") and every
// attribute that is no namespace declaration, in document order, with its
// path and whether it stands under the first item of each list on the way
// (an element itself may be a later item of its own list).
template <class VisitElement, class VisitAttribute>
void Walk(const sv::TSvXMLDOMElement& root, VisitElement element, VisitAttribute attribute) {
  struct Pending {
    const sv::TSvXMLDOMElement* node;
    std::string path;
    bool underFirstItems;  // every element above it is the first of its name
    bool first;            // it is the first of its name among its siblings
  };
  std::vector<Pending> pending{{&root, std::string(), true, true}};
  while (!pending.empty()) {
    Pending at = std::move(pending.back());
    pending.pop_back();
    if (at.node != &root) element(*at.node, at.path, at.underFirstItems);
    const sv::TSvXMLDOMNamedNodeMap& attributes = at.node->AttributeMap();
    for (std::size_t i = 0; i < attributes.Count(); ++i) {
      const sv::TSvXMLDOMAttr* a = attributes.Item(i);
      if (!IsNamespaceDeclaration(*a))
        attribute(*a, Joined(at.path, "@" + sv::U16ToUtf8(a->LocalName())), at.underFirstItems && at.first);
    }
    std::vector<Pending> children;
    std::set<std::u16string> seen;
    for (const sv::TSvXMLDOMElement* child = at.node->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
      const bool first = seen.insert(child->LocalName()).second;
      children.push_back({child, Joined(at.path, sv::U16ToUtf8(child->LocalName())), at.underFirstItems && at.first, first});
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(std::move(*it));
  }
}

}  // namespace

DocumentOutline::DocumentOutline(const sv::TSvXMLDOMElement& root) {
  auto note = [this](const std::string& path, bool underFirstItems) {
    if (counts_[path]++ == 0) order_.push_back(path);
    if (underFirstItems) ++onFirstItems_[path];
  };
  Walk(
      root, [&](const sv::TSvXMLDOMElement&, const std::string& path, bool first) { note(path, first); },
      [&](const sv::TSvXMLDOMAttr&, const std::string& path, bool first) { note(path, first); });
}

std::size_t DocumentOutline::Count(std::string_view path) const {
  const auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

std::size_t DocumentOutline::CountOnFirstItems(std::string_view path) const {
  const auto it = onFirstItems_.find(path);
  return it == onFirstItems_.end() ? 0 : it->second;
}

std::vector<std::string> DocumentOutline::LostIn(const DocumentOutline& built) const {
  std::vector<std::string> losses;
  std::set<std::string, std::less<>> missing;  // below a missing element everything is missing
  for (const std::string& path : order_) {
    if (missing.contains(ParentOf(path))) {
      missing.insert(path);
    } else if (built.Count(path) == 0) {
      missing.insert(path);
      losses.push_back(path);
    } else if (const std::size_t had = CountOnFirstItems(path), has = built.CountOnFirstItems(path); has < had) {
      losses.push_back(path + " (" + std::to_string(has) + " de " + std::to_string(had) + " itens)");
    }
  }
  return losses;
}

std::optional<std::string> LeftOutLine(const DocumentOutline& opened, const DocumentOutline& built) {
  const std::vector<std::string> losses = opened.LostIn(built);
  if (losses.empty()) return std::nullopt;
  const std::size_t named = losses.size() <= kNamedLosses + 1 ? losses.size() : kNamedLosses;
  std::string line = " - Do arquivo aberto, o documento gerado não traz: ";
  for (std::size_t i = 0; i < named; ++i) {
    if (i > 0) line += i + 1 == losses.size() ? " e " : ", ";
    line += losses[i];
  }
  if (named < losses.size()) line += " e mais " + std::to_string(losses.size() - named);
  return line + ".";
}

std::map<std::u16string, std::string> PathOfEachValue(const sv::TSvXMLDOMElement& root) {
  std::map<std::u16string, std::string> paths;
  Walk(
      root,
      [&](const sv::TSvXMLDOMElement& e, const std::string& path, bool) {
        if (e.FirstChildElement() == nullptr) paths.emplace(e.GetText(), path);
      },
      [&](const sv::TSvXMLDOMAttr& a, const std::string& path, bool) { paths.emplace(a.GetNodeValue(), path); });
  return paths;
}

}  // namespace mdfe::editor
