// The print routine of the DAMDFE: checks the document and the two layout
// files, reads the document, fills the 32 parameters and runs the report
// "Report1" of the portrait or the landscape layout.
#pragma once

#include <string>

#include "platform/report/report_project.h"

namespace mdfe::damdfe {

// The layout files, in the folder of the running program. Both must be there
// whatever the format.
inline constexpr char kPortraitLayout[] = "DAMDFE_Retrato.rav";
inline constexpr char kLandscapeLayout[] = "DAMDFE_Paisagem.rav";

// Prints the DAMDFE of the MDF-e file at `xmlPath` through a project made by
// `makeProject`: format 0 with the portrait layout, any other with the
// landscape one. An empty result when it printed, else the error text, "-2"
// to "-4" for a missing file and "-1" for anything that failed on the way,
// whatever was thrown.
std::u16string prcImprimeDAMDFE(const std::u16string& xmlPath, const std::u16string& logoPath,
                                const std::u16string& contingency, const std::u16string& protocol, int format,
                                const platform::report::ReportProjectFactory& makeProject);

}  // namespace mdfe::damdfe
