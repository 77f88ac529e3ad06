/*
 * Turns a parsed Report and a parameter map into a ReportPage of plain drawable items, and lists
 * the files a filled page is made from. FillReport copies the page geometry, drops each element
 * whose enclosing groups are not all set, and sends the rest through the Filler visitor, which
 * maps each layout element to its page item. Fields and images take their parameter values, and
 * bar codes are encoded here, so the painter only draws. SourceFiles reads the filled page back to
 * collect its source paths and then its image paths.
 */
#include "platform/report/report_page.h"

#include <optional>

#include "platform/report/report_error.h"
#include "xmlsig/core/text.h"

namespace mdfe::platform::report {

namespace {

// Returns a reference to a function-local static empty string when the name is absent. An unset
// parameter therefore reads exactly like one set to "", and no copy is made. The returned
// reference is only valid while `params` lives.
const std::u16string& Value(const ReportParams& params, const std::u16string& name) {
  static const std::u16string kEmpty;
  const auto it = params.find(name);
  return it != params.end() ? it->second : kEmpty;
}

// An element outside any group (empty shownWhen) is always shown. Otherwise every enclosing
// group's parameter must be non-empty. For example, shownWhen {contingencia, extra} with only
// extra set fails on the first name.
bool Shown(const PlacedElement& placed, const ReportParams& params) {
  for (const std::u16string& param : placed.shownWhen)
    if (Value(params, param).empty()) return false;
  return true;
}

// Visitor for std::visit, which needs every alternative to return the same type, here
// optional<PageItem>. The template operator forwards the five plain kinds to their Fill overloads.
// For BarcodeElement the non-template operator wins overload resolution over the template, so only
// the bar code can yield nothing.
struct Filler {
  const ReportParams& params;

  PageItem Fill(const BoxElement& e) const { return PageBox{e.rect, e.line, e.fill}; }
  PageItem Fill(const LineElement& e) const { return PageLine{e.x1, e.y1, e.x2, e.y2, e.width}; }
  PageItem Fill(const TextElement& e) const { return PageText{e.rect, e.style, e.text}; }
  PageItem Fill(const FieldElement& e) const { return PageText{e.rect, e.style, Value(params, e.param)}; }
  // The item keeps the parameter name beside its value, and the path may be empty; SourceFiles
  // skips empty paths.
  PageItem Fill(const ImageElement& e) const { return PageImage{e.rect, e.param, Value(params, e.param)}; }
  std::optional<PageItem> operator()(const BarcodeElement& e) const {
    const std::u16string& value = Value(params, e.param);
    if (value.empty()) return std::nullopt;  // nothing to encode: no bars, as with an empty field
    // Encoder failures are rethrown with the parameter's name in front, keeping the encoder's own
    // message after the colon.
    try {
      return PageBarcode{e.rect, e.param, EncodeCode128(sv::U16ToUtf8(value))};
    } catch (const ReportError& error) {
      throw ReportError("O código de barras do parâmetro \"" + sv::U16ToUtf8(e.param) +
                         "\" não pôde ser feito: " + error.what() + ".");
    }
  }
  template <class E>
  std::optional<PageItem> operator()(const E& e) const {
    return Fill(e);
  }
};

}  // namespace

// Items keep the layout's drawing order because elements are walked in order and only appended.
// page.sources stays empty here; TRvProject::ExecuteReport appends them after filling.
ReportPage FillReport(const Report& report, const ReportParams& params) {
  ReportPage page;
  page.report = report.name;
  page.width = report.width;
  page.height = report.height;
  page.landscape = report.landscape;
  const Filler fill{params};
  for (const PlacedElement& placed : report.elements)
    if (Shown(placed, params))
      if (std::optional<PageItem> item = std::visit(fill, placed.element)) page.items.push_back(std::move(*item));
  return page;
}

// Sources come first, then image files in item order; duplicates are kept. UTF-16 paths become
// UTF-8 before forming filesystem paths.
std::vector<std::filesystem::path> SourceFiles(const ReportPage& page) {
  std::vector<std::filesystem::path> files;
  for (const std::u16string& source : page.sources) files.emplace_back(sv::U16ToUtf8(source));
  for (const PageItem& item : page.items)
    if (const auto* image = std::get_if<PageImage>(&item); image != nullptr && !image->path.empty())
      files.emplace_back(sv::U16ToUtf8(image->path));
  return files;
}

}  // namespace mdfe::platform::report
