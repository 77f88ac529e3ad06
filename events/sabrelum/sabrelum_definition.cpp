/*
 * Describes Sabrelum's window: the event description in one grid, a Condutor tab whose grid holds
 * the driver's name and CPF, then the standard buttons with Salvar before the open button.
 */
#include "events/sabrelum/sabrelum_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::sabrelum {

EditorDefinition SabrelumDefinition() {
  EditorDefinition d;
  d.caption = "Sabrelum - Inclusão de Condutor no MDF-e (evIncCondutorMDFe) - Demo";
  d.title = "Evento de Inclusão de Condutor MDFe";
  d.fileSuffix = "-EvIncCondutorMDFE.xml";
  d.saveTexts = ManifestoSaveTexts();
  d.versionLabel = kVersionLabel100;
  // The default texts here are what an untouched "1. Novo" builds, so xNome "Joao" appears
  // whenever CPF alone is emptied.
  d.pages = {Page("EvIncCondutorMDFE",
                  {Grid("ValueListEditor1", {{u"descEvento", u"Inclusao Condutor"}}),
                   Tabs({Page("Condutor", {Grid("ValueListEditor2", {{u"xNome", u"Joao"}, {u"CPF", u"12345678909"}})})}),
                   StandardButtons(kSalvar, SaveButtonPlace::BeforeOpen)})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::sabrelum
