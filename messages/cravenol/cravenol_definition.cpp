/*
 * Builds the batch builder's window description from the template's parts. The request page holds
 * the versao and idLote grid, prefilled with 3.00 and 1; a folder tree tied to a multi-select file
 * list; the three file-action buttons and the clear button; and a progress bar. The response page
 * holds empty grids for a reception reply. Buttons reach their handlers only by the name strings
 * given here.
 */
#include "messages/cravenol/cravenol_definition.h"

#include "editor/template/standard_parts.h"

namespace mdfe::editor::cravenol {

namespace {

// The handler names must match the form's own Button2Click, Button5Click and Button61Click; the
// clear button is set apart and runs the shared template handler.
ControlDef RequestPage() {
  return Page("Mensagem de envio de lote de MDF-e (enviMDFe)",
              {Grid(kBatchGrid, {{u"versao", u"3.00"}, {u"idLote", u"1"}}),
               Group(" Selecione os arquivos de MDFe desejados: ",
                     {FolderTree(kFolderTree, kFileList), FileList(kFileList, /*multiSelect*/ true)}),
               Buttons({Button("Button2", "Assinar arquivos selecionados", "Button2Click"),
                        Button("Button5", "Gerar Lote dos arquivos Assinados", "Button5Click"),
                        Button("Button61", "Assinar e Gerar Lote dos arquivos selecionados", "Button61Click"),
                        Button("Button14", "Limpar Campos", kClearFieldsHandler, /*apart*/ true)}),
               Progress(kProgressBar)});
}

// The clear button here runs the same kClearFieldsHandler as the request page's, so both clear the
// same way.
ControlDef ResponsePage() {
  return Page("Retorno da Mensagem de envio de lote de MFF-e (retEnviMDFe)",
              {Grid(kResponseGrid, {{u"versao", u""},
                                    {u"tpAmb", u""},
                                    {u"cUF", u""},
                                    {u"verAplic", u""},
                                    {u"cStat", u""},
                                    {u"xMotivo", u""}}),
               Tabs({Page("InfRec", {Grid(kReceiptGrid, {{u"nRec", u""}, {u"dhRecbto", u""}, {u"tMed", u""}})})}),
               ResponseButtons("Button4", kClearFieldsHandler)});
}

}  // namespace

EditorDefinition CravenolDefinition() {
  EditorDefinition d;
  d.caption = "Cravenol - Lote de MDF-e (enviMDFe) - Demo";
  d.title = "Mensagem de envio de lote de MDF-e";
  d.versionLabel = kVersionLabel300a;
  d.pages = {RequestPage(), ResponsePage()};
  // Page 1 is the request page, counted the same way as clearShowsPage, so the window opens on the
  // batch cells.
  d.startPage = 1;
  d.clearShowsPage = 1;  // "Limpar Campos" shows the request page
  return d;
}

}  // namespace mdfe::editor::cravenol
