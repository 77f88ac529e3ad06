// The DAMDFE printed with the real layouts, in both formats, normal and in
// contingency: the PDF is turned into PNG by pdftoppm, zbarimg reads its bar
// codes back and pdftotext its texts. The pages are kept under
// build/pages/damdfe/ to be looked at.
#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "damdfe/prindova/print_damdfe.h"
#include "damdfe/prindova/print_steps.h"
#include "damdfe/prindova/tests/prindova_test_support.h"
#include "platform/report/qt/gui_application.h"
#include "platform/report/qt/pdf_output.h"
#include "platform/report/rv_project.h"
#include "platform/report/testsupport/render_peers.h"
#include "xmlsig/core/text.h"

namespace mdfe::damdfe {
namespace {

namespace fs = std::filesystem;
using platform::report::testsupport::DecodeBarcodes;
using platform::report::testsupport::KeepPage;
using platform::report::testsupport::KeptPage;
using platform::report::testsupport::OneLine;
using platform::report::testsupport::PdfText;
using platform::report::testsupport::PdfToPng;

// Resolution pdftoppm turns each page into pixels at; the page size checks use it, so a portrait
// A4 page is expected near 210 × 150 / 25.4 ≈ 1240 by 297 × 150 / 25.4 ≈ 1754 pixels.
constexpr int kDpi = 150;
// The sample document's access key, which the key's CODE-128 bar code must read back exactly; the
// printed text shows it in groups of four instead.
const std::string kKey = "35251211222333000181580010000001231123456780";

// A logo of the size the window asks for (259 x 158), in BMP.
void WriteLogo(const fs::path& file) {
  // A QApplication must exist before QFont and QPainter draw text onto the image.
  platform::report::qt::EnsureGuiApplication();
  QImage logo(259, 158, QImage::Format_RGB32);
  // This colour is what the pixel check in BothFormatsNormalAndInContingency expects, each channel
  // within 8.
  logo.fill(QColor(0, 70, 140));
  QPainter painter(&logo);
  painter.setPen(Qt::white);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(40);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("LOGO"));
  painter.end();
  ASSERT_TRUE(logo.save(QString::fromStdString(file.string()), "BMP"));
}

// What one print gives back; png, page, text and codes stay empty when pdftoppm produced no page.
struct Printed {
  fs::path pdf, png;
  QImage page;
  std::string text;
  std::vector<std::string> codes;
};

class DamdfeRenderTest : public ::testing::Test {
protected:
  // The logo is written before any test prints, so every print reads the same picture from the
  // host folder.
  DamdfeRenderTest() { WriteLogo(host_ / "logo.bmp"); }

  Printed Print(const std::string& name, int format, int kind) { return Print(name, format, kind, xml_); }
  Printed Print(const std::string& name, int format, int kind, const std::u16string& xml) {
    Printed out;
    out.pdf = host_ / (name + ".pdf");
    const std::u16string result = prcImprimeDAMDFE(
        xml, sv::Utf8ToU16((host_ / "logo.bmp").string()), ContingencyText(kind), u"135250000012345", format,
        platform::report::ProjectsPrintingTo(std::make_shared<platform::report::qt::PdfFileOutput>(out.pdf)));
    // An empty result is the print routine's success; any error text fails here with the case's
    // name.
    EXPECT_EQ(sv::U16ToUtf8(result), "") << name;
    const std::vector<fs::path> pages = PdfToPng(out.pdf, host_ / name, kDpi);
    EXPECT_EQ(pages.size(), 1u) << name;
    // Without a page the rest cannot run; callers catch this through the page's isNull check.
    if (pages.empty()) return out;
    out.png = pages[0];
    out.page = QImage(QString::fromStdString(out.png.string()));
    out.text = OneLine(PdfText(out.pdf));
    out.codes = DecodeBarcodes(out.png);
    // Sorted so the comparison does not depend on the order zbarimg reports codes:
    // "CODE-128:35100DV" sorts before "CODE-128:3525…" because '0' < '2'.
    std::sort(out.codes.begin(), out.codes.end());
    // Overwriting lets a rerun replace the page kept from an earlier run.
    fs::copy_file(out.png, KeptPage("damdfe", name + ".png"), fs::copy_options::overwrite_existing);
    KeepPage(out.pdf, "damdfe");
    return out;
  }

  static void ExpectTexts(const Printed& printed, const std::vector<std::string>& texts, const char* name) {
    for (const std::string& t : texts) EXPECT_NE(printed.text.find(t), std::string::npos) << name << ": " << t;
  }

