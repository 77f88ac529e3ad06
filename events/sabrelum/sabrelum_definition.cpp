#include "events/sabrelum/sabrelum_definition.h"

namespace mdfe::editor::sabrelum {

EditorDefinition SabrelumDefinition() {
  EditorDefinition d;
  d.caption = "Sabrelum - Inclusão de Condutor no MDF-e (evIncCondutorMDFe) - Demo";
  d.title = "Evento de Inclusão de Condutor MDFe";
  d.fileSuffix = "-EvIncCondutorMDFE.xml";
  d.saveTexts = ManifestoSaveTexts();
  d.versionLabel = "Formatado para PL_MDFe_100";
  d.pages = {Page("EvIncCondutorMDFE",
                  {Grid("ValueListEditor1", {{u"descEvento", u"Inclusao Condutor"}}),
                   Tabs({Page("Condutor", {Grid("ValueListEditor2", {{u"xNome", u"Joao"}, {u"CPF", u"12345678909"}})})}),
                   Buttons({Button("Button10", "1. Novo", "Button10Click"),
                            Button("Button11", "2. Salvar", kSaveHandler),
                            Button("Button12", "Abrir", "Button12Click"),
                            Button("Button14", "Limpar Campos", kClearHandler, true)})})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::sabrelum
