#include "events/tolventa/tolventa_definition.h"

#include "events/common/event_dialogs.h"

namespace mdfe::editor::tolventa {

EditorDefinition TolventaDefinition() {
  EditorDefinition d;
  d.caption = "Tolventa - Cancelamento de MDF-e (evCancMDFe) - Demo";
  d.title = "Evento de Cancelamento de MDF-e";
  d.fileSuffix = "-CancelarMDFeEnvio.xml";
  d.saveTexts = NotaFiscalSaveTexts();
  d.versionLabel = "Formatado para PL_MDFe_100";
  d.saveDialog = events::XmlSaveDialogAtHome();
  d.pages = {Page("evCancMDFeEnvio",
                  {Grid("ValueListEditor77", {{u"DescEvento", u"Cancelamento"},
                                              {u"NProt", u"123456789012345"},
                                              {u"XJust", u"Informar a justificativa do cancelamento"}}),
                   Buttons({Button("Button10", "1. Novo", "Button10Click"),
                            Button("Button11", "2.Salvar", kSaveHandler),
                            Button("Button12", "Abrir", "Button12Click"),
                            Button("Button14", "Limpar Campos", kClearHandler, true)})})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::tolventa
