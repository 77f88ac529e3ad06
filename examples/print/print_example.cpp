// Printing example: the DAMDFE of a signed MDF-e, straight to a PDF file,
// through the printing program's print core.
//
//   mdfe-imprimir-exemplo [--paisagem] [--contingencia 1|2] <assinado.xml> <logo.bmp> <damdfe.pdf> [protocolo]
//
// Portrait unless --paisagem; a normal DAMDFE unless --contingencia names one
// of the two contingency kinds of the printing window's step 2 (1: problemas
// técnicos, 2: DPEC), whose text the DAMDFE then shows. The two layouts,
// DAMDFE_Retrato.rav and DAMDFE_Paisagem.rav, lie beside this program, as they
// lie beside the printing program. No display is needed.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "damdfe/prindova/print_damdfe.h"
#include "damdfe/prindova/print_steps.h"
#include "platform/report/qt/pdf_output.h"
#include "platform/report/rv_project.h"
#include "xmlsig/core/text.h"

namespace {

struct Command {
  int format = 0;  // 0 portrait, 1 landscape
  int kind = 0;    // an item of the window's step 2: 0 normal, 1 and 2 the contingency kinds
  std::vector<std::string> files;  // the document, the logo, the PDF, and the protocol when given
};

// The command line, or nothing when it is not one this program takes.
std::optional<Command> Read(int argc, char** argv) {
  Command command;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--paisagem") {
      command.format = 1;
    } else if (arg == "--contingencia") {
      if (i + 1 == argc) return std::nullopt;
      const std::string_view kind = argv[++i];
      if (kind != "1" && kind != "2") return std::nullopt;
      command.kind = kind[0] - '0';
    } else if (arg.starts_with("--")) {
      return std::nullopt;
    } else {
      command.files.emplace_back(arg);
    }
  }
  if (command.files.size() < 3 || command.files.size() > 4) return std::nullopt;
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Command> command = Read(argc, argv);
  if (!command) {
    std::fprintf(stderr,
                 "uso: %s [--paisagem] [--contingencia 1|2] <assinado.xml> <logo.bmp> <damdfe.pdf> [protocolo]\n",
                 argv[0]);
    return 2;
  }
  const std::vector<std::string>& files = command->files;
  const std::filesystem::path pdf = std::filesystem::absolute(files[2]);
  const std::u16string protocol = sv::Utf8ToU16(files.size() == 4 ? files[3] : "135250000012345");

  // Every report this factory's projects run goes to the PDF file.
  auto output = std::make_shared<mdfe::platform::report::qt::PdfFileOutput>(pdf);
  const std::u16string result = mdfe::damdfe::prcImprimeDAMDFE(
      sv::Utf8ToU16(files[0]), sv::Utf8ToU16(files[1]), mdfe::damdfe::ContingencyText(command->kind), protocol,
      command->format, mdfe::platform::report::ProjectsPrintingTo(output));
  if (!result.empty()) {
    std::fprintf(stderr, "%s\n", sv::U16ToUtf8(result).c_str());
    return 1;
  }
  std::printf("O DAMDFE está em %s\n", pdf.string().c_str());
  return 0;
}
