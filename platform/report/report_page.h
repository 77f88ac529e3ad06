// A report with its parameters filled in: the one page that is drawn, as a
// list of plain items. Groups whose parameter is empty are gone, fields hold
// their values, bar codes their bars; what is left to the painter is drawing.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/report/code128.h"
#include "platform/report/report_layout.h"

namespace mdfe::platform::report {

// Named string parameters, compared exactly ("nMDF" and "NMDF" are two).
using ReportParams = std::map<std::u16string, std::u16string>;

struct PageBox {
  Rect rect;
  double line = 0;
  std::optional<Color> fill;
};

struct PageLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 0;
};

struct PageText {
  Rect rect;
  TextStyle style;
  std::u16string text;
};

struct PageImage {
  Rect rect;
  std::u16string param;
  std::u16string path;
};

struct PageBarcode {
  Rect rect;
  std::u16string param;
  Code128Symbol symbol;
};

using PageItem = std::variant<PageBox, PageLine, PageText, PageImage, PageBarcode>;

struct ReportPage {
  std::u16string report;
  double width = 210, height = 297;  // millimetres
  bool landscape = false;
  std::vector<PageItem> items;  // in drawing order
  // The files the page is made from besides its images: its layout and what
  // the print read to fill the parameters (the document).
  std::vector<std::u16string> sources;
};

// Every file the page is made from: its sources, then the file of each image.
std::vector<std::filesystem::path> SourceFiles(const ReportPage& page);

// The page of `report` with `params`; a parameter that was never set reads
// as empty, and a bar code of an empty parameter is left out. Raises
// ReportError when a shown bar code cannot be made.
ReportPage FillReport(const Report& report, const ReportParams& params);

}  // namespace mdfe::platform::report
