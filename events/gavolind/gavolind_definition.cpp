/*
 * Describes Gavolind's window as data: a request page whose grids hold a sample cancellation
 * event, and a response page whose grids start empty. GavolindDefinition puts both pages together
 * with the caption, title, file suffix, save texts and version label into one EditorDefinition.
 */
#include "events/gavolind/gavolind_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::gavolind {

namespace {

// The sample event: the cancellation (110111) of the manifest whose access
// key is kChMDFe, the first of its kind ("01"), by the issuer kCnpj.
constexpr const char16_t* kCnpj = u"11222333000181";
constexpr const char16_t* kChMDFe = u"35130211222333000181580010000001231123456785";
// The Id is a literal, not assembled from kChMDFe or the event type, so changing kChMDFe alone
// leaves it as it is.
constexpr const char16_t* kId = u"ID1101113513021122233300018158001000000123112345678501";

// Grids nest by document depth: ValueListEditor1 holds the root's version, ValueListEditor2 the
// infEvento fields, ValueListEditor3 the detEvento version, with the same names and keys as
// RequestTable's cells. CPF starts empty, so the author Choice takes the CNPJ.
ControlDef RequestPage() {
  return Page("eventoMDFe",
              {Grid("ValueListEditor1", {{u"Versao", u"3.00"}}),
               Tabs({Page("InfEvento", {Grid("ValueListEditor2", {{u"Id", kId},
                                                                  {u"COrgao", u"35"},
                                                                  {u"TpAmb", u"2"},
                                                                  {u"CNPJ", kCnpj},
                                                                  {u"CPF", u""},
                                                                  {u"ChMDFe", kChMDFe},
                                                                  {u"DhEvento", u"2013-02-07T18:00:00"},
                                                                  {u"TpEvento", u"110111"},
                                                                  {u"NSeqEvento", u"1"}}),
                                        Tabs({Page("DetEvento",
                                                   {Grid("ValueListEditor3", {{u"VersaoEvento", u"3.00"}})})})})}),
               StandardButtons()});
}

ControlDef ResponsePage() {
  // Every response row starts empty, with the keys in the same order as ResponseTable's cells.
  std::vector<GridRow> rows;
  for (const char16_t* key : {u"Id", u"TpAmb", u"VerAplic", u"COrgao", u"CStat", u"XMotivo", u"ChMDFe", u"TpEvento",
                              u"XEvento", u"NSeqEvento", u"DhRegEvento", u"NProt"})
    rows.push_back({key, u""});
  // Button4 is the response page's clear button.
  return Page("RetEvento", {Grid("ValueListEditor4", {{u"Versao", u""}}),
                            Tabs({Page("InfEvento", {Grid("ValueListEditor5", std::move(rows))})}),
                            ResponseButtons("Button4")});
}

}  // namespace

EditorDefinition GavolindDefinition() {
  EditorDefinition d;
  d.caption = "Gavolind - Evento do MDF-e (eventoMDFe) - Demo";
  d.title = "Evento MDFe";
  d.fileSuffix = "-eventoMDFe.xml";
  d.saveTexts = ManifestoSaveTexts();
  d.versionLabel = kVersionLabel100;
  d.pages = {RequestPage(), ResponsePage()};
  // Index 1 is the request page: the window has three tabs, the response page at index 2, and the
  // window test expects page 1 after a clear.
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::gavolind
