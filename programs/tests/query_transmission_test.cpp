// The four query programs whose requests a Pondaviz export sends: the
// request "1. Novo" builds and "2. Salvar" writes goes through that file
// export to the loopback authorizer (reached as a host reaches it, through
// "proxy_config.res", the trust folder and "DefCertificado.res"), which
// answers the response sample of the program's own tests; the reply file the
// export writes then opens in the program's response page exactly as that
// sample does.
#include "pondaviz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "call_fixture.h"
#include "editor/template/testsupport/grids_text.h"
#include "editor/template/testsupport/program_suites.h"
#include "messages/fenstrau/tform1.h"
#include "messages/mubrecht/tform1.h"
#include "messages/pruvinel/tform1.h"
#include "messages/quatremb/tform1.h"
#include "platform/dialogs/dialog_selection.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"

namespace mdfe::editor::programs {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;
using mdfe::testsupport::ReadFile;
using transmission::Service;
using transmission::testsupport::LoopbackAuthorizer;
using FileExport = int32_t (*)(const char*, const char*, int32_t, int32_t, const char*, int32_t, int32_t);

struct RoundTrip {
  const char* name;
  ProgramDescription program;
  FileExport send;
  Service service;
  fs::path answered;  // the response sample the authorizer answers with
  const char* result;  // the element the reply file holds
  std::string golden;  // its tests/data file of the response page after that sample
};

void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.name; }

std::vector<RoundTrip> RoundTrips() {
  return {
    {"Fenstrau", DescribeSingleDocumentProgram<fenstrau::TForm1>("fenstrau", "messages/fenstrau"),
     fncMDFeRetRecepcaoPath, Service::MDFeRetRecepcao, BindingSample("retConsReciMDFe_v300", "retConsReciMDFe.xml"),
     "mdfeRetRecepcaoResult", "abrir-retConsReciMDFe.txt"},
    {"Mubrecht", DescribeSingleDocumentProgram<mubrecht::TForm1>("mubrecht", "messages/mubrecht"),
     fncMDFeConsultaPath, Service::MDFeConsulta, BindingSample("retConsSitMDFe_v300", "retConsSitMDFe.xml"),
     "retConsSitMDFe", "abrir-retConsSitMDFe.txt"},
    {"Pruvinel", DescribeSingleDocumentProgram<pruvinel::TForm1>("pruvinel", "messages/pruvinel"),
     fncMDFeStatusServicoPath, Service::MDFeStatusServico,
     BindingSample("retConsStatServMDFe_v300", "retConsStatServMDFe.xml"), "retConsStatServMDFe",
     "abrir-retConsStatServMDFe.txt"},
    {"Quatremb", DescribeSingleDocumentProgram<quatremb::TForm1>("quatremb", "messages/quatremb"),
     fncMDFeConsNaoEncPath, Service::MDFeConsNaoEnc, BindingSample("retConsMDFeNaoEnc_v300", "retConsMDFeNaoEnc.xml"),
     "retConsMDFeNaoEnc", "abrir-retConsMDFeNaoEnc.txt"},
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
  const std::string answer = WithoutDeclaration(ReadFile(trip.answered));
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

  ProgramFormFixture f(trip.program);
  f.New();
  const std::string request = f.Save("pedido.xml");
  ASSERT_NE(request, "");
  const fs::path in = f.At("pedido.xml"), out = f.At("resposta.xml");
  ASSERT_EQ(trip.send(in.c_str(), out.c_str(), 35, 2, "3.00", 0, 0), PONDAVIZ_FILE_WRITTEN) << ReadFile(out);

  const auto requests = authorizer.Server().Received();
  ASSERT_EQ(requests.size(), 1u);
  const auto& received = requests[0];
  EXPECT_EQ(transmission::testsupport::ServiceOf(received), trip.service);
  EXPECT_NE(received.body.find(WithoutDeclaration(request)), std::string::npos) << received.body;

  // The receipt query's reply keeps the operation's wrapper around the response.
  const std::string reply = ReadFile(out);
  EXPECT_EQ(reply.rfind("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><" + std::string(trip.result), 0), 0u)
      << reply;

  // The response page's "Abrir" of the reply file.
  f.Clear();
  f.OpenResponse(out);
  EXPECT_EQ(f.LastLog(), f.Lines().loaded);
  EXPECT_EQ(GridsText(f.Form(), GridsOfPage(f.Form(), 2)), ReadFile(f.Golden(trip.golden)));
}

INSTANTIATE_TEST_SUITE_P(Programs, QueryTransmissionTest, ::testing::ValuesIn(RoundTrips()),
                         [](const ::testing::TestParamInfo<RoundTrip>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace mdfe::editor::programs
