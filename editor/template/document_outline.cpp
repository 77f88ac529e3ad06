#include "editor/template/document_outline.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "xmlsig/core/text.h"

namespace mdfe::editor {

namespace {

// The losses a log line names; the rest are counted.
constexpr std::size_t kNamedLosses = 5;

// The path a path stands under: "" for the root's children and attributes.
std::string_view ParentOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

bool IsNamespaceDeclaration(const sv::TSvXMLDOMNode& attribute) {
  return attribute.NodeName() == u"xmlns" || attribute.Prefix() == u"xmlns";
}

// The distinct paths of one document, each a number from 1 (0 is the root):
// a path is found from the one it stands under and a name, so a walk pays
// for a text only once per path, not once per element.
class PathTable {
public:
  std::size_t Find(std::size_t parent, bool attribute, std::u16string_view name) {
    const auto [it, added] = ids_.try_emplace(Key{parent, attribute, name}, paths_.size());
    if (added) {
      const std::string own = (attribute ? "@" : "") + sv::U16ToUtf8(name);
      paths_.push_back(parent == 0 ? own : paths_[parent] + "/" + own);
    }
    return it->second;
  }
  const std::string& Path(std::size_t id) const { return paths_[id]; }
  std::size_t Size() const { return paths_.size(); }

private:
  struct Key {
    std::size_t parent;
    bool attribute;
    std::u16string_view name;  // the document's own text, which outlives the walk
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::u16string_view>{}(k.name) ^ (k.parent * 0x9E3779B97F4A7C15u) ^ (k.attribute ? 1u : 0u);
    }
  };
  std::unordered_map<Key, std::size_t, KeyHash> ids_;
  std::vector<std::string> paths_{std::string()};
};

// Visits every element under `root` (not the root itself) and every
// attribute that is no namespace declaration, in document order, with the
// number of its path in `table` and whether it stands under the first item
// of each list on the way down (an element itself may be a later item of
// its own list). Without recursion, and without a copy of the children.
template <class Visit>
void Walk(const sv::TSvXMLDOMElement& root, PathTable& table, Visit visit) {
  struct Frame {
    const sv::TSvXMLDOMElement* node;
    std::size_t path;
    bool firstItems;        // it and every element above it are the first of their names
    std::uint64_t serial;   // which element this is, to tell its children's names apart
  };
  // For each path, the element under which it was last met: a child is the
  // first of its name when its parent differs from that one.
  std::vector<std::uint64_t> lastParent;
  std::uint64_t serials = 0;
  auto attributes = [&](const Frame& frame) {
    const sv::TSvXMLDOMNamedNodeMap& map = frame.node->AttributeMap();
    for (std::size_t i = 0; i < map.Count(); ++i) {
      const sv::TSvXMLDOMAttr* a = map.Item(i);
      if (IsNamespaceDeclaration(*a)) continue;
      visit(static_cast<const sv::TSvXMLDOMNode&>(*a), table.Find(frame.path, true, a->LocalName()), frame.firstItems);
    }
  };
  std::vector<Frame> open{{&root, 0, true, ++serials}};
  attributes(open.back());
  const sv::TSvXMLDOMElement* next = root.FirstChildElement();
  while (!open.empty()) {
    if (next == nullptr) {
      next = open.back().node == &root ? nullptr : open.back().node->NextSiblingElement();
      open.pop_back();
      continue;
    }
    const Frame& parent = open.back();
    const std::size_t path = table.Find(parent.path, false, next->LocalName());
    if (lastParent.size() < table.Size()) lastParent.resize(table.Size(), 0);
    const bool first = lastParent[path] != parent.serial;
    lastParent[path] = parent.serial;
    visit(static_cast<const sv::TSvXMLDOMNode&>(*next), path, parent.firstItems);
    open.push_back({next, path, parent.firstItems && first, ++serials});
    attributes(open.back());
    next = next->FirstChildElement();
  }
}

}  // namespace

DocumentOutline::DocumentOutline(const sv::TSvXMLDOMElement& root) {
  PathTable table;
  std::vector<std::size_t> counts(1, 0);
  std::vector<std::size_t> onFirstItems(1, 0);
  Walk(root, table, [&](const sv::TSvXMLDOMNode&, std::size_t path, bool underFirstItems) {
    if (counts.size() < table.Size()) {
      counts.resize(table.Size(), 0);
      onFirstItems.resize(table.Size(), 0);
    }
    ++counts[path];
    if (underFirstItems) ++onFirstItems[path];
  });
  // Paths are numbered as first met, which is document order.
  for (std::size_t id = 1; id < counts.size(); ++id) {
    const std::string& path = table.Path(id);
    order_.push_back(path);
    counts_.emplace(path, counts[id]);
    if (onFirstItems[id] > 0) onFirstItems_.emplace(path, onFirstItems[id]);
  }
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
  PathTable table;
  std::map<std::u16string, std::string> paths;
  Walk(root, table, [&](const sv::TSvXMLDOMNode& node, std::size_t path, bool) {
    if (!node.IsElement())
      paths.emplace(node.GetNodeValue(), table.Path(path));
    else if (node.AsElement()->FirstChildElement() == nullptr)
      paths.emplace(node.GetText(), table.Path(path));
  });
  return paths;
}

}  // namespace mdfe::editor
