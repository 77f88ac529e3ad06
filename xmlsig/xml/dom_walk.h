// Iterative walks over a subtree (no recursion, whatever the depth).
#pragma once

#include <vector>

#include "xmlsig/xml/dom_node.h"

namespace sv {

// Calls visit(node) for `root` and every descendant in document order.
template <class Visit>
void WalkSubtree(TSvXMLDOMNode& root, Visit visit) {
  struct Frame {
    TSvXMLDOMNode* node;
    std::size_t next;
  };
  visit(root);
  std::vector<Frame> stack;
  stack.push_back(Frame{&root, 0});
  while (!stack.empty()) {
    Frame& top = stack.back();
    TSvXMLDOMNode* child = top.node->ChildAt(top.next);
    if (child == nullptr) {
      stack.pop_back();
      continue;
    }
    ++top.next;
    visit(*child);
    if (child->ChildCount() != 0) stack.push_back(Frame{child, 0});
  }
}

}  // namespace sv
