// The printing program's window: one page, "Informações", with the five
// steps on the left and the decorative panel on the right, and the settings
// of its two open dialogs.
#pragma once

#include <filesystem>

#include "editor/template/form_definition.h"

namespace mdfe::editor::prindova {

// Names of the step panel's controls that the handlers read and set.
inline constexpr const char* kFormatRadio = "RadioGroup1";
inline constexpr const char* kKindRadio = "RadioGroup2";
inline constexpr const char* kProtocolEdit = "Edit1";
inline constexpr const char* kXmlLabel = "Label4";
inline constexpr const char* kLogoLabel = "Label5";

EditorDefinition PrindovaDefinition();

// OpenDialog1 of step 3 and OpenPictureDialog1 of step 4, starting in
// `folder` (the folder of the running program).
FileDialogDef XmlFileDialog(const std::filesystem::path& folder);
FileDialogDef LogoFileDialog(const std::filesystem::path& folder);

}  // namespace mdfe::editor::prindova
