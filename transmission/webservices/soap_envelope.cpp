/*
 * Builds the SOAP 1.2 envelope as UTF-16 text around a message, and separately strips a message's
 * byte-order mark, XML declaration and surrounding blanks. fncMontaEnvelopeSOAP copies what it
 * gets, so a message that still carries its declaration has to pass through MessageForEnvelope
 * first.
 */
#include "transmission/webservices/soap_envelope.h"

#include <string>

namespace mdfe::transmission {

namespace {

// Ends inside the open xmlns attribute of mdfeCabecMsg; the namespace appended next, then the
// closing quote, complete it.
constexpr std::u16string_view kEnvelopeStart =
    u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    u"<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    u" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
    u" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
    u"<soap12:Header><mdfeCabecMsg xmlns=\"";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::u16string fncMontaEnvelopeSOAP(std::u16string_view namespaceUri, std::u16string_view XML, int iUF,
                                    std::u16string_view versaoDados) {
  const std::string uf = std::to_string(iUF);
  std::u16string envelope;
  envelope.reserve(XML.size() + 2 * namespaceUri.size() + 512);
  envelope += kEnvelopeStart;
  envelope += namespaceUri;
  envelope += u"\"><cUF>";
  // std::to_string yields only ASCII digits and a minus sign, so widening each char to char16_t is
  // exact; 31 becomes "31", unpadded.
  envelope.append(uf.begin(), uf.end());
  envelope += u"</cUF><versaoDados>";
  envelope += versaoDados;
  envelope += u"</versaoDados></mdfeCabecMsg></soap12:Header><soap12:Body><mdfeDadosMsg xmlns=\"";
  envelope += namespaceUri;
  envelope += u"\">";
  envelope += XML;
  envelope += u"</mdfeDadosMsg></soap12:Body></soap12:Envelope>";
  return envelope;
}

std::string_view MessageForEnvelope(std::string_view XML) {
  if (XML.starts_with("\xEF\xBB\xBF")) XML.remove_prefix(3);
  XML = TrimBlanks(XML);
  // "<?xml" then a blank: the declaration, not a processing instruction
  // whose target merely starts with those letters.
  if (XML.size() > 5 && XML.starts_with("<?xml") && IsBlank(XML[5])) {
    const auto end = XML.find("?>");
    // The first "?>" ends the declaration; the blanks after it, such as its CRLF, are trimmed as
    // well.
    if (end != std::string_view::npos) XML = TrimBlanks(XML.substr(end + 2));
  }
  return XML;
}

}  // namespace mdfe::transmission
