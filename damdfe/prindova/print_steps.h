// What the five steps of the printing window choose, and what its print
// button does with the choice, apart from any window.
//
// Until the user picks a file, the window shows a caption in its place
// ("arquivo XML do DAMDFE", "arquivo BMP da logo"); that caption is never a
// file name, even when a file of that name lies in the current folder.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/report/report_project.h"

namespace mdfe::damdfe {

inline constexpr std::u16string_view kXmlNotChosen = u"arquivo XML do DAMDFE";
inline constexpr std::u16string_view kLogoNotChosen = u"arquivo BMP da logo";

// The items of step 2; the chosen item's text is the contingency text.
inline constexpr std::array<std::u16string_view, 3> kDamdfeKinds = {
    u"DAMDFE Normal",
    u"DAMDFE em Contingência - impresso em decorrência de problemas técnicos",
    u"DAMDFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil",
};

struct DamdfeChoices {
  int format = 0;                          // step 1: 0 "Retrato", 1 "Paisagem"
  int kind = 0;                            // step 2: an index of kDamdfeKinds
  std::u16string protocol;                 // the protocol number, free text
  std::optional<std::u16string> xmlFile;   // step 3; none until chosen
  std::optional<std::u16string> logoFile;  // step 4; none until chosen
};

// The text that stands for a chosen file, or the caption while there is none.
std::u16string ShownPath(const std::optional<std::u16string>& file, std::u16string_view notChosen);

// Empty for "DAMDFE Normal" (and for an index that names no item), else the
// text of the chosen kind.
std::u16string ContingencyText(int kind);

// Step 5: the message the window shows, or empty when the DAMDFE printed.
// A file not chosen or not there is one of the two messages of the step and
// nothing is printed; a failed print is the print routine's error text.
std::u16string PrintChosenDamdfe(const DamdfeChoices& choices,
                                 const platform::report::ReportProjectFactory& makeProject);

}  // namespace mdfe::damdfe
