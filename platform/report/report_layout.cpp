#include "platform/report/report_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <memory>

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
    if (!known) throw LayoutFault("<" + Utf8(el.NodeName()) + "> has an unknown attribute \"" + Utf8(name) + "\"");
  }
}

std::u16string Required(const TSvXMLDOMElement& el, std::u16string_view name) {
  if (!el.HasAttribute(name))
    throw LayoutFault("<" + Utf8(el.NodeName()) + "> needs the attribute \"" + Utf8(name) + "\"");
  return el.GetAttribute(name);
}

double Number(const TSvXMLDOMElement& el, std::u16string_view name, std::optional<double> fallback = std::nullopt) {
  if (!el.HasAttribute(name)) {
    if (fallback) return *fallback;
    Required(el, name);
  }
  const std::string text = Utf8(el.GetAttribute(name));
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
    throw LayoutFault("<" + Utf8(el.NodeName()) + "> " + Utf8(name) + "=\"" + text +
                      "\" is not a number of millimetres or points");
  return value;
}

Rect RectOf(const TSvXMLDOMElement& el) {
  return {Number(el, u"x"), Number(el, u"y"), Number(el, u"w"), Number(el, u"h")};
}

template <class T>
T Choice(const TSvXMLDOMElement& el, std::u16string_view name, T fallback,
         std::initializer_list<std::pair<std::u16string_view, T>> choices) {
  if (!el.HasAttribute(name)) return fallback;
  const std::u16string value = el.GetAttribute(name);
  for (const auto& [text, choice] : choices)
    if (text == value) return choice;
  std::string allowed;
  for (const auto& [text, choice] : choices) allowed += (allowed.empty() ? "\"" : ", \"") + Utf8(text) + "\"";
  throw LayoutFault("<" + Utf8(el.NodeName()) + "> " + Utf8(name) + "=\"" + Utf8(value) + "\" is none of " + allowed);
}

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
    throw LayoutFault("<" + Utf8(el.NodeName()) + "> " + Utf8(name) + "=\"" + text + "\" is no colour #rrggbb");
  }
}

TextStyle StyleOf(const TSvXMLDOMElement& el) {
  TextStyle style;
  if (el.HasAttribute(u"font")) style.family = el.GetAttribute(u"font");
  style.size = Number(el, u"size", style.size);
  if (style.size == 0) throw LayoutFault("<" + Utf8(el.NodeName()) + "> size=\"0\" prints nothing");
  style.bold = Choice(el, u"weight", false, {{u"normal", false}, {u"bold", true}});
  style.align = Choice(el, u"align", HAlign::Left,
                       {{u"left", HAlign::Left}, {u"center", HAlign::Center}, {u"right", HAlign::Right}});
  style.valign = Choice(el, u"valign", VAlign::Top,
                        {{u"top", VAlign::Top}, {u"middle", VAlign::Middle}, {u"bottom", VAlign::Bottom}});
  style.wrap = Choice(el, u"wrap", false, {{u"no", false}, {u"yes", true}});
  return style;
}

void CheckTextAttributes(const TSvXMLDOMElement& el, bool field) {
  if (field)
    CheckAttributes(el, {u"x", u"y", u"w", u"h", u"param", u"font", u"size", u"weight", u"align", u"valign", u"wrap"});
  else
    CheckAttributes(el, {u"x", u"y", u"w", u"h", u"font", u"size", u"weight", u"align", u"valign", u"wrap"});
}

// Elements hold no other elements, and groups no loose text.
void CheckNoChildElements(const TSvXMLDOMElement& el) {
  if (el.FirstChildElement() != nullptr)
    throw LayoutFault("<" + Utf8(el.NodeName()) + "> holds no elements");
}

bool IsBlank(std::u16string_view text) {
  for (char16_t c : text)
    if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') return false;
  return true;
}

constexpr std::u16string_view kElements[] = {u"box", u"line", u"text", u"field", u"image", u"barcode"};

