/*
 * Parses an XML report layout into a ReportLayout: a <layout> root holding uniquely named <report>
 * elements. Each report's box, line, text, field, image and barcode elements, possibly nested in
 * <group param>, are checked for known attributes, number and colour formats, ranges and staying
 * on the page. Faults inside the file are raised as LayoutFault, and XML errors as sv::ESvError;
 * ParseLayout turns both into a ReportError naming the source. When parameter names are given,
 * every group and element parameter must be among them. LoadLayout reads the file and then parses
 * it.
 */
#include "platform/report/report_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <memory>
#include <tuple>

#include "platform/files/files.h"
#include "platform/report/report_error.h"
#include "xmlsig/core/text.h"
#include "xmlsig/xml/dom.h"

namespace mdfe::platform::report {

namespace {

using sv::TSvXMLDOMElement;
using sv::TSvXMLDOMNode;

// What is wrong inside the file; LoadLayout adds the file's name.
class LayoutFault : public std::exception {
public:
  explicit LayoutFault(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
};

std::string Utf8(std::u16string_view text) { return sv::U16ToUtf8(text); }

// The attributes an element may carry; any other is a fault, so that a typing
// error in a layout shows instead of printing something else.
void CheckAttributes(const TSvXMLDOMElement& el, std::initializer_list<std::u16string_view> allowed) {
  const sv::TSvXMLDOMNamedNodeMap& map = el.AttributeMap();
  for (std::size_t i = 0; i < map.Count(); ++i) {
    const std::u16string& name = map.Item(i)->NodeName();
    bool known = false;
    for (std::u16string_view a : allowed) known = known || a == name;
    if (!known) throw LayoutFault("<" + Utf8(el.NodeName()) + "> tem o atributo desconhecido \"" + Utf8(name) + "\"");
  }
}

// An attribute that is present but empty is returned as is; only absence throws.
std::u16string Required(const TSvXMLDOMElement& el, std::u16string_view name) {
  if (!el.HasAttribute(name))
    throw LayoutFault("<" + Utf8(el.NodeName()) + "> precisa do atributo \"" + Utf8(name) + "\"");
  return el.GetAttribute(name);
}

// With a fallback, an absent attribute yields that fallback unchecked. A present value must be a
// finite, non-negative number that from_chars consumes entirely: "12.5" passes, "12mm" fails on
// the leftover text, and "-1" fails on its sign.
double Number(const TSvXMLDOMElement& el, std::u16string_view name, std::optional<double> fallback = std::nullopt) {
  if (!el.HasAttribute(name)) {
    if (fallback) return *fallback;
    // This throws for the missing attribute, so the parse below never reads an absent one.
    Required(el, name);
  }
  const std::string text = Utf8(el.GetAttribute(name));
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
    throw LayoutFault("<" + Utf8(el.NodeName()) + "> " + Utf8(name) + "=\"" + text +
                      "\" não é um número de milímetros ou pontos");
  return value;
}

Rect RectOf(const TSvXMLDOMElement& el) {
  // All four numbers are mandatory here and have no fallback.
  return {Number(el, u"x"), Number(el, u"y"), Number(el, u"w"), Number(el, u"h")};
}

// The value must match one listed text exactly, and an absent attribute gives the fallback. For
// example, align="centre" throws with the list "left", "center", "right".
template <class T>
T Choice(const TSvXMLDOMElement& el, std::u16string_view name, T fallback,
         std::initializer_list<std::pair<std::u16string_view, T>> choices) {
  if (!el.HasAttribute(name)) return fallback;
  const std::u16string value = el.GetAttribute(name);
  for (const auto& [text, choice] : choices)
    if (text == value) return choice;
  std::string allowed;
  for (const auto& [text, choice] : choices) allowed += (allowed.empty() ? "\"" : ", \"") + Utf8(text) + "\"";
  throw LayoutFault("<" + Utf8(el.NodeName()) + "> " + Utf8(name) + "=\"" + Utf8(value) + "\" não é nenhum de " + allowed);
}

// Accepts only seven characters: '#' followed by three two-digit hex pairs, each consumed whole.
// The empty LayoutFault from either check is replaced by one naming the element and attribute.
std::optional<Color> ColorOf(const TSvXMLDOMElement& el, std::u16string_view name) {
  if (!el.HasAttribute(name)) return std::nullopt;
  const std::string text = Utf8(el.GetAttribute(name));
  auto hex = [&](std::size_t at) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
    if (ec != std::errc() || end != text.data() + at + 2) throw LayoutFault("");
    return static_cast<std::uint8_t>(value);
  };
  try {
    if (text.size() != 7 || text[0] != '#') throw LayoutFault("");
    return Color{hex(1), hex(3), hex(5)};
  } catch (const LayoutFault&) {
    throw LayoutFault("<" + Utf8(el.NodeName()) + "> " + Utf8(name) + "=\"" + text + "\" não é uma cor #rrggbb");
  }
}

// The largest font size a layout may ask for, in points, and the widest line, in millimetres.
constexpr double kLargestSize = 72;
constexpr double kWidestLine = 5;

// Uses to_chars' shortest form; if the conversion fails, the result is an empty string.
std::string NumberText(double value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, ec == std::errc() ? end : text);
}

TextStyle StyleOf(const TSvXMLDOMElement& el) {
  TextStyle style;
  if (el.HasAttribute(u"font")) style.family = el.GetAttribute(u"font");
  // A missing size keeps TextStyle's default. Negative sizes are already refused by Number, so
  // only 0 and values above 72 remain to be caught here.
  style.size = Number(el, u"size", style.size);
  if (style.size == 0 || style.size > kLargestSize)
    throw LayoutFault("<" + Utf8(el.NodeName()) + "> size=\"" + NumberText(style.size) +
                      "\" não fica entre 0 e 72 pontos (mais de 0, até 72)");
  style.bold = Choice(el, u"weight", false, {{u"normal", false}, {u"bold", true}});
  style.align = Choice(el, u"align", HAlign::Left,
                       {{u"left", HAlign::Left}, {u"center", HAlign::Center}, {u"right", HAlign::Right}});
  style.valign = Choice(el, u"valign", VAlign::Top,
                        {{u"top", VAlign::Top}, {u"middle", VAlign::Middle}, {u"bottom", VAlign::Bottom}});
  // Both spellings together are refused rather than letting one silently win.
  if (el.HasAttribute(u"wrap") && el.HasAttribute(u"fit"))
    throw LayoutFault("<" + Utf8(el.NodeName()) + "> tem wrap e fit; fit basta");
  // wrap is the older spelling: "yes" allowed lines, "no" asked for one.
  style.fit = el.HasAttribute(u"wrap") ? Choice(el, u"wrap", Fit::Both, {{u"yes", Fit::Both}, {u"no", Fit::Shrink}})
                                       : Choice(el, u"fit", Fit::Both,
                                                {{u"shrink", Fit::Shrink}, {u"wrap", Fit::Wrap}, {u"both", Fit::Both}});
  return style;
}

// A field differs from a text only in also taking param.
void CheckTextAttributes(const TSvXMLDOMElement& el, bool field) {
  if (field)
    CheckAttributes(el, {u"x", u"y", u"w", u"h", u"param", u"font", u"size", u"weight", u"align", u"valign", u"fit",
                         u"wrap"});
  else
    CheckAttributes(el, {u"x", u"y", u"w", u"h", u"font", u"size", u"weight", u"align", u"valign", u"fit", u"wrap"});
}

// The default is 0.25 mm. Zero is allowed, while anything above 5 mm is refused.
double LineWidth(const TSvXMLDOMElement& el, std::u16string_view name) {
  const double width = Number(el, name, 0.25);
  if (width > kWidestLine)
    throw LayoutFault("<" + Utf8(el.NodeName()) + "> " + Utf8(name) + "=\"" + NumberText(width) +
                      "\" passa da linha mais larga, de 5 mm");
  return width;
}

// The page an element must lie on.
struct Page {
  double width, height;

