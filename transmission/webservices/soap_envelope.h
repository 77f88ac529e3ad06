// The SOAP 1.2 envelope every message travels in: one line, the mdfeCabecMsg
// header with the state and the data version, the message in mdfeDadosMsg.
#pragma once

#include <string>
#include <string_view>

namespace mdfe::transmission {

// Header and body carry `namespaceUri`, the called service's namespace. The
// message goes in verbatim: nothing is escaped, checked or trimmed here.
std::u16string fncMontaEnvelopeSOAP(std::u16string_view namespaceUri, std::u16string_view XML, int iUF,
                                    std::u16string_view versaoDados);

// The message as it goes into the envelope: without a leading byte-order
// mark and XML declaration, and without the blanks (spaces, tabs, line
// breaks) around it. Signed documents and batches start with those, and a
// declaration inside the envelope would make it ill-formed.
std::string_view MessageForEnvelope(std::string_view XML);

}  // namespace mdfe::transmission
