// Printing example: the DAMDFE of a signed MDF-e, straight to a PDF file,
// through the printing program's print core.
//
//   mdfe-imprimir-exemplo <assinado.xml> <logo.bmp> <damdfe.pdf> [protocolo]
//
// The two layouts, DAMDFE_Retrato.rav and DAMDFE_Paisagem.rav, lie beside this
// program, as they lie beside the printing program. No display is needed.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "damdfe/prindova/print_damdfe.h"
#include "platform/report/qt/pdf_output.h"
#include "platform/report/rv_project.h"
#include "xmlsig/core/text.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "uso: %s <assinado.xml> <logo.bmp> <damdfe.pdf> [protocolo]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path pdf = std::filesystem::absolute(argv[3]);
  const std::u16string protocol = sv::Utf8ToU16(argc == 5 ? argv[4] : "135250000012345");

  // Every report this factory's projects run goes to the PDF file.
  auto output = std::make_shared<mdfe::platform::report::qt::PdfFileOutput>(pdf);
  const std::u16string result = mdfe::damdfe::prcImprimeDAMDFE(
      sv::Utf8ToU16(argv[1]), sv::Utf8ToU16(argv[2]), u"", protocol, /*format: portrait*/ 0,
      mdfe::platform::report::ProjectsPrintingTo(output));
  if (!result.empty()) {
    std::fprintf(stderr, "%s\n", sv::U16ToUtf8(result).c_str());
    return 1;
  }
  std::printf("O DAMDFE está em %s\n", pdf.string().c_str());
  return 0;
}
