// The lists of the signature model (references, objects, KeyInfo items,
// transforms) own their items in a vector and answer to indexes alike.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "xmlsig/core/text.h"

namespace sv {

template <class T>
using OwnedItems = std::vector<std::unique_ptr<T>>;

// Appends the item and answers its index; -1 and nothing added for none.
template <class T>
int AppendOwned(OwnedItems<T>& items, std::unique_ptr<T> item) {
  if (!item) return -1;
  items.push_back(std::move(item));
  return static_cast<int>(items.size()) - 1;
}

// The item at `index`; Error "Index out of bounds (%d)." outside 0 .. size-1.
template <class Error, class T>
T& OwnedAt(const OwnedItems<T>& items, int index) {
  if (index < 0 || index >= static_cast<int>(items.size()))
    throw Error(FormatMessage("Index out of bounds (%d).", {std::to_string(index)}));
  return *items[static_cast<std::size_t>(index)];
}

// Frees the item at `index`, with the same error as OwnedAt.
template <class Error, class T>
void DeleteOwned(OwnedItems<T>& items, int index) {
  OwnedAt<Error>(items, index);
  items.erase(items.begin() + index);
}

}  // namespace sv