  // Only the far edge needs checking, because Number already rejects negatives. For example, x=200
  // with w=20 on a 210 mm wide page gives 220 > 210, which throws.
  void CheckInside(const TSvXMLDOMElement& el, double from, double size, double limit, const char* start,
                   const char* extent) const {
    if (from + size <= limit) return;
    throw LayoutFault("<" + Utf8(el.NodeName()) + "> " + start + "=\"" + NumberText(from) + "\" " + extent + "=\"" +
                      NumberText(size) + "\" sai da página de " + NumberText(width) + " x " + NumberText(height) +
                      " mm");
  }
  Rect Inside(const TSvXMLDOMElement& el, const Rect& r) const {
    CheckInside(el, r.x, r.w, width, "x", "w");
    CheckInside(el, r.y, r.h, height, "y", "h");
    return r;
  }
  void PointInside(const TSvXMLDOMElement& el, double x, double y, const char* xName, const char* yName) const {
    // A point exactly on the page's edge passes; only a value beyond the width or height throws.
    for (const auto& [value, limit, name] : {std::tuple{x, width, xName}, std::tuple{y, height, yName}})
      if (value > limit)
        throw LayoutFault("<" + Utf8(el.NodeName()) + "> " + name + "=\"" + NumberText(value) +
                          "\" sai da página de " + NumberText(width) + " x " + NumberText(height) + " mm");
  }
};

// Elements hold no other elements, and groups no loose text.
void CheckNoChildElements(const TSvXMLDOMElement& el) {
  // Only child elements are refused; text content, such as a <text>'s own words, is allowed.
  if (el.FirstChildElement() != nullptr)
    throw LayoutFault("<" + Utf8(el.NodeName()) + "> não contém elementos");
}

// Only space, tab, LF and CR count as blank.
bool IsBlank(std::u16string_view text) {
  for (char16_t c : text)
    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') return false;
  return true;
}

// ElementName indexes its own table by the Element variant's index, so the variant must list its
// alternatives in this same order.
constexpr std::u16string_view kElements[] = {u"box", u"line", u"text", u"field", u"image", u"barcode"};

Element ReadElement(const TSvXMLDOMElement& el, const Page& page) {
  const std::u16string& name = el.NodeName();
  if (std::find(std::begin(kElements), std::end(kElements), name) == std::end(kElements))
    throw LayoutFault("elemento desconhecido <" + Utf8(name) + ">");
  // Children are checked before attributes, so a misnamed element nested inside another reports
  // the outer one first.
  CheckNoChildElements(el);
  if (name == u"box") {
    CheckAttributes(el, {u"x", u"y", u"w", u"h", u"line", u"fill"});
    return BoxElement{page.Inside(el, RectOf(el)), LineWidth(el, u"line"), ColorOf(el, u"fill")};
  }
  if (name == u"line") {
    CheckAttributes(el, {u"x1", u"y1", u"x2", u"y2", u"width"});
    LineElement line{Number(el, u"x1"), Number(el, u"y1"), Number(el, u"x2"), Number(el, u"y2"), LineWidth(el, u"width")};
    page.PointInside(el, line.x1, line.y1, "x1", "y1");
    page.PointInside(el, line.x2, line.y2, "x2", "y2");
    return line;
  }
  if (name == u"text") {
    CheckTextAttributes(el, false);
    return TextElement{page.Inside(el, RectOf(el)), StyleOf(el), el.GetText()};
  }
  if (name == u"field") {
    CheckTextAttributes(el, true);
    return FieldElement{page.Inside(el, RectOf(el)), StyleOf(el), Required(el, u"param")};
  }
  if (name == u"image") {
    CheckAttributes(el, {u"x", u"y", u"w", u"h", u"param"});
    return ImageElement{page.Inside(el, RectOf(el)), Required(el, u"param")};
  }
  if (name == u"barcode") {
    CheckAttributes(el, {u"x", u"y", u"w", u"h", u"param", u"type"});
    // The result is discarded: the call only refuses any type other than code128.
    Choice(el, u"type", 0, {{u"code128", 0}});
    return BarcodeElement{page.Inside(el, RectOf(el)), Required(el, u"param")};
  }
  throw LayoutFault("elemento desconhecido <" + Utf8(name) + ">");  // a name of kElements without its branch
}

// The elements of a report or a group, in order, with the conditions of the
// groups around them. Groups nest no deeper than the parser lets the file go.
void ReadElements(const TSvXMLDOMElement& parent, const Page& page, std::vector<std::u16string>& shownWhen,
                  std::vector<PlacedElement>& out) {
  for (const TSvXMLDOMNode* node = parent.FirstChild(); node != nullptr; node = node->NextSibling()) {
    // Loose text, whether plain or CDATA, is allowed only when it is blank.
    if (node->NodeType() == sv::XmlNodeType::Text || node->NodeType() == sv::XmlNodeType::CDATASection) {
      if (!IsBlank(node->GetText()))
        throw LayoutFault("<" + Utf8(parent.NodeName()) + "> contém o texto solto \"" + Utf8(node->GetText()) + "\"");
      continue;
    }
    if (!node->IsElement()) continue;  // comments and processing instructions
    const TSvXMLDOMElement& el = *node->AsElement();
    // A group's param stays on shownWhen while its contents are read, outermost first, and is
    // popped afterwards. An empty group therefore adds nothing to the output.
    if (el.NodeName() == u"group") {
      CheckAttributes(el, {u"param"});
      shownWhen.push_back(Required(el, u"param"));
      ReadElements(el, page, shownWhen, out);
      shownWhen.pop_back();
      continue;
    }
    // Each placed element takes a copy of the conditions active at this point.
    out.push_back({shownWhen, ReadElement(el, page)});
  }
}

Report ReadReport(const TSvXMLDOMElement& el) {
  CheckAttributes(el, {u"name", u"page", u"orientation"});
  Report report;
  report.name = Required(el, u"name");
  // The page attribute accepts only A4; its value is not stored.
  Choice(el, u"page", 0, {{u"A4", 0}});
  report.landscape = Choice(el, u"orientation", false, {{u"portrait", false}, {u"landscape", true}});
  // The swap happens before the elements are read, so they are checked against the landscape page.
  if (report.landscape) std::swap(report.width, report.height);
  std::vector<std::u16string> shownWhen;
  ReadElements(el, Page{report.width, report.height}, shownWhen, report.elements);
  return report;
}

ReportLayout ReadLayout(const TSvXMLDOMElement& root) {
  if (root.NodeName() != u"layout")
    throw LayoutFault("o elemento raiz é <" + Utf8(root.NodeName()) + ">, não <layout>");
  // An empty allow-list means the root takes no attributes at all.
  CheckAttributes(root, {});
  ReportLayout layout;
  for (const TSvXMLDOMNode* node = root.FirstChild(); node != nullptr; node = node->NextSibling()) {
    if (node->NodeType() == sv::XmlNodeType::Text && !IsBlank(node->GetText()))
      throw LayoutFault("<layout> contém texto solto");
    if (!node->IsElement()) continue;
    const TSvXMLDOMElement& el = *node->AsElement();
    if (el.NodeName() != u"report") throw LayoutFault("<layout> contém <" + Utf8(el.NodeName()) + ">, não <report>");
    layout.reports.push_back(ReadReport(el));
    // Each new report is compared with every earlier one, so a third report named like the first
    // throws naming it.
    for (std::size_t i = 0; i + 1 < layout.reports.size(); ++i)
      if (layout.reports[i].name == layout.reports.back().name)
        throw LayoutFault("dois relatórios se chamam \"" + Utf8(layout.reports.back().name) + "\"");
  }
  return layout;
}

// The parameter an element shows, if any.
const std::u16string* ParameterOf(const Element& element) {
  // Box, line and text elements name no parameter, so the function returns nullptr for them.
  if (const auto* field = std::get_if<FieldElement>(&element)) return &field->param;
  if (const auto* image = std::get_if<ImageElement>(&element)) return &image->param;
  if (const auto* code = std::get_if<BarcodeElement>(&element)) return &code->param;
  return nullptr;
}

const char* ElementName(const Element& element) {
  constexpr const char* kNames[] = {"box", "line", "text", "field", "image", "barcode"};
  return kNames[element.index()];
}

// A file that is not a regular one is refused at once, never waited on.
std::string ReadLayoutFile(const std::filesystem::path& file) {
  try {
    return ReadWholeFile(file);
  } catch (const FileError& e) {
    throw ReportError("O layout " + file.string() + " não pôde ser lido: " + FileCause(e) + ".");
  }
}

}  // namespace

