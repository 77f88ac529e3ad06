#include "platform/report/report_page.h"

#include "platform/report/report_error.h"
#include "xmlsig/core/text.h"

namespace mdfe::platform::report {

namespace {

const std::u16string& Value(const ReportParams& params, const std::u16string& name) {
  static const std::u16string kEmpty;
  const auto it = params.find(name);
  return it != params.end() ? it->second : kEmpty;
}

bool Shown(const PlacedElement& placed, const ReportParams& params) {
  for (const std::u16string& param : placed.shownWhen)
    if (Value(params, param).empty()) return false;
  return true;
}

struct Filler {
  const ReportParams& params;

  PageItem operator()(const BoxElement& e) const { return PageBox{e.rect, e.line, e.fill}; }
  PageItem operator()(const LineElement& e) const { return PageLine{e.x1, e.y1, e.x2, e.y2, e.width}; }
  PageItem operator()(const TextElement& e) const { return PageText{e.rect, e.style, e.text}; }
  PageItem operator()(const FieldElement& e) const { return PageText{e.rect, e.style, Value(params, e.param)}; }
  PageItem operator()(const ImageElement& e) const { return PageImage{e.rect, e.param, Value(params, e.param)}; }
  PageItem operator()(const BarcodeElement& e) const {
    try {
      return PageBarcode{e.rect, e.param, EncodeCode128(sv::U16ToUtf8(Value(params, e.param)))};
    } catch (const EReportError& error) {
      throw EReportError("Bar code of parameter \"" + sv::U16ToUtf8(e.param) + "\": " + error.what());
    }
  }
};

}  // namespace

ReportPage FillReport(const Report& report, const ReportParams& params) {
  ReportPage page;
  page.report = report.name;
  page.width = report.width;
  page.height = report.height;
  page.landscape = report.landscape;
  const Filler fill{params};
  for (const PlacedElement& placed : report.elements)
    if (Shown(placed, params)) page.items.push_back(std::visit(fill, placed.element));
  return page;
}

}  // namespace mdfe::platform::report
