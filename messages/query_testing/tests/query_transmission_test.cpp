// The four query programs whose requests a Pondaviz export sends: the
// request "1. Novo" builds and "2. Salvar" writes goes through that file
// export to the loopback authorizer (reached as a host reaches it, through
// "proxy_config.res", the trust folder and "DefCertificado.res"), which
// answers the response sample of the program's own tests; the reply file the
// export writes then opens in the program's response page exactly as that
// sample does.
#include "pondaviz.h"

#include <gtest/gtest.h>

#include <map>

#include "call_fixture.h"
#include "messages/fenstrau/tform1.h"
#include "messages/mubrecht/tform1.h"
#include "messages/pruvinel/tform1.h"
#include "messages/query_testing/query_program.h"
#include "messages/quatremb/tform1.h"
#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/scripted_dialogs.h"

namespace mdfe::editor::query_testing {
namespace {

using transmission::TService;
using transmission::testsupport::LoopbackAuthorizer;
using FileExport = int32_t (*)(const char*, const char*, int32_t, int32_t, const char*, int32_t, int32_t);

struct RoundTrip {
  const char* name;
  std::unique_ptr<EditorForm> (*make)();
  FileExport send;
  TService service;
  fs::path answered;  // the response sample the authorizer answers with
  const char* result; // the element the reply file holds
  fs::path golden;    // the program's response page after that sample
};

void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.name; }

std::vector<RoundTrip> RoundTrips() {
  return {
    {"Fenstrau", fenstrau::MakeFenstrauForm, fncMDFeRetRecepcaoPath, TService::MDFeRetRecepcao,
     UnitSample("retConsReciMDFe_v300", "retConsReciMDFe.xml"), "mdfeRetRecepcaoResult",
     SourceFile("messages/fenstrau/tests/data/abrir-retConsReciMDFe.txt")},
    {"Mubrecht", mubrecht::MakeMubrechtForm, fncMDFeConsultaPath, TService::MDFeConsulta,
     UnitSample("retConsSitMDFe_v300", "retConsSitMDFe.xml"), "retConsSitMDFe",
     SourceFile("messages/mubrecht/tests/data/abrir-retConsSitMDFe.txt")},
    {"Pruvinel", pruvinel::MakePruvinelForm, fncMDFeStatusServicoPath, TService::MDFeStatusServico,
     UnitSample("retConsStatServMDFe_v300", "retConsStatServMDFe.xml"), "retConsStatServMDFe",
     SourceFile("messages/pruvinel/tests/data/abrir-retConsStatServMDFe.txt")},
    {"Quatremb", quatremb::MakeQuatrembForm, fncMDFeConsNaoEncPath, TService::MDFeConsNaoEnc,
     UnitSample("retConsMDFeNaoEnc_v300", "retConsMDFeNaoEnc.xml"), "retConsMDFeNaoEnc",
     SourceFile("messages/quatremb/tests/data/abrir-retConsMDFeNaoEnc.txt")},
  };
}

// The document of a file without its XML declaration.
std::string WithoutDeclaration(std::string xml) {
  if (xml.rfind("<?xml", 0) == 0) xml.erase(0, xml.find("?>") + 2);
  xml.erase(0, xml.find_first_not_of(" \r\n\t"));
  return xml;
}

class QueryTransmissionTest : public ::testing::TestWithParam<RoundTrip> {
protected:
  std::shared_ptr<platform::ScriptedDialogPort> dialogs_ = std::make_shared<platform::ScriptedDialogPort>();
  platform::ScopedDialogPort scoped_{dialogs_};
};

TEST_P(QueryTransmissionTest, TheRequestGoesOutAndTheReplyFileOpens) {
  const RoundTrip& trip = GetParam();
  const std::string answer = WithoutDeclaration(Bytes(trip.answered));
  LoopbackAuthorizer authorizer(
      [&](const transmission::testsupport::ReceivedRequest& request) {
        loopback::Answer a;
        a.headers = {{"Content-Type", "application/soap+xml; charset=utf-8"}};
        a.body = transmission::testsupport::SoapReply(transmission::testsupport::ServiceOf(request).value_or(trip.service),
                                                      answer);
        return a;
      },
      nullptr, 1);
  authorizer.DefaultRow(platform::testsupport::kRowA);
  authorizer.StartProxy();

  FormFixture f(trip.make);
  f.New();
  const std::string request = f.Save("pedido.xml");
  ASSERT_NE(request, "");
  const fs::path in = f.Home() / "pedido.xml", out = f.Home() / "resposta.xml";
  ASSERT_EQ(trip.send(in.c_str(), out.c_str(), 35, 2, "3.00", 0, 0), PONDAVIZ_FILE_WRITTEN) << Bytes(out);

  const auto requests = authorizer.Server().Received();
  ASSERT_EQ(requests.size(), 1u);
  const auto& received = requests[0];
  EXPECT_EQ(transmission::testsupport::ServiceOf(received), trip.service);
  EXPECT_NE(received.body.find(WithoutDeclaration(request)), std::string::npos) << received.body;

  // The receipt query's reply keeps the operation's wrapper around the response.
  const std::string reply = Bytes(out);
  EXPECT_EQ(reply.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><" + std::string(trip.result), 0), 0u)
      << reply;

  f.Clear();
  f.OpenResponse(out);
  EXPECT_EQ(f.LastLog(), LoadedLine(f.Form()));
  EXPECT_EQ(GridsText(f.Form(), f.ResponseGrids()), Bytes(trip.golden));
}

INSTANTIATE_TEST_SUITE_P(Programs, QueryTransmissionTest, ::testing::ValuesIn(RoundTrips()),
                         [](const ::testing::TestParamInfo<RoundTrip>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mdfe::editor::query_testing
