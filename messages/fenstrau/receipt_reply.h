// The receipt query's response as the program meets it: a file holding the
// bare retConsReciMDFe, or the reply file of the transmission library's
// receipt query, whose result is the operation's wrapper
// mdfeRetRecepcaoResult with the retConsReciMDFe inside.
#pragma once

#include <memory>
#include <string>

#include "model/retConsReciMDFe_v300/retConsReciMDFe_v300.h"

namespace mdfe::editor::fenstrau {

// The name of the transmission library's result element for the receipt query.
inline constexpr char16_t kReceiptResultWrapper[] = u"mdfeRetRecepcaoResult";

// The retConsReciMDFe of the file, bound to its class; taken out of the
// wrapper in memory when the file holds one (the file is only read). Raises
// "Interface not supported" when there is no retConsReciMDFe in the MDF-e
// namespace at either place, EDOMParseError when the file is missing or malformed.
std::shared_ptr<retConsReciMDFe_v300::IXMLTRetConsReciMDFe> LoadRetConsReciMDFeReply(const std::u16string& fileName);

}  // namespace mdfe::editor::fenstrau
