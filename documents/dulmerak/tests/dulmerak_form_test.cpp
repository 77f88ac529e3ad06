// Dulmerak headless: the shared suites of the programs, what "1. Novo" makes
// of the choices and the optional items, and "Abrir" of documents written
// elsewhere.
#include "documents/dulmerak/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "editor/template/testsupport/document_cases.h"
#include "editor/template/testsupport/program_suites.h"
#include "testsupport/files.h"
#include "testsupport/peers.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor::dulmerak {
namespace {

namespace fs = std::filesystem;
using namespace editor::testsupport;

ProgramDescription DulmerakProgram() {
  ProgramDescription p = DescribeDocumentEditor<TForm1>("dulmerak", "documents/dulmerak", RodoRoutines);
  p.schema = "mdfeModalRodoviario_v3.00.xsd";
  // What xmllint says of the defaults, error by error: the element and its fault.
  p.defaultsRefusals = {
      "RNTRC': [facet 'pattern'] The value '1234568'",
      "CIOT': [facet 'pattern'] The value '1234567890125'",
      "RNTRC': [facet 'pattern'] The value '123456789'",
      "xNome': [facet 'minLength'] The value has a length of '0'",
      "xNome': [facet 'pattern'] The value ''",
      "CPF': [facet 'pattern'] The value ''",
      "tpRod': [facet 'enumeration'] The value '1'",
      "tpCar': [facet 'enumeration'] The value '2'",
      "RNTRC': [facet 'pattern'] The value '123456679'",
      "tpCar': [facet 'enumeration'] The value '1'",
      "codAgPorto': [facet 'pattern'] The value ''",
  };
  // The owners' CPF only; no empty valePed, infContratante or infPag.
  p.cellsThatMakeItValid = {
      {"ValueListEditor1", u"RNTRC", u"12345678"},  // eight digits
      {"ValueListEditor8", u"CIOT", u"123456789012"},  // twelve
      {"ValueListEditor3", u"RNTRC", u"12345678"},
      {"ValueListEditor4", u"xNome", u"Primeiro Condutor"},  // the driver, empty by default
      {"ValueListEditor4", u"CPF", u"52998224725"},
      {"ValueListEditor2", u"TpRod", u"01"},  // two digits
      {"ValueListEditor2", u"TpCar", u"02"},
      {"ValueListEditor6", u"RNTRC", u"12345678"},
      {"ValueListEditor5", u"TpCar", u"01"},
      {"ValueListEditor9", u"CodAgPorto", u"PORTO1"},  // written as typed, empty by default
  };
  return p;
}

INSTANTIATE_TEST_SUITE_P(Dulmerak, ProgramTest, ::testing::Values(DulmerakProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Dulmerak, DocumentProgramTest, ::testing::Values(DulmerakProgram()), CaseName);
INSTANTIATE_TEST_SUITE_P(Dulmerak, DocumentEditorTest, ::testing::Values(DulmerakProgram()), CaseName);

// Cells typed into the default grids after a first "1. Novo", and what the
// next "1. Novo" writes of them: the saved document holds `written` and not
// `absent`, and the cells `shown` show what they hold afterwards. Of a choice
// only the first alternative holding a typed value is written, its cells as
// typed (a blank or the "0" of "Limpar Campos" is none); the cells of the
// others keep their text, and the log names those that held one. An optional
// item none of whose cells holds a value is not written. Both owners' CPF and
// CNPJ of the defaults: the CNPJ is named each time.
constexpr const char* V5 = "ValueListEditor5";
constexpr const char* V6 = "ValueListEditor6";
constexpr const char* kTractionOwnersCnpj =
    " - O valor digitado em CNPJ (VeicTracao / Prop) não foi gravado: o documento leva só um de CPF e CNPJ.";
constexpr const char* kTrailerOwnersCnpj =
    " - O valor digitado em CNPJ (VeicReboque / Prop) não foi gravado: o documento leva só um de CPF e CNPJ.";

INSTANTIATE_TEST_SUITE_P(
    Dulmerak, NewOfTypedCellsTest,
    ::testing::Combine(::testing::Values(DulmerakProgram()), ::testing::Values(
        TypedCellsCase{"OwnerCnpjWithoutCpf",
                       {{"ValueListEditor3", u"CPF", u""}, {"ValueListEditor3", u"CNPJ", u"45678912000155"}},
                       "<prop><CNPJ>45678912000155</CNPJ><RNTRC>"},
        TypedCellsCase{"ForeignPayeeAsTypedBeforeNothing", {{"ValueListEditor12", u"IdEstrangeiro", u" PASS 1 "}},
                       "<infPag><xNome/><idEstrangeiro> PASS 1 </idEstrangeiro><Comp><tpComp/>"},
        TypedCellsCase{"PaymentInstitutionWhenNoBank",
                       {{"ValueListEditor15", u"CNPJIPEF", u"12345678000195"}, {"ValueListEditor12", u"VContrato", u"10.00"}},
                       "<infBanc><CNPJIPEF>12345678000195</CNPJIPEF></infBanc>"},
        TypedCellsCase{"BankBeforePaymentInstitution",
                       {{"ValueListEditor15", u"CodAgencia", u"1234"}, {"ValueListEditor15", u"CNPJIPEF", u"12345678000195"}},
                       "<infBanc><codBanco/><codAgencia>1234</codAgencia></infBanc>", nullptr,
                       {{"ValueListEditor15", u"CNPJIPEF", u"12345678000195"}},
                       std::vector<std::string>{
                           " - O valor digitado em CNPJIPEF (InfBanc) não foi gravado: o documento leva só um de "
                           "CodBanco/CodAgencia e CNPJIPEF.",
                           kTractionOwnersCnpj, kTrailerOwnersCnpj}},
        // No party typed: the first alternative, the CPF, as typed.
        TypedCellsCase{"AnInstalmentAloneMakesThePayment", {{"ValueListEditor14", u"NParcela", u"001"}},
                       "<infPag><xNome/><CPF/><Comp><tpComp/><vComp/><xComp/></Comp><vContrato/>"
                       "<indPag/><infPrazo><nParcela>001</nParcela><dVenc/><vParcela/></infPrazo></infPag>"},
        // A blank or the "0" of "Limpar Campos" in the first alternative is no value typed.
        TypedCellsCase{"CiotCnpjAfterABlankCpf",
                       {{"ValueListEditor8", u"CPF", u" "}, {"ValueListEditor8", u"CNPJ", u"12345678000195"}},
                       "<infCIOT><CIOT>1234567890125</CIOT><CNPJ>12345678000195</CNPJ></infCIOT>", nullptr,
                       {{"ValueListEditor8", u"CPF", u" "}}, std::vector<std::string>{kTractionOwnersCnpj, kTrailerOwnersCnpj}},
        TypedCellsCase{"CiotCnpjAfterAZeroCpf",
                       {{"ValueListEditor8", u"CPF", u"0"}, {"ValueListEditor8", u"CNPJ", u"12345678000195"}},
                       "<infCIOT><CIOT>1234567890125</CIOT><CNPJ>12345678000195</CNPJ></infCIOT>", nullptr,
                       {{"ValueListEditor8", u"CPF", u"0"}}, std::vector<std::string>{kTractionOwnersCnpj, kTrailerOwnersCnpj}},
        TypedCellsCase{"CiotCnpjAfterAnEmptyCpf",
                       {{"ValueListEditor8", u"CPF", u""}, {"ValueListEditor8", u"CNPJ", u"12345678000195"}},
                       "<infCIOT><CIOT>1234567890125</CIOT><CNPJ>12345678000195</CNPJ></infCIOT>", nullptr,
                       {{"ValueListEditor8", u"CPF", u""}}, std::vector<std::string>{kTractionOwnersCnpj, kTrailerOwnersCnpj}},
        // Both typed: the CPF, and the CNPJ named.
        TypedCellsCase{"CiotBothTyped", {{"ValueListEditor8", u"CNPJ", u"12345678000195"}},
                       "<infCIOT><CIOT>1234567890125</CIOT><CPF>52998224725</CPF></infCIOT>", "<CNPJ>12345678000195",
                       {{"ValueListEditor8", u"CNPJ", u"12345678000195"}},
                       std::vector<std::string>{
                           " - O valor digitado em CNPJ (InfCIOT) não foi gravado: o documento leva só um de CPF e CNPJ.",
                           kTractionOwnersCnpj, kTrailerOwnersCnpj}},
        TypedCellsCase{"AnEmptiedTrailerIsNotWritten",
                       {{V5, u"CInt", u""}, {V5, u"Placa", u""}, {V5, u"RENAVAM", u""}, {V5, u"Tara", u""},
                  {V5, u"CapKG", u""}, {V5, u"CapM3", u""}, {V5, u"TpCar", u""}, {V5, u"UF", u""},
                  {V6, u"CPF", u""}, {V6, u"CNPJ", u""}, {V6, u"RNTRC", u""}, {V6, u"XNome", u""},
                  {V6, u"IE", u""}, {V6, u"UF", u""}, {V6, u"TpProp", u""}},
                       "</veicTracao><codAgPorto/>", "veicReboque"})),
    TypedCellsCaseName);

// "Abrir" into cleared grids of documents written elsewhere or missing a
// part the table names: the cells they fill, the document kept as it was
// (document_cases.h).

constexpr const char16_t* E = u"";  // a row made empty

INSTANTIATE_TEST_SUITE_P(
    Dulmerak, OpenCaseTest,
    ::testing::Combine(::testing::Values(DulmerakProgram()), ::testing::Values(
        OpenCase{"WrittenElsewhereShowsTheFirstItems", "foreign.xml", nullptr,
                 {{"ValueListEditor1", u"RNTRC", u"12345678"},
                  {"ValueListEditor8", u"CIOT", u"123456789012"},
                  {"ValueListEditor8", u"CNPJ", E},
                  {"ValueListEditor7", u"CNPJForm", u"45678912000155"},
                  {"ValueListEditor7", u"CPFPg", E},
                  {"ValueListEditor11", u"CNPJ", u"13579246000101"},
                  {"ValueListEditor12", u"XNome", u"Pagador Exemplo"},
                  {"ValueListEditor13", u"TpComp", u"01"},
                  {"ValueListEditor12", u"VContrato", u"600.00"},
                  {"ValueListEditor14", u"DVenc", u"2024-04-05"},
                  {"ValueListEditor15", u"CNPJIPEF", E},
                  {"ValueListEditor2", u"Placa", u"ABC1D23"},
                  {"ValueListEditor3", u"CPF", E},
                  {"ValueListEditor3", u"IE", u"ISENTO"},
                  {"ValueListEditor4", u"xNome", u"Primeiro Condutor"},
                  {"ValueListEditor2", u"TpRod", u"03"},
                  {"ValueListEditor2", u"TpCar", u"02"},
                  {"ValueListEditor2", u"UF", u"PR"},
                  {V5, u"Placa", u"DEF5G67"},
                  {V5, u"RENAVAM", E},
                  {V5, u"UF", u"SC"},
                  {V6, u"XNome", E},
                  {"ValueListEditor9", u"CodAgPorto", u"PORTO1"},
                  {"ValueListEditor10", u"NLacre", u"L-100"}},
                 false,
                 // "1. Novo" after it keeps the first items: the log names what goes.
                 std::vector<std::string>{
                     " - Do arquivo aberto, o documento gerado não traz: infANTT/infCIOT (1 de 2 itens), "
                     "infANTT/infCIOT/CNPJ, infANTT/valePed/disp (1 de 2 itens), infANTT/valePed/disp/CPFPg, "
                     "infANTT/infContratante/xNome e mais 7."}},
        OpenCase{"WithoutInfCIOT", nullptr,
                 "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infANTT><RNTRC>12345678</RNTRC>"
                 "</infANTT></rodo>",
                 {{"ValueListEditor1", u"RNTRC", u"12345678"},
                  {"ValueListEditor8", u"CIOT", E},
                  {"ValueListEditor8", u"CPF", E},
                  {"ValueListEditor8", u"CNPJ", E}}},
        OpenCase{"WithoutInfPag", nullptr,
                 "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infANTT><RNTRC>12345678</RNTRC>"
                 "<infCIOT><CIOT>123456789012</CIOT></infCIOT></infANTT><codAgPorto>P</codAgPorto></rodo>",
                 {{"ValueListEditor8", u"CIOT", u"123456789012"},
                  {"ValueListEditor12", u"XNome", E},
                  {"ValueListEditor12", u"CPF", E},
                  {"ValueListEditor12", u"CNPJ", E},
                  {"ValueListEditor12", u"IdEstrangeiro", E},
                  {"ValueListEditor12", u"VContrato", E},
                  {"ValueListEditor12", u"IndPag", E},
                  {"ValueListEditor13", u"TpComp", E},
                  {"ValueListEditor13", u"VComp", E},
                  {"ValueListEditor13", u"XComp", E},
                  {"ValueListEditor14", u"NParcela", E},
                  {"ValueListEditor14", u"DVenc", E},
                  {"ValueListEditor14", u"VParcela", E},
                  {"ValueListEditor15", u"CodBanco", E},
                  {"ValueListEditor15", u"CodAgencia", E},
                  {"ValueListEditor15", u"CNPJIPEF", E},
                  {"ValueListEditor9", u"CodAgPorto", u"P"}}})),
    OpenCaseName);

}  // namespace
}  // namespace mdfe::editor::dulmerak
