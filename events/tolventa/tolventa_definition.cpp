/*
 * Builds Tolventa's window definition: the caption, title and file suffix, the save texts, version
 * label and save dialog, and one page, "evCancMDFeEnvio", with grid ValueListEditor77 holding
 * three rows and their starting values, followed by the standard buttons with the save button
 * placed before "Abrir".
 */
#include "events/tolventa/tolventa_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::tolventa {

EditorDefinition TolventaDefinition() {
  EditorDefinition d;
  d.caption = "Tolventa - Cancelamento de MDF-e (evCancMDFe) - Demo";
  d.title = "Evento de Cancelamento de MDF-e";
  d.fileSuffix = "-CancelarMDFeEnvio.xml";
  d.saveTexts = NotaFiscalSaveTexts();
  d.versionLabel = kVersionLabel100;
  d.saveDialog = XmlSaveDialogAtHome();
  d.pages = {Page("evCancMDFeEnvio",
                  {Grid("ValueListEditor77", {{u"DescEvento", u"Cancelamento"},
                                              {u"NProt", u"123456789012345"},
                                              {u"XJust", u"Informar a justificativa do cancelamento"}}),
                   StandardButtons(kSalvarWithoutBlank, SaveButtonPlace::BeforeOpen)})};
  // Index 1 is the page the window opens on, and the page clearing shows; the shared window suite
  // checks the first as currentIndex 1.
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::tolventa
