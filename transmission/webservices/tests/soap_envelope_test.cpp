// The envelope byte for byte, and the message as it goes into it.
#include <gtest/gtest.h>

#include "transmission/webservices/soap_envelope.h"

namespace mdfe::transmission {
namespace {

// Pins the whole envelope, so any change to its fixed markup, even the blank between attributes,
// fails here; state 31 goes in as "31".
TEST(SoapEnvelope, ExactBytes) {
  const std::u16string envelope = fncMontaEnvelopeSOAP(u"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico",
                                                       u"<consStatServMDFe versao=\"3.00\"/>", 31, u"3.00");
  EXPECT_EQ(envelope,
            u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"
            u"<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            u"xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
            u"<soap12:Header>"
            u"<mdfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico\">"
            u"<cUF>31</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg>"
            u"</soap12:Header><soap12:Body>"
            u"<mdfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico\">"
            u"<consStatServMDFe versao=\"3.00\"/>"
            u"</mdfeDadosMsg></soap12:Body></soap12:Envelope>");
}

TEST(SoapEnvelope, TheMessageAndTheVersionGoInUntouched) {
  // A declaration, a CRLF, a raw ampersand and a trailing blank, none of which
  // fncMontaEnvelopeSOAP alters; MessageForEnvelope would remove the declaration, the CRLF and the
  // trailing blank.
  const std::u16string message = u"<?xml version=\"1.0\"?>\r\n<a>&amp; é</a> ";
  // The version, with its leading blank and bare ampersand, is copied unescaped too.
  const std::u16string envelope = fncMontaEnvelopeSOAP(u"urn:x", message, 5, u" 3.00&");
  EXPECT_NE(envelope.find(u"<mdfeDadosMsg xmlns=\"urn:x\">" + message + u"</mdfeDadosMsg>"), std::u16string::npos);
  EXPECT_NE(envelope.find(u"<cUF>5</cUF><versaoDados> 3.00&</versaoDados>"), std::u16string::npos);
}

TEST(SoapEnvelope, MessageForEnvelopeDropsTheMarkDeclarationAndBlanks) {
  // "<?xml-stylesheet" stays because the character after "<?xml" is '-', not a blank. A
  // declaration without "?>" stays whole, and a mark alone leaves the empty string. In the
  // single-quoted case the mark goes first, then the blanks, then the declaration and the blanks
  // after it.
  const struct {
    const char* given;
    const char* kept;
  } cases[] = {
      {"<enviMDFe/>", "<enviMDFe/>"},
      {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><MDFe/>\r\n", "<MDFe/>"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<enviMDFe>\r\n<MDFe/>\r\n</enviMDFe>\r\n",
       "<enviMDFe>\r\n<MDFe/>\r\n</enviMDFe>"},
      {" \t\r\n<a> x </a> \r\n", "<a> x </a>"},
      {"\xEF\xBB\xBF  <?xml version='1.0'?>  <a/>", "<a/>"},
      {"<?xml-stylesheet href=\"a\"?><a/>", "<?xml-stylesheet href=\"a\"?><a/>"},
      {"<?xml version=\"1.0\"", "<?xml version=\"1.0\""},  // no end: left for the server to judge
      {"", ""},
      {"\xEF\xBB\xBF", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MessageForEnvelope(c.given), c.kept) << c.given;
}

}  // namespace
}  // namespace mdfe::transmission
