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
//       <field x="12" y="17" w="50" h="5" param="chave_acesso" align="center" wrap="yes"/>
//       <image x="12" y="25" w="40" h="20" param="pFoto"/>
//       <barcode x="80" y="12" w="100" h="12" param="barra_chave_acesso"/>
//       <group param="contingencia"> ...shown only when the parameter is not empty... </group>
//     </report>
//   </layout>
//
// Text and field attributes: font (family, "DejaVu Sans"), size (points, 8),
// weight ("normal" or "bold"), align ("left", "center", "right"), valign
// ("top", "middle", "bottom"), wrap ("no" or "yes"). Line widths are in
// millimetres (box line="0" draws no frame). A page is "A4" in "portrait" or
// "landscape". Anything else in the file is an error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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

struct TextStyle {
  std::u16string family = u"DejaVu Sans";
  double size = 8;  // points
  bool bold = false;
  HAlign align = HAlign::Left;
  VAlign valign = VAlign::Top;
  bool wrap = false;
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

// Reads a layout file with our XML engine; EReportError naming the file when
// it is missing, is not well-formed XML or is not a layout.
ReportLayout LoadLayout(const std::filesystem::path& file);
// The same for layout text held in memory (`source` names it in messages).
ReportLayout ParseLayout(std::string_view bytes, const std::string& source);

}  // namespace mdfe::platform::report
