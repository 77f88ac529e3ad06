// The QR-code query URL of an MDF-e (the text of infMDFeSupl/qrCodMDFe).
#pragma once

#include <string>
#include <string_view>

namespace mdfe::model {

// "https://<portal>/mdfe/qrCode?chMDFe=<key>&tpAmb=<tpAmb>" for tpAmb 1 or 2;
// for any other environment number the address part is left out and the text
// begins with "?". An Id longer than 44 characters ("MDFe" + key) gives its
// key: the characters from the fifth on, at most 44; anything shorter is used
// whole. tpAmb goes into the query as given; text that is no number raises
// sv::EConvertError ("'<tpAmb>' is not a valid integer value").
std::u16string fncURLQRCode(std::u16string_view idOrKey, std::u16string_view tpAmb);

}  // namespace mdfe::model
