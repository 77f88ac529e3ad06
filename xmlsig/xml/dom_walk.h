// Iterative walks over a subtree (no recursion, whatever the depth).
#pragma once

#include <vector>

#include "xmlsig/xml/dom_node.h"

namespace sv {

// Calls visit(node) for `root` and every descendant in document order.
template <class Visit>
void WalkSubtree(TSvXMLDOMNode& root, Visit visit) {
  visit(root);
  TSvXMLDOMNode* node = root.FirstChild();
  while (node != nullptr) {
    visit(*node);
    if (node->FirstChild() != nullptr) {
      node = node->FirstChild();
      continue;
    }
    while (node != &root && node->NextSibling() == nullptr) node = node->ParentNode();
    if (node == &root) break;
    node = node->NextSibling();
  }
}

}  // namespace sv
