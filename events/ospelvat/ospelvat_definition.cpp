#include "events/ospelvat/ospelvat_definition.h"

#include "events/common/event_dialogs.h"

namespace mdfe::editor::ospelvat {

EditorDefinition OspelvatDefinition() {
  EditorDefinition d;
  d.caption = "Ospelvat - Inclusão de DF-e no MDF-e (evIncDFeMDFe) - Demo";
  d.title = "Inclusão de DFe de MDF-e";
  d.fileSuffix = "-CancelarMDFeEnvio.xml";
  d.saveTexts = NotaFiscalSaveTexts();
  d.versionLabel = "Formatado para PL_MDFe_100";
  d.saveDialog = events::XmlSaveDialogAtHome();
  d.pages = {Page("evIncDFeMDFeEnvio",
                  {Grid("ValueListEditor77", {{u"DescEvento", u"Inclusão DF-e"},
                                              {u"NProt", u"123456789012345"},
                                              {u"cMunCarrega", u"1326584"},
                                              {u"xMunCarrega", u"Municipio"}}),
                   Tabs({Page("infDoc", {Grid("ValueListEditor1", {{u"cMunDescarga", u"1234567"},
                                                                   {u"xMunDescarga", u"Municipio"},
                                                                   {u"chNFe", u""}})})}),
                   Buttons({Button("Button10", "1. Novo", "Button10Click"),
                            Button("Button11", "2.Salvar", kSaveHandler),
                            Button("Button12", "Abrir", "Button12Click"),
                            Button("Button14", "Limpar Campos", kClearHandler, true)})})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::ospelvat
