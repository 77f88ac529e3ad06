// tvXML, the signing form's index of the document: one entry per node that
// matters, in document order (pre-order, an element's attributes before its
// children), each with a caption, its parent entry and the node it stands
// for. Searching the captions finds elements and attributes by name.
//
// Captions: "#document" for the document, "#entity reference" for entity
// references, the qualified name (prefix:local) for every other node. Text,
// comment and CDATA nodes are listed only when they are not blank; processing
// instructions are not listed. Built without recursion, whatever the depth.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sv {
class TSvXMLDOMNode;
}

namespace mdfe::signing {

struct TreeEntry {
  std::u16string_view caption;        // the node's name, kept by the document
  int parent = -1;                   // -1 for entry 0
  sv::TSvXMLDOMNode* node = nullptr;  // the node it stands for (not owned)
  int depth = 0;                     // 0 for entry 0
};

class XmlTreeIndex {
public:
  void Clear() { entries_.clear(); }
  int Count() const { return static_cast<int>(entries_.size()); }
  const TreeEntry& operator[](int index) const { return entries_[static_cast<std::size_t>(index)]; }

  // Adds `node` as the last child of entry `parent` (-1: the first entry),
  // then its attributes and listed descendants; the new entry's index.
  int Add(int parent, sv::TSvXMLDOMNode* node);

  // Clears the index and lists `root` (the document) and everything under it.
  void Rebuild(sv::TSvXMLDOMNode* root);

  // The first index at or after `start` whose caption equals `name` without
  // regard to the case of ASCII letters; 0 when there is none.
  int Find(std::u16string_view name, int start) const;

  // One past the last entry under entry `index`.
  int SubtreeEnd(int index) const;
  // The entry of `node`, or -1.
  int IndexOf(const sv::TSvXMLDOMNode* node) const;

  // Removes the node of the first entry in [first, last) whose caption equals
  // `name` exactly: an element or a text node from its parent, an attribute
  // from its element; other kinds stay. On a match true is returned (also
  // when the kind stays in place) and the index is what a rebuild would give.
  bool RemoveFirst(std::u16string_view name, int first, int last);

private:
  // Drops entries [begin, end) and renumbers the parents after them.
  void Erase(int begin, int end);

  std::vector<TreeEntry> entries_;
};

}  // namespace mdfe::signing
