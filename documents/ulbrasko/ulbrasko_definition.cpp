/*
 * Builds the window description of Ulbrasko: its caption, title, save texts and file suffix, one
 * "Aereo" page that holds the grid of six flight rows with the standard buttons, and the page
 * shown at start and after clearing.
 */
#include "documents/ulbrasko/ulbrasko_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::ulbrasko {

EditorDefinition UlbraskoDefinition() {
  EditorDefinition d;
  d.caption = "Ulbrasko - Modal Aéreo do MDF-e - Demo";
  d.title = kTituloNFSe;
  d.fileSuffix = "-AereoMDFe.xml";
  d.saveTexts = ManifestoSaveTexts();
  d.versionLabel = kVersionLabel100;
  // Each row pairs a key that the form's field table reads with the default value the grid starts
  // with.
  d.pages = {Page("Aereo", {Grid("ValueListEditor2", {{u"Nac", u"1"},
                                                      {u"Matr", u"1"},
                                                      {u"NVoo", u"12233"},
                                                      {u"CAerEmb", u"VOO"},
                                                      {u"CAerDes", u"VOO"},
                                                      {u"DVoo", u"2014-01-22"}}),
                            StandardButtons()})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::ulbrasko
