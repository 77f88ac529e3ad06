/*
 * Describes Ospelvat's window for the evIncDFeMDFe detail: caption, title, save settings and one
 * page with the root's grid and an infDoc tab. The grid names and keys must match those the field
 * table in tform1.cpp binds its cells to.
 */
#include "events/ospelvat/ospelvat_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::ospelvat {

EditorDefinition OspelvatDefinition() {
  EditorDefinition d;
  d.caption = "Ospelvat - Inclusão de DF-e no MDF-e (evIncDFeMDFe) - Demo";
  d.title = "Inclusão de DFe de MDF-e";
  d.fileSuffix = "-CancelarMDFeEnvio.xml";
  d.saveTexts = NotaFiscalSaveTexts();
  d.versionLabel = kVersionLabel100;
  d.saveDialog = XmlSaveDialogAtHome();
  // chNFe starts empty, so the default document does not validate until a key is typed; the
  // standard buttons place Salvar before Abrir.
  d.pages = {Page("evIncDFeMDFeEnvio",
                  {Grid("ValueListEditor77", {{u"DescEvento", u"Inclusão DF-e"},
                                              {u"NProt", u"123456789012345"},
                                              {u"cMunCarrega", u"1326584"},
                                              {u"xMunCarrega", u"Municipio"}}),
                   Tabs({Page("infDoc", {Grid("ValueListEditor1", {{u"cMunDescarga", u"1234567"},
                                                                   {u"xMunDescarga", u"Municipio"},
                                                                   {u"chNFe", u""}})})}),
                   StandardButtons(kSalvarWithoutBlank, SaveButtonPlace::BeforeOpen)})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::ospelvat
