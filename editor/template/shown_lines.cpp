/*
 * Turns a UTF-8 text into ShownLine records (offset, length, depth) that index a shared copy of
 * the text without copying it. TextLines follows the text's own breaks. MarkupLines scans the
 * markup and gives each element, comment, CDATA section, declaration or processing instruction its
 * own indented record. Both feed spans to LineBuilder, which splits at breaks, cuts to the width
 * and tracks the widest record in columns. Take then moves the records and the shared text into
 * ShownLines.
 */
#include "editor/template/shown_lines.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace mdfe::editor {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class LineBuilder {
public:
  // A width below 8 is raised to 8, so cutting always makes progress. The reserve guesses one
  // record per 48 bytes.
  LineBuilder(const std::string& text, std::size_t width) : text_(text), width_(std::max<std::size_t>(width, 8)) {
    // Offsets and lengths are stored as 32-bit values, so a larger text is refused with
    // length_error.
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("text too long to show");
    lines_.reserve(text.size() / 48 + 1);
  }

  // The span [start, end) at `depth`: a line of its own for each of its line
  // breaks (the lines after a break start at the margin), each cut to the width.
  void Add(std::size_t start, std::size_t end, std::uint32_t depth) {
    while (start <= end) {
      std::size_t stop = start;
      while (stop < end && text_[stop] != '\n' && text_[stop] != '\r') ++stop;
      AddCut(start, stop, depth);
      if (stop == end) return;
      // CR LF counts as one break and advances two bytes; a lone CR or LF advances one.
      start = stop + (text_[stop] == '\r' && stop + 1 < end && text_[stop + 1] == '\n' ? 2 : 1);
      // Text after a break starts at the margin, not at the element's depth.
      depth = 0;
      if (start == end) return;  // a break at the very end opens no empty line
    }
  }

  ShownLines Take(std::shared_ptr<const std::string> text) {
    return ShownLines(std::move(text), std::move(lines_), longest_);
  }

private:
  void AddCut(std::size_t start, std::size_t end, std::uint32_t depth) {
    do {
      std::size_t cut = end;
      if (end - start > width_) {
        cut = start + width_;
        while (cut > start + 1 && IsContinuationByte(text_[cut])) --cut;
        // Prefers a cut just after a ">" in the last quarter of the width. With width 1024, a ">"
        // at any offset from start + 768 to cut - 1 moves the cut to just after it.
        for (std::size_t tag = cut; tag > start + width_ * 3 / 4; --tag) {
          if (text_[tag - 1] == '>') {
            cut = tag;
            break;
          }
        }
      }
      Push(start, cut, depth);
      start = cut;
    } while (start < end);
  }

  void Push(std::size_t start, std::size_t end, std::uint32_t depth) {
    // Columns count two per depth step plus one per code point. At depth 3, "<a>São</a>" (11
    // bytes, 10 code points) gives 6 + 10 = 16.
    std::size_t columns = std::size_t{depth} * 2;
    for (std::size_t i = start; i < end; ++i) columns += IsContinuationByte(text_[i]) ? 0 : 1;
    longest_ = std::max(longest_, columns);
    lines_.push_back({static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end - start), depth});
  }

  const std::string& text_;
  std::size_t width_;
  std::vector<ShownLine> lines_;
  std::size_t longest_ = 0;
};

// Where the markup that starts at `at` ends (one past it), or the text's end.
std::size_t End(const std::string& text, std::size_t at, std::string_view closing) {
  const std::size_t found = text.find(closing, at);
  // A missing closer makes the rest of the text one piece.
  return found == std::string::npos ? text.size() : found + closing.size();
}

// One past the ">" of a tag, skipping quoted attribute values.
std::size_t TagEnd(const std::string& text, std::size_t at) {
  char quote = 0;
  // Starts past the "<"; a ">" inside single or double quotes does not end the tag.
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return text.size();
}

// One past a declaration such as <!DOCTYPE ...>, with its internal subset.
std::size_t DeclarationEnd(const std::string& text, std::size_t at) {
  // Skips the "<!" opener. A ">" inside [ ] (a DOCTYPE internal subset) does not end the
  // declaration.
  int brackets = 0;
  for (std::size_t i = at + 2; i < text.size(); ++i) {
    if (text[i] == '[') ++brackets;
    else if (text[i] == ']') --brackets;
    else if (text[i] == '>' && brackets <= 0) return i + 1;
  }
  return text.size();
}

}  // namespace

ShownLines TextLines(std::shared_ptr<const std::string> shared, std::size_t width) {
  const std::string& text = *shared;
  LineBuilder lines(text, width);
  // Without this check an empty text would still produce one empty record, since AddCut always
  // pushes once.
  if (!text.empty()) lines.Add(0, text.size(), 0);
  return lines.Take(std::move(shared));
}

ShownLines TextLines(std::string text, std::size_t width) {
  return TextLines(std::make_shared<const std::string>(std::move(text)), width);
}

ShownLines MarkupLines(std::string owned, std::size_t width) {
  auto shared = std::make_shared<const std::string>(std::move(owned));
  const std::string& text = *shared;
  LineBuilder lines(text, width);
  const std::size_t n = text.size();
  std::uint32_t depth = 0;
  std::size_t i = 0;
  auto startsWith = [&](std::size_t at, std::string_view s) { return text.compare(at, s.size(), s) == 0; };
  while (i < n) {
    if (text[i] != '<') {
      // The text up to the next "<" or the end; a run of blanks only, such as indentation between
      // tags, is dropped.
      const std::size_t next = std::min(text.find('<', i), n);
      if (!std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.begin() + static_cast<std::ptrdiff_t>(next),
                       IsBlank))
        lines.Add(i, next, depth);
      i = next;
      continue;
    }
    std::size_t end;
    if (startsWith(i, "<!--")) {
      end = End(text, i + 4, "-->");
    } else if (startsWith(i, "<![CDATA[")) {
      end = End(text, i + 9, "]]>");
    } else if (startsWith(i, "<?")) {
      end = End(text, i + 2, "?>");
    } else if (startsWith(i, "<!")) {
      // Any other "<!" form, such as <!DOCTYPE ...>.
      end = DeclarationEnd(text, i);
    } else if (startsWith(i, "</")) {
      end = TagEnd(text, i);
      // Depth drops before the end tag is added, so it lines up with its start tag; a stray end
      // tag cannot take depth below 0.
      if (depth > 0) --depth;
    } else {
      end = TagEnd(text, i);
      // A tag ending in "/>" is self-closing and leaves the depth unchanged.
      const bool empty = end >= 2 && text[end - 2] == '/';
      if (!empty) {
        // An element that holds only text stays on one line with its end tag.
        const std::size_t next = text.find('<', end);
        // Joins start tag, text and the following end tag into one record. For "<a><b>x</b></a>":
        // "<a>" at depth 0, "<b>x</b>" at depth 1, "</a>" back at depth 0.
        if (next != std::string::npos && startsWith(next, "</")) {
          end = TagEnd(text, next);
        } else {
          // Any other start tag stands alone, and its content goes one step deeper.
          lines.Add(i, end, depth);
          ++depth;
          i = end;
          continue;
        }
      }
    }
    lines.Add(i, end, depth);
    i = end;
  }
  return lines.Take(std::move(shared));
}

}  // namespace mdfe::editor