Element ReadElement(const TSvXMLDOMElement& el) {
  const std::u16string& name = el.NodeName();
  if (std::find(std::begin(kElements), std::end(kElements), name) == std::end(kElements))
    throw LayoutFault("unknown element <" + Utf8(name) + ">");
  CheckNoChildElements(el);
  if (name == u"box") {
    CheckAttributes(el, {u"x", u"y", u"w", u"h", u"line", u"fill"});
    return BoxElement{RectOf(el), Number(el, u"line", 0.25), ColorOf(el, u"fill")};
  }
  if (name == u"line") {
    CheckAttributes(el, {u"x1", u"y1", u"x2", u"y2", u"width"});
    return LineElement{Number(el, u"x1"), Number(el, u"y1"), Number(el, u"x2"), Number(el, u"y2"),
                       Number(el, u"width", 0.25)};
  }
  if (name == u"text") {
    CheckTextAttributes(el, false);
    return TextElement{RectOf(el), StyleOf(el), el.GetText()};
  }
  if (name == u"field") {
    CheckTextAttributes(el, true);
    return FieldElement{RectOf(el), StyleOf(el), Required(el, u"param")};
  }
  if (name == u"image") {
    CheckAttributes(el, {u"x", u"y", u"w", u"h", u"param"});
    return ImageElement{RectOf(el), Required(el, u"param")};
  }
  if (name == u"barcode") {
    CheckAttributes(el, {u"x", u"y", u"w", u"h", u"param", u"type"});
    Choice(el, u"type", 0, {{u"code128", 0}});
    return BarcodeElement{RectOf(el), Required(el, u"param")};
  }
  throw LayoutFault("unknown element <" + Utf8(name) + ">");  // a name of kElements without its branch
}

// The elements of a report or a group, in order, with the conditions of the
// groups around them. Groups nest no deeper than the parser lets the file go.
void ReadElements(const TSvXMLDOMElement& parent, std::vector<std::u16string>& shownWhen,
                  std::vector<PlacedElement>& out) {
  for (const TSvXMLDOMNode* node = parent.FirstChild(); node != nullptr; node = node->NextSibling()) {
    if (node->NodeType() == sv::TSvXMLNodeType::Text || node->NodeType() == sv::TSvXMLNodeType::CDATASection) {
      if (!IsBlank(node->GetText()))
        throw LayoutFault("<" + Utf8(parent.NodeName()) + "> holds loose text \"" + Utf8(node->GetText()) + "\"");
      continue;
    }
    if (!node->IsElement()) continue;  // comments and processing instructions
    const TSvXMLDOMElement& el = *node->AsElement();
    if (el.NodeName() == u"group") {
      CheckAttributes(el, {u"param"});
      shownWhen.push_back(Required(el, u"param"));
      ReadElements(el, shownWhen, out);
      shownWhen.pop_back();
      continue;
    }
    out.push_back({shownWhen, ReadElement(el)});
  }
}

Report ReadReport(const TSvXMLDOMElement& el) {
  CheckAttributes(el, {u"name", u"page", u"orientation"});
  Report report;
  report.name = Required(el, u"name");
  Choice(el, u"page", 0, {{u"A4", 0}});
  report.landscape = Choice(el, u"orientation", false, {{u"portrait", false}, {u"landscape", true}});
  if (report.landscape) std::swap(report.width, report.height);
  std::vector<std::u16string> shownWhen;
  ReadElements(el, shownWhen, report.elements);
  return report;
}

ReportLayout ReadLayout(const TSvXMLDOMElement& root) {
  if (root.NodeName() != u"layout") throw LayoutFault("the root element is <" + Utf8(root.NodeName()) + ">, not <layout>");
  CheckAttributes(root, {});
  ReportLayout layout;
  for (const TSvXMLDOMNode* node = root.FirstChild(); node != nullptr; node = node->NextSibling()) {
    if (node->NodeType() == sv::TSvXMLNodeType::Text && !IsBlank(node->GetText()))
      throw LayoutFault("<layout> holds loose text");
    if (!node->IsElement()) continue;
    const TSvXMLDOMElement& el = *node->AsElement();
    if (el.NodeName() != u"report") throw LayoutFault("<layout> holds <" + Utf8(el.NodeName()) + ">, not <report>");
    layout.reports.push_back(ReadReport(el));
    for (std::size_t i = 0; i + 1 < layout.reports.size(); ++i)
      if (layout.reports[i].name == layout.reports.back().name)
        throw LayoutFault("two reports are named \"" + Utf8(layout.reports.back().name) + "\"");
  }
  return layout;
}

}  // namespace

const Report* ReportLayout::Find(std::u16string_view name) const {
  for (const Report& r : reports)
    if (r.name == name) return &r;
  return nullptr;
}

ReportLayout ParseLayout(std::string_view bytes, const std::string& source) {
  try {
    auto document = sv::TSvXMLDOMDocument::Create();
    document->LoadFromBytes(bytes);
    const TSvXMLDOMElement* root = document->DocumentElement();
    if (root == nullptr) throw LayoutFault("no root element");
    return ReadLayout(*root);
  } catch (const LayoutFault& e) {
    throw EReportError("Layout " + source + " is not a report layout: " + e.what());
  } catch (const sv::ESvError& e) {
    throw EReportError("Layout " + source + " cannot be read: " + e.what());
  }
}

ReportLayout LoadLayout(const std::filesystem::path& file) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(file);
  } catch (const FileError& e) {
    throw EReportError("Layout " + file.string() + " cannot be read: " + e.code().message());
  }
  return ParseLayout(bytes, file.string());
}

}  // namespace mdfe::platform::report
