/*
 * Describes Rivostag's window: one page with a single grid of five rows holding default texts for
 * the closing event, followed by the standard buttons with Salvar placed before the open button.
 */
#include "events/rivostag/rivostag_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::rivostag {

EditorDefinition RivostagDefinition() {
  EditorDefinition d;
  d.caption = "Rivostag - Encerramento de MDF-e (evEncMDFe) - Demo";
  d.title = "Evento de Encerramento de MDF-e";
  d.fileSuffix = "-evEncMDFe.xml";
  d.saveTexts = ManifestoSaveTexts();
  d.versionLabel = kVersionLabel100;
  // Each key names a row the field table binds. The defaults are what an untouched "1. Novo"
  // builds; DtEnc "2013-02-27" is the ISO form the date cell accepts.
  d.pages = {Page("evEncMDFe", {Grid("ValueListEditor2", {{u"DescEvento", u"Encerramento"},
                                                          {u"NProt", u"123456789012345"},
                                                          {u"DtEnc", u"2013-02-27"},
                                                          {u"CUF", u"12"},
                                                          {u"CMun", u"1234567"}}),
                                StandardButtons(kSalvar, SaveButtonPlace::BeforeOpen)})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::rivostag
