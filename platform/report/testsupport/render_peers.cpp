/*
 * Runs poppler's pdftoppm and pdftotext and zbarimg as external programs on printed PDFs and PNGs,
 * and turns what they write into values a test can compare: page images, plain text, word boxes in
 * millimetres and decoded barcode symbols. When pdftoppm or pdftotext fails, the running test is
 * marked failed through EXPECT, yet the function still returns what it finds. Pages can be copied
 * under MDFE_PAGES_DIR, where they outlive the temporary folders, and a bare bitmap header can be
 * made to test how image readers treat large sizes.
 */
#include "platform/report/testsupport/render_peers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "testsupport/files.h"
#include "testsupport/program.h"

namespace mdfe::platform::report::testsupport {

namespace fs = std::filesystem;
using mdfe::testsupport::RunProgram;

std::vector<fs::path> PdfToPng(const fs::path& pdf, const fs::path& prefix, int dpi) {
  std::string output;
  const int status = RunProgram({"pdftoppm", "-r", std::to_string(dpi), "-png", pdf.string(), prefix.string()}, &output);
  EXPECT_EQ(status, 0) << "pdftoppm " << pdf << ": " << output;
  std::vector<fs::path> pages;
  const std::string stem = prefix.filename().string() + "-";
  // Collects files in the prefix's folder whose names begin with the prefix's name and a dash and
  // end in .png, so earlier renders left there under the same prefix are picked up as well.
  for (const fs::directory_entry& entry : fs::directory_iterator(prefix.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(stem, 0) == 0 && entry.path().extension() == ".png") pages.push_back(entry.path());
  }
  // pdftoppm pads the page numbers to one width, so names sort in page order.
  std::sort(pages.begin(), pages.end());
  return pages;
}

std::string PdfText(const fs::path& pdf) {
  // The text goes beside the PDF with .txt added: a.pdf gives a.pdf.txt.
  const fs::path text = pdf.string() + ".txt";
  std::string output;
  const int status = RunProgram({"pdftotext", "-enc", "UTF-8", pdf.string(), text.string()}, &output);
  EXPECT_EQ(status, 0) << "pdftotext " << pdf << ": " << output;
  return mdfe::testsupport::ReadFile(text);
}

namespace {

// The value of attribute `name` in the tag `tag`, as a number of points.
double PointsOf(const std::string& tag, const std::string& name) {
  // Looks for a space, the name, = and a quote, so a name cannot match inside a longer attribute
  // name; an absent attribute reads as 0.
  const std::size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return 0;
  // Skips the space, the name, = and the quote, name.size() + 3 characters, and stod stops at the
  // closing quote: ` xMin="56.7"` gives 56.7.
  return std::stod(tag.substr(at + name.size() + 3));
}

// pdftotext writes the five XML entities in words.
std::string Unescaped(std::string text) {
  // &amp; is replaced last, so an escaped "&amp;lt;" becomes "&lt;" and not "<".
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities)
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), character);
  return text;
}

}  // namespace

std::vector<PdfWord> PdfWords(const fs::path& pdf) {
  const fs::path html = pdf.string() + ".bbox.html";
  std::string output;
  // -f 1 -l 1 keeps only the first page; -bbox writes each word as a tag carrying its box in
  // points.
  const int status = RunProgram({"pdftotext", "-bbox", "-f", "1", "-l", "1", "-enc", "UTF-8", pdf.string(), html.string()},
                                &output);
  EXPECT_EQ(status, 0) << "pdftotext -bbox " << pdf << ": " << output;
  const std::string text = mdfe::testsupport::ReadFile(html);
  // Points to millimetres: 72 points make an inch of 25.4 mm, so 72 pt becomes 25.4 mm.
  constexpr double kMm = 25.4 / 72;
  std::vector<PdfWord> words;
  // Each <word ...>text</word> gives one PdfWord, its text unescaped and its four box attributes
  // converted; a tag without its > or </word> ends the loop.
  for (std::size_t at = text.find("<word "); at != std::string::npos; at = text.find("<word ", at + 1)) {
    const std::size_t close = text.find('>', at), end = text.find("</word>", at);
    if (close == std::string::npos || end == std::string::npos) break;
    const std::string tag = text.substr(at, close - at);
    words.push_back({Unescaped(text.substr(close + 1, end - close - 1)), PointsOf(tag, "xMin") * kMm,
                     PointsOf(tag, "yMin") * kMm, PointsOf(tag, "xMax") * kMm, PointsOf(tag, "yMax") * kMm});
  }
  return words;
}

std::vector<std::string> DecodeBarcodes(const fs::path& png) {
  std::string output;
  // The exit status is ignored, so a page without barcodes gives an empty result rather than a
  // failure.
  RunProgram({"zbarimg", "-q", png.string()}, &output);  // exit status 4: nothing found
  std::vector<std::string> symbols;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // Only symbol lines: "TYPE:data", the type in capitals, digits and dashes.
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    // Keeps only lines whose part before the first colon is capitals, digits and dashes, such as
    // CODE-128.
    if (!std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'; }))
      continue;
    symbols.push_back(line);
  }
  return symbols;
}

fs::path KeptPage(const std::string& part, const std::string& name) {
  // create_directories also succeeds when the folder is already there.
  const fs::path folder = fs::path(MDFE_PAGES_DIR) / part;
  fs::create_directories(folder);
  return folder / name;
}

void KeepPage(const fs::path& file, const std::string& part) {
  // Replaces a page kept earlier under the same name.
  fs::copy_file(file, KeptPage(part, file.filename().string()), fs::copy_options::overwrite_existing);
}

// Writes the 14-byte file header and the 40-byte info header, values in little-endian order, 54
// bytes in all, for an uncompressed 24-bit image.
std::string BitmapHeader(std::uint32_t width, std::uint32_t height) {
  std::string bytes = "BM";
  auto put = [&bytes](std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // Pixel data at 3 bytes a pixel: 16000 x 3 x 12000 is 576000000, which still fits in 32 bits.
  const std::uint32_t data = width * 3 * height;
  put(54 + data, 4), put(0, 4), put(54, 4);                        // file header
  put(40, 4), put(width, 4), put(height, 4), put(1, 2), put(24, 2);  // info header
  put(0, 4), put(data, 4), put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
  return bytes;
}

// Drops leading and trailing blanks and turns each run inside the text into one space: "  a\n\n b
// " gives "a b".
std::string OneLine(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if (space) {
      // blank is set only once something has been written, so leading blanks add nothing; trailing
      // ones set it with nothing left to follow.
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

}  // namespace mdfe::platform::report::testsupport
