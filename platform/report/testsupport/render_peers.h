// Printed pages checked with the tools a reader of them would use: poppler's
// pdftoppm and pdftotext, and zbarimg for the bar codes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace mdfe::platform::report::testsupport {

// The pages of `pdf` rendered by pdftoppm at `dpi` as `prefix`-N.png, in page
// order; the current test fails when pdftoppm does.
std::vector<std::filesystem::path> PdfToPng(const std::filesystem::path& pdf, const std::filesystem::path& prefix,
                                            int dpi = 300);

// The text pdftotext reads from `pdf` (UTF-8); the current test fails when pdftotext does.
std::string PdfText(const std::filesystem::path& pdf);

// A word pdftotext reads from a page, with its box in millimetres from the
// page's top left corner (pdftotext -bbox).
struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
// The words of the first page of `pdf`, in pdftotext's order; the current
// test fails when pdftotext does.
std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf);

// The symbols zbarimg decodes in `png`, each as "TYPE:data" ("CODE-128:3525..."),
// in zbarimg's order; none when it finds none.
std::vector<std::string> DecodeBarcodes(const std::filesystem::path& png);

// Where a test keeps a page to be looked at: build/pages/<part>/<name>, its
// folder made. Pages kept there outlive the test's temporary folder.
std::filesystem::path KeptPage(const std::string& part, const std::string& name);
// Copies `file` there under its own name.
void KeepPage(const std::filesystem::path& file, const std::string& part);

// The 54 bytes that open a 24-bit BMP of `width` x `height` pixels, with none
// of its pixels: what an image reader looks at before it decodes.
std::string BitmapHeader(std::uint32_t width, std::uint32_t height);

// The text with runs of blanks and line breaks made one blank, for looking up
// phrases that the layout breaks or spaces out.
std::string OneLine(const std::string& text);

}  // namespace mdfe::platform::report::testsupport
