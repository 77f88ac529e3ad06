// The processed-document binding: the root and the protocol it adds to the
// MDF-e tree, and the three classes of that tree it binds otherwise.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "model/procMDFe_v300/procMDFe_v300.h"
#include "model/xmlfw/tests/test_files.h"
#include "model/xmlfw/xml_errors.h"

namespace {

using namespace mdfe::test;
using namespace mdfe::xmlfw;
using namespace procMDFe_v300;

// kReturns holds only when a getter's declared result is exactly a shared_ptr to the named
// interface. The static_asserts below therefore stop compiling if a changed member starts handing
// back another wrapper type.
template <class Result, class Interface>
constexpr bool kReturns = std::is_same_v<Result, std::shared_ptr<Interface>>;

// The changed members (the sample walk follows what the interfaces offer)...
static_assert(kReturns<decltype(std::declval<IXMLInfMDFe&>().Get_AutXML()), IXMLAutXML>);
// In this unit infEntregaParcial is reached as a list interface, not as a single child.
static_assert(kReturns<decltype(std::declval<IXMLInfCTe&>().Get_InfEntregaParcial()), IXMLInfEntregaParcialList>);
static_assert(kReturns<decltype(std::declval<IXMLSeg&>().Get_NAver()), IXMLNAverList>);
// WritesNAverAsText is satisfied only by a Seg that accepts Set_NAver with a plain string.
template <class Seg>
concept WritesNAverAsText = requires(Seg& seg) { seg.Set_NAver(std::u16string()); };
// IXMLSeg must fail WritesNAverAsText, so nAver can be written only through its string list.
static_assert(!WritesNAverAsText<IXMLSeg>);
// ... and the rest of the MDF-e tree as the MDF-e unit has it.
static_assert(requires(IXMLTMDFe& mdfe, IXMLInfMDFe& inf, IXMLIde& ide, IXMLEmit& emit) {
  mdfe.Get_InfMDFeSupl();
  inf.Get_ProdPred();
  inf.Get_InfRespTec();
  ide.Get_IndCarregaPosterior();
  emit.Get_CPF();
});
static_assert(kReturns<decltype(std::declval<IXMLMdfeProc&>().Get_MDFe()), IXMLTMDFe>);
static_assert(kReturns<decltype(std::declval<IXMLTProtMDFe&>().Get_Signature()), IXMLSignatureType>);

// kRoot has no XML declaration, so it matches files written by LoadText and the way they save
// back. kStart adds the declaration that a new document writes.
const std::string kRoot = "<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\">";
const std::string kStart = "<?xml version=\"1.0\"?>" + kRoot;

// The whole owning document is saved, not just the node, so every expectation compares complete
// file bytes.
std::string Saved(const std::shared_ptr<IXMLNode>& node) { return node->OwnerDocument()->SaveToBytes(); }

std::shared_ptr<IXMLMdfeProc> LoadFixture() {
  return LoadMdfeProcDocument(
      sv::Utf8ToU16(SourceFile("model/procMDFe_v300/tests/data/mdfeProc-written-elsewhere.xml").string()));
}

// LoadText wraps the body in the namespaced root and overwrites in.xml on each call, so one folder
// can serve several loads.
std::shared_ptr<IXMLMdfeProc> LoadText(const TempFolder& folder, const std::string& body) {
  WriteFile(folder.File("in.xml"), kRoot + body + "</mdfeProc>");
  return LoadMdfeProcDocument(folder.WideFile("in.xml"));
}

// Each Get_Item(0) throws EListError on an empty list. The loaded document must therefore hold at
// least one infMunDescarga with at least one infCTe.
std::shared_ptr<IXMLInfCTe> FirstCTe(const std::shared_ptr<IXMLMdfeProc>& proc) {
  return proc->Get_MDFe()->Get_InfMDFe()->Get_InfDoc()->Get_InfMunDescarga()->Get_Item(0)->Get_InfCTe()->Get_Item(0);
}

TEST(MdfeProcBinding, NewDocumentIsAnEmptyMdfeProc) {
  auto proc = NewMdfeProcDocument();
  // A fresh document saves as the declaration plus a self-closing root that carries only the
  // namespace.
  EXPECT_EQ(Saved(proc), "<?xml version=\"1.0\"?><mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>");
  // The interface handed back is backed by the concrete TXMLMdfeProc that the Create call built.
  EXPECT_NE(std::dynamic_pointer_cast<TXMLMdfeProc>(proc), nullptr);
}

TEST(MdfeProcBinding, RootAndProtocolThroughNew) {
  auto proc = NewMdfeProcDocument();
  proc->Set_Versao(u"3.00");
  proc->Set_IpTransmissor(u"10.0.0.1");
  proc->Get_MDFe()->Get_InfMDFe()->Set_Versao(u"3.00");
  auto prot = proc->Get_ProtMDFe();
  prot->Set_Versao(u"3.00");
  prot->Get_InfProt()->Set_Id(u"ID1");
  prot->Get_InfProt()->Set_CStat(u"100");
  prot->Get_InfFisco()->Set_CMsg(u"001");
  prot->Get_Signature()->Set_Id(u"S1");
  // Only fields that were set appear in the output. For example, infProt holds just its Id and
  // cStat, and the other eight infProt fields write nothing.
  EXPECT_EQ(Saved(proc),
            "<?xml version=\"1.0\"?><mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\" "
            "ipTransmissor=\"10.0.0.1\"><MDFe><infMDFe versao=\"3.00\"/></MDFe><protMDFe versao=\"3.00\">"
            "<infProt Id=\"ID1\"><cStat>100</cStat></infProt><infFisco><cMsg>001</cMsg></infFisco>"
            "<Signature Id=\"S1\"/></protMDFe></mdfeProc>");
}

TEST(MdfeProcBinding, AutXMLIsOneChild) {
  auto proc = NewMdfeProcDocument();
  auto inf = proc->Get_MDFe()->Get_InfMDFe();
  // Both calls reach the same single autXML, so CNPJ and CPF end up in one element.
  inf->Get_AutXML()->Set_CNPJ(u"11111111000191");
  inf->Get_AutXML()->Set_CPF(u"22222222222");
  EXPECT_EQ(Saved(proc), kStart + "<MDFe><infMDFe><autXML><CNPJ>11111111000191</CNPJ><CPF>22222222222</CPF>"
                                  "</autXML></infMDFe></MDFe></mdfeProc>");

  // Of two in a file, the first is read and written.
  TempFolder folder;
  // The file has two autXML elements. The binding sees only the first one, and the second survives
  // saving untouched.
  auto loaded = LoadText(folder, "<MDFe><infMDFe><autXML><CNPJ>1</CNPJ></autXML><autXML><CPF>2</CPF></autXML>"
                                 "</infMDFe></MDFe>");
  auto first = loaded->Get_MDFe()->Get_InfMDFe()->Get_AutXML();
  EXPECT_EQ(first->Get_CNPJ(), u"1");
  // CPF is empty because that value belongs to the second autXML, which the binding does not read.
  EXPECT_EQ(first->Get_CPF(), u"");
  first->Set_CNPJ(u"9");
  // No declaration is expected because the loaded file had none.
  EXPECT_EQ(Saved(loaded), kRoot + "<MDFe><infMDFe><autXML><CNPJ>9</CNPJ></autXML><autXML><CPF>2</CPF></autXML>"
                                   "</infMDFe></MDFe></mdfeProc>");
}

TEST(MdfeProcBinding, InfEntregaParcialIsAList) {
  auto proc = NewMdfeProcDocument();
  // Add on each list appends a new element and returns its wrapper, so one chain builds the path
  // down to a fresh infCTe.
  auto cte = proc->Get_MDFe()->Get_InfMDFe()->Get_InfDoc()->Get_InfMunDescarga()->Add()->Get_InfCTe()->Add();
  auto partials = cte->Get_InfEntregaParcial();
  EXPECT_EQ(partials->Count(), 0);
  // ErrorOf captures the message of the thrown EListError; the message names the index that was
  // asked for.
  EXPECT_EQ(ErrorOf<EListError>([&] { partials->Get_Item(0); }), "List index out of bounds (0)");
  const std::string empty = kStart + "<MDFe><infMDFe><infDoc><infMunDescarga><infCTe/></infMunDescarga></infDoc>"
                                     "</infMDFe></MDFe></mdfeProc>";
  // Asking for the list did not add any infEntregaParcial, so infCTe still saves as an empty
  // element.
  EXPECT_EQ(Saved(proc), empty);
  auto partial = partials->Add();
  // Get_Item hands back the same object that Add returned, because shared_ptr equality compares
  // the pointers.
  EXPECT_EQ(partials->Get_Item(0), partial);
  partial->Set_QtdTotal(u"10");
  partials->Add()->Set_QtdTotal(u"20");
  EXPECT_EQ(partials->Get_Item(1)->Get_QtdTotal(), u"20");

  TempFolder folder;
  // The quantities are written with four decimals so that the test can show they come back as the
  // exact strings in the file, with no numeric reformatting.
  auto loaded = LoadText(folder,
                         "<MDFe><infMDFe><infDoc><infMunDescarga><infCTe><chCTe>1</chCTe>"
                         "<infEntregaParcial><qtdTotal>10.0000</qtdTotal><qtdParcial>4.0000</qtdParcial></infEntregaParcial>"
                         "<infEntregaParcial><qtdTotal>8.0000</qtdTotal><qtdParcial>2.0000</qtdParcial></infEntregaParcial>"
                         "</infCTe></infMunDescarga></infDoc></infMDFe></MDFe>");
  auto read = FirstCTe(loaded)->Get_InfEntregaParcial();
  ASSERT_EQ(read->Count(), 2);
  EXPECT_EQ(read->Get_Item(0)->Get_QtdTotal(), u"10.0000");
  EXPECT_EQ(read->Get_Item(0)->Get_QtdParcial(), u"4.0000");
  EXPECT_EQ(read->Get_Item(1)->Get_QtdTotal(), u"8.0000");
  EXPECT_EQ(read->Get_Item(1)->Get_QtdParcial(), u"2.0000");
  // With two items, index 2 is the first out of range, and the message reports that index.
  EXPECT_EQ(ErrorOf<EListError>([&] { read->Get_Item(2); }), "List index out of bounds (2)");
}

TEST(MdfeProcBinding, NAverIsOnlyAStringList) {
  auto proc = LoadFixture();
  // The fixture's first seg holds three nAver elements, read back in document order.
  auto numbers = proc->Get_MDFe()->Get_InfMDFe()->Get_Seg()->Get_Item(0)->Get_NAver();
  ASSERT_EQ(numbers->Count(), 3);
  EXPECT_EQ(numbers->Get_Item(0), u"PRIMEIRA");
  EXPECT_EQ(numbers->Get_Item(1), u"SEGUNDA");
  EXPECT_EQ(numbers->Get_Item(2), u"TERCEIRA");
  EXPECT_EQ(ErrorOf<EListError>([&] { numbers->Get_Item(3); }), "List index out of bounds (3)");

  auto built = NewMdfeProcDocument();
  auto seg = built->Get_MDFe()->Get_InfMDFe()->Get_Seg()->Add();
  seg->Set_NApol(u"P1");
  // On a string list, Add returns the new node itself (hence Text() below), while Get_Item returns
  // the string.
  auto added = seg->Get_NAver()->Add(u"B");
  seg->Get_NAver()->Insert(0, u"A");
  EXPECT_EQ(added->Text(), u"B");
  EXPECT_EQ(seg->Get_NAver()->Get_Item(0), u"A");
  // Add placed B after nApol, at the end of seg. Insert(0) placed A at the start of seg, before
  // nApol.
  EXPECT_EQ(Saved(built), kStart + "<MDFe><infMDFe><seg><nAver>A</nAver><nApol>P1</nApol><nAver>B</nAver></seg>"
                                   "</infMDFe></MDFe></mdfeProc>");
}

// Reading absent members must not create elements. The file is saved before and after reading, and
// the two results must be equal.
TEST(MdfeProcBinding, ReadingTheChangedMembersCreatesNothing) {
  TempFolder folder;
  const std::string body = "<MDFe><infMDFe><infDoc><infMunDescarga><infCTe><chCTe>1</chCTe></infCTe>"
                           "</infMunDescarga></infDoc><seg><nApol>P</nApol></seg></infMDFe></MDFe>";
  auto proc = LoadText(folder, body);
  const std::string before = Saved(proc);
  auto partials = FirstCTe(proc)->Get_InfEntregaParcial();
  EXPECT_EQ(partials->Count(), 0);
  EXPECT_THROW(partials->Get_Item(0), EListError);
  auto numbers = proc->Get_MDFe()->Get_InfMDFe()->Get_Seg()->Get_Item(0)->Get_NAver();
  EXPECT_EQ(numbers->Count(), 0);
  EXPECT_THROW(numbers->Get_Item(0), EListError);
  // A getter on the absent autXML, and on the absent protMDFe, returns empty text and adds
  // nothing.
  EXPECT_EQ(proc->Get_MDFe()->Get_InfMDFe()->Get_AutXML()->Get_CNPJ(), u"");
  EXPECT_EQ(proc->Get_ProtMDFe()->Get_InfProt()->Get_CStat(), u"");
  EXPECT_EQ(Saved(proc), before);
  // The load-save round trip reproduces the input exactly, with no declaration added.
  EXPECT_EQ(before, kRoot + body + "</mdfeProc>");
}

TEST(MdfeProcBinding, ReadingAFileWrittenElsewhere) {
  auto proc = LoadFixture();
  EXPECT_EQ(proc->Get_Versao(), u"3.00");
  EXPECT_EQ(proc->Get_IpTransmissor(), u"200.198.1.10");
  auto prot = proc->Get_ProtMDFe();
  EXPECT_EQ(prot->Get_Versao(), u"3.00");
  auto inf = prot->Get_InfProt();
  const std::pair<std::u16string, std::u16string> fields[] = {
      {inf->Get_Id(), u"MDFe935200000012345"},
      {inf->Get_TpAmb(), u"2"},
      {inf->Get_VerAplic(), u"SVRS202001101042"},
      {inf->Get_ChMDFe(), u"35200112345678000195580010000001231000001230"},
      {inf->Get_DhRecbto(), u"2020-01-15T10:31:02-03:00"},
      {inf->Get_NProt(), u"935200000012345"},
      {inf->Get_DigVal(), u"2jmj7l5rSw0yVb/vlWAYkK/YBwk="},
      {inf->Get_CStat(), u"100"},
      {inf->Get_XMotivo(), u"Autorizado o uso do MDF-e"},
      {prot->Get_InfFisco()->Get_CMsg(), u"001"},
      {prot->Get_InfFisco()->Get_XMsg(), u"Mensagem do fisco ao contribuinte"},
      {proc->Get_MDFe()->Get_InfMDFeSupl()->Get_QrCodMDFe(),
       u"https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=35200112345678000195580010000001231000001230&tpAmb=2"},
      {proc->Get_MDFe()->Get_InfMDFe()->Get_Emit()->Get_EnderEmit()->Get_XLgr(), u"Rua das Acácias"},
  };
  // Both sides are compared after conversion to UTF-8. The street name checks that its non-ASCII
  // letter was decoded.
  for (const auto& [read, expected] : fields) EXPECT_EQ(sv::U16ToUtf8(read), sv::U16ToUtf8(expected));
  // The enveloped signature lies in the XML-DSig namespace: not this binding's Signature.
  EXPECT_EQ(proc->Get_MDFe()->Get_Signature()->DOMElement(), nullptr);
  // A null DOMElement means the binding found no Signature of its own namespace under that parent.
  EXPECT_EQ(prot->Get_Signature()->DOMElement(), nullptr);
}

TEST(MdfeProcBinding, LoadRejectsOtherRootsAndBadFiles) {
  TempFolder folder;
  const struct {
    const char* text;
    bool castError;
  } cases[] = {
      {"<mdfeProc versao=\"3.00\"><MDFe/></mdfeProc>", true},
      {"<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>", true},
      {"<protMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"/>", true},
      {"<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>", true},
      {"<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><MDFe></mdfeProc>", false},
  };
  for (const auto& c : cases) {
    WriteFile(folder.File("in.xml"), c.text);
    if (c.castError) {
      EXPECT_EQ(ErrorOf<EIntfCastError>([&] { LoadMdfeProcDocument(folder.WideFile("in.xml")); }),
                "Interface not supported")
          << c.text;
    } else {
      EXPECT_THROW(LoadMdfeProcDocument(folder.WideFile("in.xml")), EDOMParseError) << c.text;
    }
  }
  // A missing file raises the same EDOMParseError as a malformed one.
  EXPECT_THROW(LoadMdfeProcDocument(folder.WideFile("missing.xml")), EDOMParseError);
}

}  // namespace
