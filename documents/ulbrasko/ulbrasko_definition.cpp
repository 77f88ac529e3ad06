#include "documents/ulbrasko/ulbrasko_definition.h"

#include "documents/common/document_page.h"

namespace mdfe::editor::ulbrasko {

EditorDefinition UlbraskoDefinition() {
  EditorDefinition d;
  d.caption = "Ulbrasko - Modal Aéreo do MDF-e - Demo";
  d.title = documents::kTituloNFSe;
  d.fileSuffix = "-AereoMDFe.xml";
  d.saveTexts = ManifestoSaveTexts();
  d.versionLabel = documents::kVersionLabel100;
  d.pages = {Page("Aereo", {Grid("ValueListEditor2", {{u"Nac", u"1"},
                                                      {u"Matr", u"1"},
                                                      {u"NVoo", u"12233"},
                                                      {u"CAerEmb", u"VOO"},
                                                      {u"CAerDes", u"VOO"},
                                                      {u"DVoo", u"2014-01-22"}}),
                            documents::DocumentButtons()})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::ulbrasko
