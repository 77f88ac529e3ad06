/*
 * Describes the printing window as data: one page of five numbered steps built from labels, radio
 * groups, an edit and buttons, a fixed decorative side panel, and the settings of the XML and logo
 * file dialogs. Control names come from the header's constants, so the handlers that read and set
 * them refer to the same controls. The kind radio's items come from kDamdfeKinds in order, so the
 * selected index is the index ContingencyText takes.
 */
#include "damdfe/prindova/prindova_definition.h"

#include <string>
#include <vector>

#include "damdfe/prindova/print_steps.h"
#include "model/fields/portal_settings.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::prindova {

namespace {

// The picture dialog's filter: the kinds of image the report layer draws a logo from.
constexpr const char* kPictureFilter =
    "Todas as imagens|*.bmp;*.jpg;*.jpeg;*.png|Bitmaps|*.bmp|Imagens JPEG|*.jpg;*.jpeg|Imagens PNG|*.png";

// Converts each UTF-16 kind to UTF-8 in array order, which keeps radio index and kDamdfeKinds
// index equal.
std::vector<std::string> DamdfeKinds() {
  std::vector<std::string> items;
  for (std::u16string_view kind : damdfe::kDamdfeKinds) items.push_back(sv::U16ToUtf8(kind));
  return items;
}

// Fixed width of 248; the items run top to bottom in the order listed, the links built from the
// portal host and a public address.
SidePanelDef DecorativePanel() {
  SidePanelDef panel;
  panel.width = 248;
  panel.items = {PanelText("Demo v1.0", 10, true),
                 PanelSpace(12),
                 PanelPicture(PanelItem::DocumentPicture, 96, "Image1"),
                 PanelText("Manifesto", 18, true),
                 PanelText("Eletrônico", 18, true, "#cc0000"),
                 PanelText("de Documento", 18, true),
                 PanelText("Fiscal", 18, true, "#0000cc"),
                 PanelStretch(),
                 PanelPicture(PanelItem::TruckPicture, 180, "Image2"),
                 PanelLink(sv::U16ToUtf8(model::kPortalHost) + "/MDFe"),
                 PanelLink("www.gov.br/receitafederal")};
  return panel;
}

}  // namespace

EditorDefinition PrindovaDefinition() {
  EditorDefinition d;
  d.caption = "Prindova - Impressão do DAMDFE - Demo";
  // The XML and logo labels start with the not-chosen captions from print_steps, the same text
  // ShownPath returns while no file is picked.
  d.informacoes = {
      Bold(Label("Label6", "Execute o passo-a-passo a seguir...")),
      RadioGroup(kFormatRadio, "1. Selecione o formato do DAMDFE: ", {"Retrato", "Paisagem"}),
      RadioGroup(kKindRadio, "2. Selecione o tipo do DAMDFE: ", DamdfeKinds()),
      Group("", {Label("Label2", "Numero do Protocolo"), Edit(kProtocolEdit)}),
      Label(kXmlLabel, sv::U16ToUtf8(damdfe::kXmlNotChosen)),
      Button("Button1", "3. Selecione o XML da MDFe a ser impresso", "Button1Click"),
      Label(kLogoLabel, sv::U16ToUtf8(damdfe::kLogoNotChosen)),
      Button("Button2", "4. Selecione o BMP com a logo do cliente (259x158 pixels)", "Button2Click"),
      Bold(Button("Button4", "5. Imprimir DAMDFE", "Button4Click")),
  };
  d.sidePanel = DecorativePanel();
  // Both page settings name page 0, the only page this definition has.
  d.startPage = 0;
  d.clearShowsPage = 0;
  return d;
}

FileDialogDef XmlFileDialog(const std::filesystem::path& folder) {
  // The XML dialog lists *.XML files with an all-files fallback; the start folder is passed as the
  // path's native string.
  return {"Arquivos XML|*.XML|Todos os arquivos|*.*", "*.XML", folder.string(), "Selecione o XML da MDFe..."};
}

FileDialogDef LogoFileDialog(const std::filesystem::path& folder) {
  return {kPictureFilter, ".BMP", folder.string(), "Selecione a logomarca do cliente..."};
}

}  // namespace mdfe::editor::prindova
