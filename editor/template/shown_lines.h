// A long text as the lines a view draws: the views of the "Informações" page
// show a large file this way, laying out and painting only the lines in
// sight instead of the whole file at once.
//
// The lines index the text (UTF-8) without copying it; the text may be shared
// with its owner (the form's memo text). None is longer than
// the width given: a longer one goes on in the next line, cut after a ">"
// near its end when there is one, so a document written on a single line
// reads as pieces of markup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mdfe::editor {

// Past this many bytes a file is shown through ShownLines, uncoloured and
// unchecked; up to it, in full (the viewer lays it out and colours it).
inline constexpr std::size_t kShownInFullUpTo = std::size_t{256} << 10;
inline constexpr std::size_t kShownLineWidth = 1024;  // in bytes of UTF-8

struct ShownLine {
  std::uint32_t start = 0;   // byte offset into the text
  std::uint32_t length = 0;  // bytes
  std::uint32_t depth = 0;   // indentation, two columns per step
};

class ShownLines {
public:
  ShownLines() = default;
  ShownLines(std::shared_ptr<const std::string> text, std::vector<ShownLine> lines, std::size_t longest)
      : text_(std::move(text)), lines_(std::move(lines)), longest_(longest) {}

  std::size_t Count() const { return lines_.size(); }
  const ShownLine& At(std::size_t i) const { return lines_[i]; }
  std::string_view Text(std::size_t i) const { return std::string_view(*text_).substr(lines_[i].start, lines_[i].length); }
  // The widest line in columns (characters and indentation).
  std::size_t Longest() const { return longest_; }

private:
  std::shared_ptr<const std::string> text_;
  std::vector<ShownLine> lines_;
  std::size_t longest_ = 0;
};

// The text's own lines (the text memo).
ShownLines TextLines(std::shared_ptr<const std::string> text, std::size_t width = kShownLineWidth);
ShownLines TextLines(std::string text, std::size_t width = kShownLineWidth);
// One element per line, indented by depth, as the XML viewer lays a document
// out, read from the markup alone (the file is not parsed): an element that
// holds only text keeps it on its line, blank text between tags is not
// shown, comments, processing instructions and CDATA sections stand on lines
// of their own.
ShownLines MarkupLines(std::string text, std::size_t width = kShownLineWidth);

}  // namespace mdfe::editor
