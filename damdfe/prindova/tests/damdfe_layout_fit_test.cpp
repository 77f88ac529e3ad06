// Every value the schema allows, whole inside its box on both layouts: the
// painter's own fit routine, on the devices the page is drawn on (a 150 dpi
// picture and the 1200 dpi PDF writer), sets each field's longest realistic
// value at 5 points or more, and a value beyond any box is cut visibly,
// ending in "…", with nothing outside its box.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QPdfWriter>

#include <memory>
#include <string>
#include <vector>

#include "damdfe/prindova/tests/prindova_test_support.h"
#include "platform/report/qt/gui_application.h"
#include "platform/report/qt/text_fit.h"
#include "platform/report/report_layout.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe {
namespace {

namespace report = platform::report;
using report::qt::FitText;
using report::qt::kSmallestTextSize;
using report::qt::SetText;

constexpr double kEdge = 1e-6;  // device pixels: rounding, no more

// A device of each kind the page is drawn on.
class Devices {
public:
  Devices() {
    report::qt::EnsureGuiApplication();
    picture_.setDotsPerMeterX(qRound(150 / 0.0254));
    picture_.setDotsPerMeterY(qRound(150 / 0.0254));
    buffer_.open(QIODevice::WriteOnly);
    pdf_ = std::make_unique<QPdfWriter>(&buffer_);
    pdf_->setResolution(1200);
  }
  struct Device {
    const char* name;
    const QPaintDevice* device;
  };
  std::vector<Device> All() const { return {{"150 dpi", &picture_}, {"1200 dpi", pdf_.get()}}; }

private:
  QImage picture_{8, 8, QImage::Format_RGB32};
  QBuffer buffer_;
  std::unique_ptr<QPdfWriter> pdf_;
};

std::string Utf8(const QString& text) { return text.toStdString(); }

std::string Joined(const SetText& set) {
  std::string out;
  for (const auto& line : set.lines) out += (out.empty() ? "" : " ") + Utf8(line.text);
  return out;
}

// Every line inside the box, in the layout's font.
void ExpectInsideInDejaVuSans(const SetText& set, const std::string& what) {
  EXPECT_EQ(Utf8(QFontInfo(set.font).family()), "DejaVu Sans") << what;
  ASSERT_FALSE(set.lines.empty()) << what;
  const QRectF box = set.box.adjusted(-kEdge, -kEdge, kEdge, kEdge);
  for (const auto& line : set.lines)
    EXPECT_TRUE(box.contains(line.extent)) << what << ": the line \"" << Utf8(line.text) << "\" covers "
                                           << line.extent.left() << ".." << line.extent.right() << " x "
                                           << line.extent.top() << ".." << line.extent.bottom() << ", the box "
                                           << set.box.left() << ".." << set.box.right() << " x " << set.box.top()
                                           << ".." << set.box.bottom();
}

// The text's words as it was given, and as the lines hold them: the same,
// wherever a line broke.
std::string WordsOf(std::string text) {
  std::string out;
  bool blank = true;
  for (char c : text) {
    if (c == ' ') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

struct FieldOf {
  std::string param;
  report::Rect rect;
  report::TextStyle style;
};

std::vector<FieldOf> Fields(const std::string& layout) {
  const report::ReportLayout read = report::LoadLayout(testsupport::LayoutFolder() / layout);
  std::vector<FieldOf> fields;
  for (const report::PlacedElement& placed : read.Find(u"Report1")->elements)
    if (const auto* field = std::get_if<report::FieldElement>(&placed.element))
      fields.push_back({sv::U16ToUtf8(field->param), field->rect, field->style});
  return fields;
}

class LayoutFit : public ::testing::TestWithParam<const char*> {
protected:
  Devices devices_;
};

TEST_P(LayoutFit, TheLongestValueOfEveryFieldPrintsWholeInsideItsBox) {
  const std::vector<testsupport::PrintedValue> values = testsupport::LongestPrintedValues();
  for (const FieldOf& field : Fields(GetParam())) {
    bool hasRow = false;
    for (const testsupport::PrintedValue& row : values) {
      if (row.param != field.param) continue;
      hasRow = true;
      for (const auto& device : devices_.All()) {
        const std::string what = field.param + " \"" + row.value + "\" at " + device.name;
        const SetText set = FitText(field.rect, field.style, sv::Utf8ToU16(row.value), *device.device);
        EXPECT_FALSE(set.cut) << what;
        EXPECT_GE(set.size, kSmallestTextSize) << what;
        EXPECT_EQ(Joined(set), WordsOf(row.value)) << what;
        ExpectInsideInDejaVuSans(set, what);
      }
    }
    EXPECT_TRUE(hasRow) << "no value for the field of \"" << field.param << "\"";
  }
}

TEST_P(LayoutFit, AValueBeyondAnyBoxIsCutVisiblyAtFivePointsInsideItsBox) {
  struct Case {
    const char* name;
    std::string value;
    bool mayFit;  // a wide box holds sixty W whole
  };
  const std::vector<Case> cases = {{"60 W", std::string(60, 'W'), true}, {"600 W", std::string(600, 'W'), false}};
  for (const FieldOf& field : Fields(GetParam())) {
    for (const Case& c : cases) {
      for (const auto& device : devices_.All()) {
        const std::string what = field.param + " with " + c.name + " at " + device.name;
        const SetText set = FitText(field.rect, field.style, sv::Utf8ToU16(c.value), *device.device);
        ExpectInsideInDejaVuSans(set, what);
        std::string shown;  // a word broken across lines loses nothing and gains nothing
        for (const auto& line : set.lines) shown += Utf8(line.text);
        if (!set.cut) {
          EXPECT_TRUE(c.mayFit) << what;
          EXPECT_EQ(shown, c.value) << what;
          continue;
        }
        EXPECT_DOUBLE_EQ(set.size, kSmallestTextSize) << what;
        ASSERT_TRUE(shown.ends_with("…")) << what << ": " << shown;
        shown.resize(shown.size() - std::string("…").size());
        EXPECT_FALSE(shown.empty()) << what;
        EXPECT_EQ(c.value.rfind(shown, 0), 0u) << what << ": what is shown is the value's start";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, LayoutFit, ::testing::Values("DAMDFE_Retrato.rav", "DAMDFE_Paisagem.rav"),
                         [](const ::testing::TestParamInfo<const char*>& layout) {
                           return std::string(layout.param).find("Retrato") != std::string::npos ? "Retrato"
                                                                                                : "Paisagem";
                         });

}  // namespace
}  // namespace mdfe::damdfe
