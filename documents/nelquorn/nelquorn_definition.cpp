/*
 * Describes the rail modal editor's window: a "Ferrov" page holding a row of two tabs, the train's
 * grid and the wagon's grid, followed by the standard buttons. The wagon tab has a single set of
 * rows, so a document with several wagons shows only the first.
 */
#include "documents/nelquorn/nelquorn_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::nelquorn {

EditorDefinition NelquornDefinition() {
  EditorDefinition d;
  d.caption = "Nelquorn - Modal Ferroviário do MDF-e - Demo";
  d.title = kTituloNFSe;
  d.fileSuffix = "-FerrovMDFe.xml";
  d.saveTexts = ManifestoSaveTexts();
  d.versionLabel = kVersionLabel100;
  // DhTrem's default has no offset, so "1. Novo" writes it with Brasília's "-03:00". TpVag's
  // default "1" is one character long, which the schema's length facet refuses; a three-character
  // value such as "FSD" passes.
  d.pages = {Page("Ferrov", {Tabs({Page("Trem", {Grid("ValueListEditor3", {{u"XPref", u"1"},
                                                                          {u"DhTrem", u"2013-02-26T18:00:00"},
                                                                          {u"XOri", u"BA"},
                                                                          {u"XDest", u"BA"},
                                                                          {u"QVag", u"1"}})}),
                                   Page("Vag", {Grid("ValueListEditor1", {{u"PesoBC", u"324"},
                                                                         {u"PesoR", u"567"},
                                                                         {u"TpVag", u"1"},
                                                                         {u"Serie", u"123"},
                                                                         {u"NVag", u"1"},
                                                                         {u"NSeq", u"1"},
                                                                         {u"TU", u"11"}})})}),
                             StandardButtons()})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::nelquorn
