#include "messages/quatremb/quatremb_definition.h"

namespace mdfe::editor::quatremb {

EditorDefinition QuatrembDefinition() {
  EditorDefinition d;
  d.caption = "Quatremb - Consulta MDF-e Não Encerrados - Demo";
  d.title = "Consulta MDFe Não Encerrados";
  d.fileSuffix = "-ConsMDFeNaoEnc.xml";
  d.versionLabel = "Formatado para PL_MDFe_100";
  // Its save dialog has no filter, extension or start folder of its own.
  d.pages = {
      Page("ConsMDFeNaoEnc", {Grid("ValueListEditor1", {{u"Versao", u"3.00"},
                                                        {u"TpAmb", u"2"},
                                                        {u"XServ", u"CONSULTAR NÃO ENCERRADOS"},
                                                        {u"CNPJ", u"11222333000181"},
                                                        {u"CPF", u""}}),
                              Buttons({Button("Button10", "1. Novo", "Button10Click"),
                                       Button("Button12", "Abrir", "Button12Click"),
                                       Button("Button11", "2. Salvar", kSaveHandler),
                                       Button("Button14", "Limpar Campos", kClearHandler, true)})}),
      Page("retConsMDFeNaoEnc",
           {Grid("ValueListEditor4", EmptyRows({u"Versao", u"TpAmb", u"VerAplic", u"CStat", u"XMotivo", u"CUF"})),
            Tabs({Page("InfMDFe", {Grid("ValueListEditor2", EmptyRows({u"ChMDFe", u"NProt"}))})}),
            Buttons({Button("Button3", "Abrir", "Button3Click"),
                     Button("Button5", "Limpar Campos", kClearHandler, true)})})};
  d.startPage = 1;
  d.clearShowsPage = 1;
  return d;
}

}  // namespace mdfe::editor::quatremb
