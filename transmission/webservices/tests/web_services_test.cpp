// The endpoint table: every state and environment, and the refusals.
#include <gtest/gtest.h>

#include <set>

#include "transmission/webservices/web_services.h"

namespace mdfe::transmission {
namespace {

// The 27 state codes; gaps such as 34 serve below as codes that must be refused.
const std::set<int> kStates = {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27,
                               28, 29, 31, 32, 33, 35, 41, 42, 43, 50, 51, 52, 53};

struct Expected {
  TService service;
  const char* namespaceUri;
  const char* soapAction;
  const char* path;
};

// Order matters: RefusalsTestTheEnvironmentFirstAndLeaveTheUrls reads kExpected[2] as the
// MDFeConsulta entry.
const Expected kExpected[] = {
    {TService::MDFeRecepcao, "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcao",
     "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcao/mdfeRecepcaoLote", "/ws/MDFerecepcao/MDFeRecepcao.asmx"},
    {TService::MDFeRetRecepcao, "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRetRecepcao",
     "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRetRecepcao/mdfeRetRecepcao",
     "/ws/MDFeRetRecepcao/MDFeRetRecepcao.asmx"},
    {TService::MDFeConsulta, "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta",
     "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta/mdfeConsultaMDF", "/ws/MDFeConsulta/MDFeConsulta.asmx"},
    {TService::MDFeStatusServico, "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico",
     "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF",
     "/ws/MDFeStatusServico/MDFeStatusServico.asmx"},
    {TService::MDFeRecepcaoEvento, "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento",
     "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento/mdfeRecepcaoEvento",
     "/ws/MDFeRecepcaoEvento/MDFeRecepcaoEvento.asmx"},
    {TService::MDFeConsNaoEnc, "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsNaoEnc",
     "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsNaoEnc/mdfeConsNaoEnc",
     "/ws/MDFeConsNaoEnc/MDFeConsNaoEnc.asmx"},
};

TEST(WebServices, EveryStateAndEnvironmentReachesItsAuthorizer) {
  // iTipo 1 maps to the production host and 2 to the homologation host; every state in kStates
  // gets the same host and the same paths.
  const struct {
    int iTipo;
    const char* host;
  } environments[] = {{1, "https://mdfe.svrs.rs.gov.br"}, {2, "https://mdfe-homologacao.svrs.rs.gov.br"}};
  for (const auto& environment : environments) {
    for (const int iUF : kStates) {
      SCOPED_TRACE(testing::Message() << "iTipo " << environment.iTipo << ", iUF " << iUF);
      TEndpointTable table;
      ASSERT_EQ(fncCarregaWebServices(iUF, environment.iTipo, table), kWebServicesLoaded);
      for (const Expected& e : kExpected) {
        EXPECT_EQ(table[e.service].namespaceUri, e.namespaceUri);
        EXPECT_EQ(table[e.service].soapAction, e.soapAction);
        // The URL is the host followed directly by the service's path, with no separator added.
        EXPECT_EQ(table[e.service].url, std::string(environment.host) + e.path);
      }
    }
  }
}

TEST(WebServices, OnlyThe27StateCodesAreKnown) {
  // The range -5 to 120 takes in zero, negatives, the gaps between known codes and the codes past
  // them.
  for (int iUF = -5; iUF <= 120; ++iUF) EXPECT_EQ(IsStateCode(iUF), kStates.count(iUF) == 1) << iUF;
}

TEST(WebServices, RefusalsTestTheEnvironmentFirstAndLeaveTheUrls) {
  const struct {
    // {99, 3} yields kUnknownEnvironment although 99 is no state either, which is how the test
    // shows that the environment is checked first.
    int iUF, iTipo, result;
  } cases[] = {{35, 0, kUnknownEnvironment}, {35, 3, kUnknownEnvironment}, {99, 3, kUnknownEnvironment},
               {34, 1, kUnknownState},       {34, 2, kUnknownState},       {0, 1, kUnknownState},
               {53, 1, kWebServicesLoaded},  {11, 2, kWebServicesLoaded}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "iUF " << c.iUF << ", iTipo " << c.iTipo);
    TEndpointTable table;
    // A table already loaded for state 35 and environment 2 shows whether a refused load leaves
    // its URLs in place; fresh shows what a refused load writes into an empty table.
    ASSERT_EQ(fncCarregaWebServices(35, 2, table), kWebServicesLoaded);
    const std::string before = table[TService::MDFeConsulta].url;
    TEndpointTable fresh;
    EXPECT_EQ(fncCarregaWebServices(c.iUF, c.iTipo, fresh), c.result);
    EXPECT_EQ(fncCarregaWebServices(c.iUF, c.iTipo, table), c.result);
    // Namespaces and actions are always there; the URLs only on success.
    EXPECT_EQ(fresh[TService::MDFeConsulta].soapAction, kExpected[2].soapAction);
    if (c.result != kWebServicesLoaded) {
      EXPECT_EQ(fresh[TService::MDFeConsulta].url, "");
      EXPECT_EQ(table[TService::MDFeConsulta].url, before);
    }
  }
}

TEST(WebServices, TheHostsAreSettingsOfTheCore) {
  TEndpointTable table;
  ASSERT_EQ(fncCarregaWebServices(43, 2, table, {"producao.test", "homologacao.test:8443"}), kWebServicesLoaded);
  EXPECT_EQ(table[TService::MDFeConsNaoEnc].url, "https://homologacao.test:8443/ws/MDFeConsNaoEnc/MDFeConsNaoEnc.asmx");
}

}  // namespace
}  // namespace mdfe::transmission
