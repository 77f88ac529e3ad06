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

// What a guided walk does after visiting a node.
enum class WalkStep {
  Enter,  // goes on with the node's children
  Skip,   // passes over the node's descendants
  Stop,   // ends the walk
};

// Calls visit(node) for `root` and its descendants in document order; what
// visit answers decides whether the walk goes below the node, passes over
// its descendants or ends.
template <class Visit>
void WalkSubtreeGuided(TSvXMLDOMNode& root, Visit visit) {
  TSvXMLDOMNode* node = &root;
  while (true) {
    const WalkStep step = visit(*node);
    if (step == WalkStep::Stop) return;
    if (step == WalkStep::Enter && node->FirstChild() != nullptr) {
      node = node->FirstChild();
      continue;
    }
    while (node != &root && node->NextSibling() == nullptr) node = node->ParentNode();
    if (node == &root) return;
    node = node->NextSibling();
  }
}

}  // namespace sv
