// The fields the DAMDFE derives: the grouped access key, the contingency
// data, and the issuer's block with its captions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "damdfe/prindova/damdfe_fields.h"
#include "damdfe/prindova/damdfe_parameters.h"
#include "damdfe/prindova/road_modal_part.h"
#include "damdfe/prindova/tests/prindova_test_support.h"

namespace mdfe::damdfe {
namespace {

// Exactly 44 characters, so grouping gives eleven groups and 54 characters.
const std::u16string kKey = u"35251211222333000181580010000001231123456780";

TEST(DamdfeFields, TheAccessKeyGroupsInFoursFromItsId) {
  struct Case {
    const char* name;
    std::u16string id, key, grouped;
  };
  // Short keys still get all ten blanks: positions past the end append, so "12345678" ends with
  // one blank at position 5 and nine trailing, and an empty key becomes ten blanks.
  const std::vector<Case> cases = {
      {"44 digits", u"MDFe" + kKey, kKey, u"3525 1211 2223 3300 0181 5800 1000 0001 2311 2345 6780"},
      {"43 digits", u"MDFe" + kKey.substr(0, 43), kKey.substr(0, 43),
       u"3525 1211 2223 3300 0181 5800 1000 0001 2311 2345 678"},
      {"no Id", u"", u"", u"          "},
      {"only the prefix", u"MDFe", u"", u"          "},
      {"shorter than the prefix", u"MDF", u"", u"          "},
      {"eight digits", u"MDFe12345678", u"12345678", u"1234 5678         "},
  };
  for (const Case& c : cases) {
    const std::u16string key = AccessKeyOf(c.id);
    EXPECT_EQ(key, c.key) << c.name;
    EXPECT_EQ(GroupedAccessKey(key), c.grouped) << c.name;
  }
  EXPECT_EQ(GroupedAccessKey(kKey).size(), 54u);
}

TEST(DamdfeFields, TheContingencyDataAndItsGroups) {
  struct Case {
    const char* name;
    std::u16string cUF, tpEmis, dhEmi, data, grouped;
  };
  // The date part is dhEmi's last two characters, "00" from "-03:00" and "30" from "-02:30"; for
  // "351DV" seven appends come first, then position 5 falls between D and V.
  const std::vector<Case> cases = {
      {"the usual seven characters", u"35", u"1", u"2025-12-15T10:30:00-03:00", u"35100DV", u"3510 0DV       "},
      {"another state and kind", u"41", u"2", u"2025-01-02T08:00:00-02:30", u"41230DV", u"4123 0DV       "},
      {"a one-character date", u"35", u"1", u"7", u"3517DV", u"3517 DV       "},
      {"no date", u"35", u"1", u"", u"351DV", u"351D V       "},
      {"nothing", u"", u"", u"", u"DV", u"DV        "},
  };
  for (const Case& c : cases) {
    const std::u16string data = ContingencyData(c.cUF, c.tpEmis, c.dhEmi);
    EXPECT_EQ(data, c.data) << c.name;
    EXPECT_EQ(GroupedContingencyData(data), c.grouped) << c.name;
  }
  // Seven characters plus the eight blanks of the contingency grouping.
  EXPECT_EQ(GroupedContingencyData(u"35100DV").size(), 15u);
  // Grouping is for up to 36 characters: nine groups of four.
  EXPECT_EQ(GroupedContingencyData(u"123456789012345678901234567890123456"),
            u"1234 5678 9012 3456 7890 1234 5678 9012 3456");
}

TEST(DamdfeFields, InsertBlanksCountsEachPositionInTheTextAsItStandsThen) {
  // Order matters: {5,3} inserts at 5 ("abcd ef") then at 3, but {3,5} inserts at 3 first, which
  // moves the later position 5 one character left.
  EXPECT_EQ(InsertBlanks(u"abcdef", {5, 3}), u"ab cd ef");
  EXPECT_EQ(InsertBlanks(u"abcdef", {3, 5}), u"ab c def");
  EXPECT_EQ(InsertBlanks(u"abc", {9}), u"abc ");
  EXPECT_EQ(InsertBlanks(u"abc", {1}), u" abc");
  // A position one past the last character equals the size and appends.
  EXPECT_EQ(InsertBlanks(u"abc", {4}), u"abc ");
}

// --- Parameters read from a document --------------------------------------

class DamdfeParametersTest : public ::testing::Test {
protected:
  // Only the document text and the contingency vary; logo path and protocol are fixed so the other
  // entries stay comparable.
  std::vector<ReportParameter> Of(const std::string& text, const std::u16string& contingency = u"") {
    const auto mdfe = mdfe_unit::LoadMDFeDocument(host_.Document("mdfe.xml", text));
    const auto rodo = RoadModalPart(*mdfe);
    return DamdfeParameters(*mdfe, *rodo, {u"/logo.bmp", contingency, u"135250000012345"});
  }
  // Returns the first entry of that name, so "Serie" gives its first copy; a missing name fails
  // the test and gives empty.
  static std::u16string Value(const std::vector<ReportParameter>& params, const std::u16string& name) {
    for (const ReportParameter& p : params)
      if (p.name == name) return p.value;
    ADD_FAILURE() << "no parameter";
    return u"";
  }
  testsupport::PrintHost host_;
};

TEST_F(DamdfeParametersTest, TheIssuerBlockKeepsItsCaptionsWhenTheElementsAreEmpty) {
  const std::string emptyIssuer =
      "<emit><CNPJ/><IE></IE><xNome/><enderEmit><xLgr/><nro/><xCpl/><xBairro/><xMun/><CEP/><UF/></enderEmit></emit>";
  const std::string sample = testsupport::SampleMDFe();
  // The 7 added to `to` is the length of "</emit>", so the whole element is cut out.
  const std::size_t from = sample.find("<emit>"), to = sample.find("</emit>") + 7;
  const std::vector<ReportParameter> params = Of(sample.substr(0, from) + emptyIssuer + sample.substr(to));
  // Checks that a missing emit element yields the same bare captions as empty child elements.
  const std::vector<ReportParameter> noIssuer =
      Of(sample.substr(0, from) + sample.substr(to));  // no emit at all
  struct Case {
    std::u16string name, value;
  };
  const std::vector<Case> cases = {{u"Nome", u"Nome:"}, {u"End", u"End:"},   {u"Compl", u"Compl:"},
                                   {u"Bairro", u"Bairro:"}, {u"Nro", u"Nro:"}, {u"Mun", u"Mun:"},
                                   {u"UF", u"UF:"},     {u"CEP", u"CEP:"},   {u"CNPJ", u"CNPJ:"},
                                   {u"IE", u"IE:"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Value(params, c.name), c.value) << sv::U16ToUtf8(c.name);
    EXPECT_EQ(Value(noIssuer, c.name), c.value) << sv::U16ToUtf8(c.name);
  }
}

TEST_F(DamdfeParametersTest, TheCaptionsJoinTheirValuesWithoutABlank) {
  const std::vector<ReportParameter> params = Of(testsupport::SampleMDFe());
  EXPECT_EQ(Value(params, u"Nome"), u"Nome:TRANSPORTES EXEMPLO LTDA");
  EXPECT_EQ(Value(params, u"Mun"), u"Mun:São Paulo");
  EXPECT_EQ(Value(params, u"Compl"), u"Compl:");  // the sample has no xCpl
}

TEST_F(DamdfeParametersTest, ANormalDamdfeSetsTheThreeContingencyParametersEmpty) {
  const std::vector<ReportParameter> normal = Of(testsupport::SampleMDFe());
  const std::vector<ReportParameter> contingency = Of(testsupport::SampleMDFe(), u"DAMDFE em Contingência");
  // The list has 32 entries; indices 5 to 7 are "contingencia", "barra_dados_mdfe" and
  // "dados_mdfe".
  ASSERT_EQ(normal.size(), 32u);
  ASSERT_EQ(contingency.size(), 32u);
  for (std::size_t i : {5u, 6u, 7u}) {
    EXPECT_EQ(normal[i].value, u"") << sv::U16ToUtf8(normal[i].name);
  }
  EXPECT_EQ(normal[5].name, u"contingencia");
  EXPECT_EQ(contingency[5].value, u"DAMDFE em Contingência");
  // The sample's header gives the same "35100DV" and grouping that the fields test derives from
  // cUF 35, tpEmis 1 and a date ending "00".
  EXPECT_EQ(contingency[6].value, u"35100DV");
  EXPECT_EQ(contingency[7].value, u"3510 0DV       ");
}

}  // namespace
}  // namespace mdfe::damdfe
