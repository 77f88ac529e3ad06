// The texts and the expiry rule that differ between the signing library's
// certificate picker and the transmission library's copy of it.
#pragma once

#include <string_view>

namespace mdfe::platform {

struct PickerProfile {
  std::string_view validFromCaption;  // caption of the fourth column
  std::string_view privateKeyYes;     // the "Chave Privada" column
  std::string_view privateKeyNo;
  std::string_view checkHint;         // hint of the "use as default" check box
  int warningDays;                    // confirming warns when fewer days than this remain
};

inline constexpr std::string_view kPickerCaption = "Selecione um Certificado...";
inline constexpr std::string_view kPickerPageCaption = "Lista de Certificados";
inline constexpr std::string_view kPickerCheckCaption =
    "Usar este certificado como padrão e não perguntar novamente";

// The signing library (Selvarin).
inline constexpr PickerProfile kSigningPicker{
    "Válido De", "Sim", "Não",
    "Quando marcada esta opção armazena o certificado selecionado em um arquivo chamado "
    "DefCertificado.res; Basta excluir o arquivo para que o sistema volte a solicitar a seleção do "
    "certificado.",
    15};

// The transmission library (Pondaviz).
inline constexpr PickerProfile kTransmissionPicker{"Válidade De", "Yes", "No", kPickerCheckCaption, 7};

}  // namespace mdfe::platform
