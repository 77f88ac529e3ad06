/*
 * Describes the waterway modal editor's window: one "Aquav" page holding the vessel's grid, a row
 * of five tabs with one grid per list, and the standard buttons. Each grid is named by its
 * ValueListEditor and lists its rows as key and default value. These keys must match the Cell keys
 * of JastrovuTable in tform1.cpp exactly, or the cell is not found.
 */
#include "documents/jastrovu/jastrovu_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::jastrovu {

// Builds a fresh definition on each call. Several defaults fail the aquaviário schema, as the form
// test's defaultsRefusals record: Irin's 14 digits are over its maximum length, and the empty
// prtTrans, TpNav, XTermDescarreg, XBalsa and TpUnidCargaVazia are refused.
EditorDefinition JastrovuDefinition() {
  EditorDefinition d;
  d.caption = "Jastrovu - Modal Aquaviário do MDF-e - Demo";
  d.title = kTituloNFSe;
  d.fileSuffix = "-AquavMDFe.xml";
  d.saveTexts = ManifestoSaveTexts();
  d.versionLabel = kVersionLabel100;
  // The keys keep the letter case the window has always shown ("cTermCarreg", "prtTrans").
  d.pages = {Page(
      "Aquav",
      {Grid("ValueListEditor2", {{u"Irin", u"23456789000195"},
                                 {u"TpEmb", u"00"},
                                 {u"CEmbar", u"0"},
                                 {u"XEmbar", u"0"},
                                 {u"NViag", u"10"},
                                 {u"CPrtEmb", u"0"},
                                 {u"CPrtDest", u"0"},
                                 {u"prtTrans", u""},
                                 {u"TpNav", u""}}),
       Tabs({Page("InfTermCarreg",
                  {Grid("ValueListEditor3", {{u"cTermCarreg", u"BRSSZ022"}, {u"XTermCarreg", u"B11222"}})}),
             Page("InfTermDescarreg",
                  {Grid("ValueListEditor1", {{u"CTermDescarreg", u"AAA"}, {u"XTermDescarreg", u""}})}),
             Page("InfEmbComb", {Grid("ValueListEditor4", {{u"CEmbComb", u"1"}, {u"XBalsa", u""}})}),
             Page("InfUnidCargaVazia",
                  {Grid("ValueListEditor5", {{u"IdUnidCargaVazia", u"BBB"}, {u"TpUnidCargaVazia", u""}})}),
             Page("InfUnidTranspVazia",
                  {Grid("ValueListEditor6", {{u"IdUnidTranspVazia", u""}, {u"TpUnidTranspVazia", u""}})})}),
       StandardButtons()})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::jastrovu
