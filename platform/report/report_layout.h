// A report layout: what a layout file holds once it is read. A layout is
// data, never code: pages of boxes, lines, static texts, parameter fields,
// images and bar codes, placed in millimetres from the page's top left corner.
//
// The file is XML:
//
//   <layout>
//     <report name="Report1" page="A4" orientation="portrait">
//       <box x="10" y="10" w="60" h="30" line="0.3" fill="#eeeeee"/>
//       <line x1="10" y1="45" x2="200" y2="45" width="0.2"/>
//       <text x="12" y="12" w="50" h="5" size="7" weight="bold">Chave de acesso</text>
//       <field x="12" y="17" w="50" h="5" param="chave_acesso" align="center" fit="shrink"/>
//       <image x="12" y="25" w="40" h="20" param="pFoto"/>
//       <barcode x="80" y="12" w="100" h="12" param="barra_chave_acesso"/>
//       <group param="contingencia"> ...shown only when the parameter is not empty... </group>
//     </report>
//   </layout>
//
// Text and field attributes: font (family, "DejaVu Sans"), size (points, 8,
// more than 0 and at most 72), weight ("normal" or "bold"), align ("left",
// "center", "right"), valign ("top", "middle", "bottom"), fit. A text is set
// whole inside its box at the largest size that fits, from its own size down
// to 5 points where fit allows, on one line or, where fit allows, on as many
// lines as the box holds at that size (breaking at blanks, and inside a word
// wider than the line):
//   fit="shrink"  one line, from its size down to 5 points;
//   fit="wrap"    its own size, on one line or on as many as the box holds;
//   fit="both"    (the default) from its size down to 5 points, one line or
//                 as many as the box holds.
// A text that does not fit even so is cut visibly: set at the smallest size
// its fit allows on the lines it allows, the last ending in "…". Nothing is
// drawn outside the box. The older attribute wrap is still read: wrap="yes"
// as fit="both", wrap="no" as fit="shrink"; an element may not carry both.
//
// Every element lies wholly on its page (0 <= x, x + w <= the page's width,
// likewise for y; a line's ends on the page), line widths are millimetres,
// at most 5 (box line="0" draws no frame). A page is "A4" in "portrait" or
// "landscape". Anything else in the file is an error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mdfe::platform::report {

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;  // millimetres
};

struct Color {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Color&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
enum class Fit { Shrink, Wrap, Both };

struct TextStyle {
  std::u16string family = u"DejaVu Sans";
  double size = 8;  // points
  bool bold = false;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  Fit fit = Fit::Both;
};

struct BoxElement {
  Rect rect;
  double line = 0.25;  // 0: no frame
  std::optional<Color> fill;
};

struct LineElement {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 0.25;
};

struct TextElement {
  Rect rect;
  TextStyle style;
  std::u16string text;
};

struct FieldElement {
  Rect rect;
  TextStyle style;
  std::u16string param;
};

// The picture whose path a parameter holds, scaled into the box keeping its
// aspect ratio and centred in it.
struct ImageElement {
  Rect rect;
  std::u16string param;
};

// A Code 128 bar code of a parameter's value, its bars filling the box.
struct BarcodeElement {
  Rect rect;
  std::u16string param;
};

using Element = std::variant<BoxElement, LineElement, TextElement, FieldElement, ImageElement, BarcodeElement>;

// An element and the parameters that must all be non-empty for it to be
// shown: the params of the groups it stands in, outermost first.
struct PlacedElement {
  std::vector<std::u16string> shownWhen;
  Element element;
};

struct Report {
  std::u16string name;
  double width = 210, height = 297;  // millimetres, as the page is read
  bool landscape = false;
  std::vector<PlacedElement> elements;  // in drawing order
};

struct ReportLayout {
  std::vector<Report> reports;
  // The report of that name (compared exactly); none when there is no such report.
  const Report* Find(std::u16string_view name) const;
};

// The parameters a print sets, when a layout is checked against them.
using ParameterNames = std::set<std::u16string, std::less<>>;

// Reads a layout file with our XML engine; ReportError naming the file when
// it is missing, is no regular file, is not well-formed XML or is not a
// layout. With `known`, an element or a group naming a parameter outside it
// is an error too.
ReportLayout LoadLayout(const std::filesystem::path& file, const ParameterNames* known = nullptr);
// The same for layout text held in memory (`source` names it in messages).
ReportLayout ParseLayout(std::string_view bytes, const std::string& source, const ParameterNames* known = nullptr);

// ReportError naming `source` when an element or a group of `report` names
// a parameter outside `known`: a print that would leave it empty.
void CheckParameters(const Report& report, const ParameterNames& known, const std::string& source);

}  // namespace mdfe::platform::report