// Returns the first report whose name matches exactly, or nullptr when none does. ReadLayout
// refuses duplicate names, so at most one can match.
const Report* ReportLayout::Find(std::u16string_view name) const {
  for (const Report& r : reports)
    if (r.name == name) return &r;
  return nullptr;
}

// For each element, its group conditions are checked before its own param. The first unknown name
// throws.
void CheckParameters(const Report& report, const ParameterNames& known, const std::string& source) {
  for (const PlacedElement& placed : report.elements) {
    for (const std::u16string& group : placed.shownWhen)
      if (!known.contains(group))
        throw ReportError("O layout " + source + " não é um layout de relatório: <group> nomeia o parâmetro \"" +
                           Utf8(group) + "\", que a impressão não define");
    if (const std::u16string* param = ParameterOf(placed.element); param != nullptr && !known.contains(*param))
      throw ReportError("O layout " + source + " não é um layout de relatório: <" + ElementName(placed.element) +
                         "> nomeia o parâmetro \"" + Utf8(*param) + "\", que a impressão não define");
  }
}

// The parameter check runs outside the try block, so its ReportError, itself an ESvError, is not
// rewrapped as an XML failure.
ReportLayout ParseLayout(std::string_view bytes, const std::string& source, const ParameterNames* known) {
  ReportLayout layout;
  try {
    auto document = sv::TSvXMLDOMDocument::Create();
    document->LoadFromBytes(bytes);
    const TSvXMLDOMElement* root = document->DocumentElement();
    if (root == nullptr) throw LayoutFault("não há elemento raiz");
    layout = ReadLayout(*root);
  } catch (const LayoutFault& e) {
    throw ReportError("O layout " + source + " não é um layout de relatório: " + e.what());
  } catch (const sv::ESvError& e) {
    throw ReportError("O layout " + source + " não pôde ser lido como XML: " + e.what());
  }
  // A null `known` skips the parameter check entirely.
  if (known != nullptr)
    for (const Report& report : layout.reports) CheckParameters(report, *known, source);
  return layout;
}

ReportLayout LoadLayout(const std::filesystem::path& file, const ParameterNames* known) {
  // Read failures arrive as a ReportError from ReadLayoutFile; the path string is used as the
  // source in every message.
  return ParseLayout(ReadLayoutFile(file), file.string(), known);
}

}  // namespace mdfe::platform::report
