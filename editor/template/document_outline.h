// What a document holds, as the field tables see it: the paths of its
// elements and attributes without positions ("infMDFe/ide/cUF", "@versao"
// for an attribute of the root, "infMDFe/@Id"; the root itself has no name
// in them), how many stand at each path, and how many items each list has
// that stands under the first item of every list above it, where a table's
// rows read and build.
//
// "Abrir" keeps the outline of the document it opened, so that the next
// "1. Novo" leaves out what that document did not hold, and says what of it
// the grids could not hold.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "xmlsig/xml/dom.h"

namespace mdfe::editor {

class DocumentOutline {
public:
  // The outline of the tree under `root`, walked without recursion.
  explicit DocumentOutline(const sv::TSvXMLDOMElement& root);

  // How many elements or attributes stand at `path` anywhere (0: none).
  std::size_t Count(std::string_view path) const;
  // How many stand at `path` under the first child of each name on the way
  // down: the items of the one list there a table's rows reach.
  std::size_t CountOnFirstItems(std::string_view path) const;
  // Whether one stands there: what a row of a field table reads.
  bool HoldsOnFirstItems(std::string_view path) const { return CountOnFirstItems(path) > 0; }

  // What `built` lacks of this outline, each loss once: a path `built` does
  // not have at all ("protMDFe"; what stands below it is not named again),
  // or a list whose items `built` has fewer of, where the rows reach it
  // ("ide/infMunCarrega (1 de 3 itens)"; the items after the first of a list
  // go with all they hold). In document order of first occurrences.
  std::vector<std::string> LostIn(const DocumentOutline& built) const;

private:
  std::map<std::string, std::size_t, std::less<>> counts_;
  std::map<std::string, std::size_t, std::less<>> onFirstItems_;
  std::vector<std::string> order_;  // each path once, as first met
};

// The log line "1. Novo" writes after its success line when the document it
// built lacks what the document opened by the last "Abrir" held (the first
// few losses, then "e mais N"); none when it lacks nothing.
std::optional<std::string> LeftOutLine(const DocumentOutline& opened, const DocumentOutline& built);

// The path of each leaf element's text and of each attribute's value under
// `root` (the first path where a value stands): how a table finds where
// each of its rows writes, from a document its rows filled with markers.
std::map<std::u16string, std::string> PathOfEachValue(const sv::TSvXMLDOMElement& root);

}  // namespace mdfe::editor