  testsupport::PrintHost host_;
  std::u16string xml_ = host_.Document("mdfe.xml", testsupport::SampleMDFe());
};

// Texts every page must hold in any format and kind, as pdftotext reads them once OneLine has
// joined the text.
const std::vector<std::string> kEveryPage = {
    // the title and the captions
    "DAMDFE - Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais",
    "CONTROLE DO FISCO", "Chave de acesso", "Protocolo de Autorização", "Modelo", "Série", "Número", "FL",
    "Data e Hora de Emissão", "UF Carreg.", "Modal Rodoviário de Carga", "Qtd. CT-e", "Qtd. NF-e",
    "Peso Total", "Veículo", "Condutor", "Placa", "CPF", "Nome", "Observações",
    // the issuer block
    "Nome:TRANSPORTES EXEMPLO LTDA", "CNPJ:11222333000181", "IE:110042490114", "End:Avenida Paulista",
    "Nro:1000", "Bairro:Bela Vista", "Mun:São Paulo", "UF:SP", "CEP:01310100",
    // the key, the protocol, the identification and the road modal
    "3525 1211 2223 3300 0181 5800 1000 0001 2311 2345 6780", "135250000012345", "2025-12-15T10:30:00-03:00",
    "1/1",  // "1 / 1": pdftotext reads the blanks beside a slash as the glyphs' own spacing
    "12000.0000", "ABC1D23", "12345678909", "João da Silva"};

// These appear exactly when the kind is not 0, and never on a normal print.
const std::vector<std::string> kContingencyOnly = {
    "EMISSÃO EM CONTINGÊNCIA", "Dados do MDF-e", "3510 0DV"};

TEST_F(DamdfeRenderTest, BothFormatsNormalAndInContingency) {
  struct Case {
    const char* name;
    int format, kind;
    bool landscape;
  };
  // format 0 is portrait and 1 landscape; kind 0 is normal, while 1 and 2 are the two contingency
  // texts.
  const std::vector<Case> cases = {
      {"retrato-normal", 0, 0, false},
      {"retrato-contingencia", 0, 1, false},
      {"paisagem-normal", 1, 0, true},
      {"paisagem-contingencia", 1, 2, true},
  };
  for (const Case& c : cases) {
    const Printed printed = Print(c.name, c.format, c.kind);
    ASSERT_FALSE(printed.page.isNull()) << c.name;
    const double wide = (c.landscape ? 297 : 210) * kDpi / 25.4, high = (c.landscape ? 210 : 297) * kDpi / 25.4;
    EXPECT_NEAR(printed.page.width(), wide, 2) << c.name;
    EXPECT_NEAR(printed.page.height(), high, 2) << c.name;

    ExpectTexts(printed, kEveryPage, c.name);
    const bool contingency = c.kind != 0;
    for (const std::string& t : kContingencyOnly)
      EXPECT_EQ(printed.text.find(t) != std::string::npos, contingency) << c.name << ": " << t;
    // The kind's own sentence is checked only in contingency; kind 0's text is not looked for.
    const std::string kindText = sv::U16ToUtf8(ContingencyText(c.kind));
    if (contingency) {
      EXPECT_NE(printed.text.find(kindText), std::string::npos) << c.name;
    }

    std::vector<std::string> expected = {"CODE-128:" + kKey};
    // Inserted at the front to match the sorted order of the decoded codes.
    if (contingency) expected.insert(expected.begin(), "CODE-128:35100DV");
    EXPECT_EQ(printed.codes, expected) << c.name;

    // The logo, in the box at the top left corner (its background, beside the word on it).
    const QColor logo = printed.page.pixelColor(static_cast<int>(12 * kDpi / 25.4), static_cast<int>(27 * kDpi / 25.4));
    EXPECT_NEAR(logo.red(), 0, 8) << c.name;
    EXPECT_NEAR(logo.green(), 70, 8) << c.name;
    EXPECT_NEAR(logo.blue(), 140, 8) << c.name;
  }
}

TEST_F(DamdfeRenderTest, TheWeightCaptionNamesNoUnitWhateverTheDocumentsUnit) {
  struct Case {
    const char* name;
    // Changing only cUnid must leave the printed weight and its caption alone.
    const char* unit;  // cUnid: 01 kilograms, 02 tonnes
    int format;
  };
  const std::vector<Case> cases = {
      {"quilos-retrato", "01", 0}, {"toneladas-retrato", "02", 0}, {"quilos-paisagem", "01", 1}, {"toneladas-paisagem", "02", 1}};
  for (const Case& c : cases) {
    const std::u16string xml = host_.Document(
        std::string(c.name) + ".xml", testsupport::Replaced(testsupport::SampleMDFe(), "<cUnid>01</cUnid>",
                                                         std::string("<cUnid>") + c.unit + "</cUnid>"));
    const Printed printed = Print(c.name, c.format, 0, xml);
    EXPECT_NE(printed.text.find("Peso Total"), std::string::npos) << c.name << ": " << printed.text;
    EXPECT_NE(printed.text.find("12000.0000"), std::string::npos) << c.name;
    // None of these may appear in any letter case used for kilograms or tonnes.
    for (const char* unit : {"Kg", "kg", "KG", "(T", "Ton"})
      EXPECT_EQ(printed.text.find(unit), std::string::npos) << c.name << ": " << unit;
  }
}

TEST_F(DamdfeRenderTest, ADocumentWithoutIdPrintsWithoutTheKeysBarCode) {
  const std::string sample = testsupport::SampleMDFe();
  // Removing the Id attribute takes away the key the bar code and its grouped text come from.
  const std::u16string xml = host_.Document(
      "sem-id.xml", testsupport::Replaced(sample, " Id=\"MDFe35251211222333000181580010000001231123456780\"", ""));
  for (int format : {0, 1}) {
    // Kind 1 keeps the contingency bar code, so a page with exactly one code shows that the key's
    // code alone went missing.
    const Printed printed = Print(format == 0 ? "sem-id-retrato" : "sem-id-paisagem", format, 1, xml);
    EXPECT_EQ(printed.codes, std::vector<std::string>{"CODE-128:35100DV"}) << format;  // only the contingency data's
    EXPECT_NE(printed.text.find("Nome:TRANSPORTES EXEMPLO LTDA"), std::string::npos) << format;
    EXPECT_EQ(printed.text.find("3525 1211"), std::string::npos) << format;
  }
}

}  // namespace
}  // namespace mdfe::damdfe
