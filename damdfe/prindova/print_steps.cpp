/*
 * Turns the window's choices into one print call: both files must be chosen and present before the
 * print routine runs, and the kind index becomes the contingency text.
 */
#include "damdfe/prindova/print_steps.h"

#include "damdfe/prindova/file_exists.h"
#include "damdfe/prindova/print_damdfe.h"

namespace mdfe::damdfe {

namespace {

// A file never chosen and a chosen file that is no longer there fail alike.
bool ChosenFileExists(const std::optional<std::u16string>& file) { return file && FileExists(*file); }

}  // namespace

std::u16string ShownPath(const std::optional<std::u16string>& file, std::u16string_view notChosen) {
  return file ? *file : std::u16string(notChosen);
}

std::u16string ContingencyText(int kind) {
  // Index 0 and out-of-range indices give empty, so a normal print has no contingency; e.g. kind 2
  // gives the DPEC text and kind 3 gives empty.
  if (kind <= 0 || kind >= static_cast<int>(kDamdfeKinds.size())) return u"";
  return std::u16string(kDamdfeKinds[static_cast<std::size_t>(kind)]);
}

std::u16string PrintChosenDamdfe(const DamdfeChoices& choices,
                                 const platform::report::ReportProjectFactory& makeProject) {
  // The XML is checked first, so with neither file chosen only the XML message shows.
  if (!ChosenFileExists(choices.xmlFile))
    return u"Caminho do Arquivo XML inválido. Selecione um arquivo XML de MDFe válido";
  if (!ChosenFileExists(choices.logoFile))
    return u"Caminho do Arquivo BMP inválido. Selecione um arquivo BMP de logomarca do cliente válido";
  return prcImprimeDAMDFE(*choices.xmlFile, *choices.logoFile, ContingencyText(choices.kind), choices.protocol,
                          choices.format, makeProject);
}

}  // namespace mdfe::damdfe
