// The 32 report parameters of a DAMDFE, in the order the report gets them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "damdfe/prindova/prindova_bindings.h"

namespace mdfe::damdfe {

struct ReportParameter {
  std::u16string name, value;
  bool operator==(const ReportParameter&) const = default;
};

// What the user gave besides the document.
struct PrintOptions {
  std::u16string logoPath;      // "pFoto", as given
  std::u16string contingency;   // empty for a normal DAMDFE, else the kind's text
  std::u16string protocol;      // "NUM_PROTOCOLO", as given
};

// The parameters read from the MDF-e and its road-modal part. "Serie" comes
// twice, "nMDF" and "NMDF" both carry nMDF, "tpMDF" carries tpEmis, the
// issuer's fields carry their captions with no blank after the colon, and the
// sheet is always "1 / 1". A missing element reads as empty.
std::vector<ReportParameter> DamdfeParameters(mdfe_unit::IXMLTMDFe& mdfe, rodo_unit::IXMLRodo& rodo,
                                              const PrintOptions& options);

}  // namespace mdfe::damdfe
