// The program kit over a small binding unit: a field table built both ways,
// its row kinds (checked, as typed, date and time, date, integer, new item,
// optional item and group, choice, own step), the list rule, "1. Novo" and
// "Abrir" as template actions, a response page, one chain of navigators
// serving two units, and the property check finding what makes a table wrong.
#include "editor/template/testsupport/test_time.h"
#include "editor/template/field_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/template/cell_dates.h"
#include "editor/template/document_form.h"
#include "editor/template/field_table_check.h"
#include "editor/template/testsupport/scripted_form_port.h"
#include "editor/template/tests/kit_test_unit.h"
#include "platform/clock/clock.h"
#include "testsupport/error_of.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"
#include "xmlsig/core/errors.h"

namespace mdfe::editor {
namespace {

namespace fs = std::filesystem;
using namespace kit_test;
using mdfe::testsupport::ReadFile;
using mdfe::testsupport::WriteFile;

constexpr const char* V1 = "ValueListEditor1";
constexpr const char* V2 = "ValueListEditor2";
constexpr const char* V3 = "ValueListEditor3";
constexpr const char* V4 = "ValueListEditor4";
constexpr const char* kNow = "14/12/2026 15:30:45";

// Written once, from anywhere: the same chain serves the order as a document
// of its own and the order inside an envelope.
constexpr auto ClienteOf = Here / CHILD(Cliente);
constexpr auto ItemOf = Here / FIRST_ITEM(Itens);

constexpr auto Doc = Start<IXMLPedido>;
constexpr auto Cliente = Doc / ClienteOf;
constexpr auto Item = Doc / ItemOf;
constexpr auto Parcela = Item / FIRST_ITEM(Parcelas);
constexpr auto Obs = Doc / CHILD(Obs);

EditorDefinition KitDefinition() {
  EditorDefinition d;
  d.title = "Pedido de Teste";
  d.fileSuffix = "-Pedido.xml";
  d.pages = {Page("Pedido", {Grid(V1, {{u"Versao", u"1.00"},
                                       {u"Numero", u" 12a "},
                                       {u"Quantidade", u"3"},
                                       {u"Emissao", u"12/04/2016 18:00:00"},
                                       {u"Entrega", u"27/02/2013"},
                                       {u"Obs", u""}}),
                             Grid(V2, {{u"Nome", u"José: Silva"}, {u"CPF", u""}, {u"CNPJ", u""}}),
                             Grid(V3, {{u"Codigo", u"A1"}, {u"Descricao", u"primeiro"}}),
                             Grid(V4, {{u"Valor", u"10,5"}, {u"Vencimento", u""}}),
                             Grid("ValueListEditor5", {{u"Versao", u""}, {u"Nome", u""}, {u"NSU", u""}}),
                             Buttons({Button("Button10", "1. Novo", "Button10Click"),
                                      Button("Button12", "Abrir", "Button12Click"),
                                      Button("Button3", "Abrir", "Button3Click"),
                                      Button("Button11", "2. Salvar", kSaveHandler)})})};
  return d;
}

// The client is CPF or CNPJ; the instalment of an item and the note are optional.
std::vector<FieldRow<IXMLPedido>> PedidoRows(std::vector<std::u16string>* stepLog = nullptr) {
  return {
      Cell(V1, u"Versao", N(4, kDecimal), Doc, FIELD(Versao)),
      Cell(V1, u"Numero", AsTyped, Doc, FIELD(Numero)),
      Cell(V1, u"Quantidade", N(3, kDecimal), Doc, FIELD(Quantidade)),
      DateTimeCell(V1, u"Emissao", Doc, FIELD(Emissao)),
      DateCell(V1, u"Entrega", Doc, FIELD(Entrega)),
      Cell(V2, u"Nome", C(60, kText), Cliente, FIELD(Nome)),
      Choice({Cell(V2, u"CPF", N(11, kDigits), Cliente, FIELD(CPF))}, {Cell(V2, u"CNPJ", N(14, kDigits), Cliente, FIELD(CNPJ))}),
      NewItem(Item),
      Cell(V3, u"Codigo", C(10, kText), Item, FIELD(Codigo)),
      Cell(V3, u"Descricao", C(kText), Item, FIELD(Descricao)),
      OptionalItem(Parcela),
      Cell(V4, u"Valor", N(15, kDecimal), Parcela, FIELD(Valor)),
      DateCell(V4, u"Vencimento", Parcela, FIELD(Vencimento)),
      OptionalGroup(Obs),
      Cell(V1, u"Obs", AsTyped, Obs, FIELD(Texto)),
      OwnStep(Doc, [stepLog](const auto& doc) {
        if (stepLog != nullptr) stepLog->push_back(doc->Get_Numero());
      }),
  };
}

FieldTable<IXMLPedido> PedidoTable(std::vector<std::u16string>* stepLog = nullptr) {
  return FieldTable<IXMLPedido>({NewPedidoDocument, LoadPedidoDocument}, PedidoRows(stepLog));
}

// The response page: an envelope that never becomes the current document.
FieldTable<IXMLEnvelope> EnvelopeTable() {
  constexpr auto Env = Start<IXMLEnvelope>;
  return FieldTable<IXMLEnvelope>(
      {NewEnvelopeDocument, LoadEnvelopeDocument},
      {Cell("ValueListEditor5", u"Versao", AsTyped, Env, FIELD(Versao)),
       Cell("ValueListEditor5", u"Nome", AsTyped, Env / CHILD(Pedido) / ClienteOf, FIELD(Nome)),
       NewItem(Env / CHILD(Lote) / REQUIRED_FIRST_OWN_ITEM(Proc)),
       Cell("ValueListEditor5", u"NSU", AsTyped, Env / CHILD(Lote) / REQUIRED_FIRST_OWN_ITEM(Proc), FIELD(NSU))});
}

class KitForm : public DocumentForm<IXMLPedido> {
public:
  KitForm() : DocumentForm(KitDefinition()), table_(PedidoTable(&steps_)), response_(EnvelopeTable()) {
    RegisterHandler("Button10Click", [this] { NewFromGrids(table_); });
    RegisterHandler("Button12Click", [this] { OpenIntoGrids(table_); });
    RegisterHandler("Button3Click", [this] {
      OpenOptions options;
      options.beforeLoad = [this](const fs::path& file) { beforeLoad_.push_back(file); };
      ReadIntoGrids(response_, options);
    });
  }
  const FieldTable<IXMLPedido>& Table() const { return table_; }
  const std::vector<std::u16string>& Steps() const { return steps_; }
  const std::vector<fs::path>& BeforeLoad() const { return beforeLoad_; }

private:
  std::vector<std::u16string> steps_;
  std::vector<fs::path> beforeLoad_;
  FieldTable<IXMLPedido> table_;
  FieldTable<IXMLEnvelope> response_;
};

class FieldTableTest : public ::testing::Test {
protected:
  void SetUp() override { form_.AttachPort(&port_); }

  std::u16string CellOf(const char* grid, const char16_t* key) const { return form_.GridByName(grid).Value(key); }
  void SetCell(const char* grid, const char16_t* key, const std::u16string& value) {
    form_.GridByName(grid).SetValue(key, value);
  }
  std::string Xml() const { return form_.CurrentDocument()->OwnerDocument()->SaveToBytes(); }
  fs::path Put(const char* name, const std::string& text) const {
    WriteFile(dir_ / name, text);
    return dir_ / name;
  }
  void Open(const fs::path& file, const char* button = "Button12") {
    port_.AnswerOpen(file);
    form_.Click(button);
  }

  testsupport::TestClock clock_;
  mdfe::testsupport::TempFolder folder_{"field-table-test-"};
  const fs::path dir_ = folder_.Path();
  testsupport::ScriptedFormPort port_;
  KitForm form_;
};

constexpr const char* kBuiltFromDefaults =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"1.00\">"
    "<numero> 12a </numero><quantidade>3</quantidade><emissao>2016-04-12T18:00:00-03:00</emissao>"
    "<entrega>2013-02-27</entrega><cliente><nome>Jose Silva</nome></cliente>"
    "<item><codigo>A1</codigo><descricao>primeiro</descricao><parcela><valor>10.5</valor></parcela></item></pedido>";

TEST_F(FieldTableTest, NewBuildsTheDocumentFromTheGridsInTableOrder) {
  form_.Click("Button10");
  EXPECT_EQ(form_.LogLines().back(), std::string(kNow) +
                                         " - Pedido de Teste Gerado com Sucesso! Clique em \"Salvar\" para gerar o "
                                         "arquivo XML referente ao Pedido de Teste criado");
  EXPECT_EQ(Xml(), kBuiltFromDefaults);
  // Checked cells keep their checked values; a date keeps its cell; as typed stays as typed.
  EXPECT_EQ(CellOf(V2, u"Nome"), u"Jose Silva");
  EXPECT_EQ(CellOf(V4, u"Valor"), u"10.5");
  EXPECT_EQ(CellOf(V1, u"Numero"), u" 12a ");
  EXPECT_EQ(CellOf(V1, u"Emissao"), u"12/04/2016 18:00:00");
  // The own step ran at its place, on the document being built.
  EXPECT_EQ(form_.Steps(), std::vector<std::u16string>{u" 12a "});
  EXPECT_EQ(form_.CurrentPage(), 1);
}

TEST_F(FieldTableTest, ARequiredItemComesEvenWhenEmptyAndAsTypedWritesEmptyCells) {
  for (const auto& [grid, key] : {std::pair{V3, u"Codigo"}, {V3, u"Descricao"}, {V4, u"Valor"}, {V1, u"Numero"}})
    SetCell(grid, key, u"");
  SetCell(V2, u"Nome", u"  ");
  form_.Click("Button10");
  const std::string xml = Xml();
  EXPECT_NE(xml.find("<numero/>"), std::string::npos) << xml;  // written, empty
  EXPECT_EQ(xml.find("<cliente>"), std::string::npos) << xml;  // nothing written into it
  EXPECT_NE(xml.find("<item/></pedido>"), std::string::npos) << xml;  // no instalment: its cells are empty
}

// An optional item or group, and the rows within it, are written only when
// one of its cells holds a value: a checked cell that passes its check, any
// other cell that is not empty. Nested, the outer one holds what the inner
// one holds.
TEST_F(FieldTableTest, OptionalItemsAndGroupsAreWrittenOnlyWithACellHoldingAValue) {
  struct Case {
    const char* name;
    const char16_t* codigo;
    const char16_t* valor;
    const char16_t* vencimento;
    const char16_t* obs;
    const char* written;  // how the document ends
  };
  const FieldTable<IXMLPedido> nested(
      {NewPedidoDocument, LoadPedidoDocument},
      {OptionalItem(Item), Cell(V3, u"Codigo", C(10, kText), Item, FIELD(Codigo)), OptionalItem(Parcela),
       Cell(V4, u"Valor", N(15, kDecimal), Parcela, FIELD(Valor)), DateCell(V4, u"Vencimento", Parcela, FIELD(Vencimento)),
       OptionalGroup(Obs), Cell(V1, u"Obs", AsTyped, Obs, FIELD(Texto))});
  for (const Case& c : {
           Case{"Nothing", u"", u"", u"", u"", "<pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>"},
           Case{"ACheckLeavesNothing", u"  ", u" x ", u"", u"", "<pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>"},
           Case{"TheInnerItemHoldsTheOuter", u"", u"7", u"", u"",
                "<item><parcela><valor>7</valor></parcela></item></pedido>"},
           Case{"ADateHoldsAValueUnconverted", u"", u"", u"27/02/2013", u"",
                "<item><parcela><vencimento>2013-02-27</vencimento></parcela></item></pedido>"},
           Case{"TheOuterWithoutTheInner", u"A", u"", u"", u"", "<item><codigo>A</codigo></item></pedido>"},
           Case{"ABlankIsAValueAsTyped", u"", u"", u"", u" ", "<obs><texto> </texto></obs></pedido>"},
       }) {
    SCOPED_TRACE(c.name);
    SetCell(V3, u"Codigo", c.codigo);
    SetCell(V4, u"Valor", c.valor);
    SetCell(V4, u"Vencimento", c.vencimento);
    SetCell(V1, u"Obs", c.obs);
    const std::string xml = nested.Build(form_)->OwnerDocument()->SaveToBytes();
    EXPECT_TRUE(xml.ends_with(c.written)) << xml;
  }
  // The program's table: the item is required, its instalment optional.
  SetCell(V3, u"Codigo", u"A1");
  SetCell(V4, u"Valor", u" x ");
  SetCell(V1, u"Obs", u"");
  form_.Click("Button10");
  EXPECT_NE(Xml().find("<item><codigo>A1</codigo><descricao>primeiro</descricao></item></pedido>"), std::string::npos)
      << Xml();
  EXPECT_EQ(CellOf(V4, u"Valor"), u"");  // as its check left it
}

// Of the alternatives of a choice, the first that has a cell holding a value
// is written and the cells of the others are emptied; with none, every row
// is written as it would be outside the choice.
TEST_F(FieldTableTest, AChoiceWritesTheFirstAlternativeHoldingAValue) {
  struct Case {
    const char* name;
    const char16_t* cpf;
    const char16_t* cnpj;
    const char* client;  // the cliente element
    const char16_t* cpfAfter;
    const char16_t* cnpjAfter;
  };
  for (const Case& c : {
           Case{"BothTheFirst", u"123.456.789-09", u"11.222.333/0001-81",
                "<cliente><nome>Jose Silva</nome><CPF>12345678909</CPF></cliente>", u"12345678909", u""},
           Case{"TheSecond", u"", u"11222333000181",
                "<cliente><nome>Jose Silva</nome><CNPJ>11222333000181</CNPJ></cliente>", u"", u"11222333000181"},
           Case{"AFirstFailingItsCheck", u" - ", u"11222333000181",
                "<cliente><nome>Jose Silva</nome><CNPJ>11222333000181</CNPJ></cliente>", u"", u"11222333000181"},
           Case{"None", u"", u"", "<cliente><nome>Jose Silva</nome></cliente>", u"", u""},
       }) {
    SCOPED_TRACE(c.name);
    SetCell(V2, u"CPF", c.cpf);
    SetCell(V2, u"CNPJ", c.cnpj);
    form_.Click("Button10");
    EXPECT_NE(Xml().find(c.client), std::string::npos) << Xml();
    EXPECT_EQ(CellOf(V2, u"CPF"), c.cpfAfter);
    EXPECT_EQ(CellOf(V2, u"CNPJ"), c.cnpjAfter);
  }

  // Alternatives of more than one cell, written as typed.
  const FieldTable<IXMLPedido> typed(
      {NewPedidoDocument, LoadPedidoDocument},
      {Choice({Cell(V2, u"Nome", AsTyped, Cliente, FIELD(Nome)), Cell(V2, u"CPF", AsTyped, Cliente, FIELD(CPF))},
              {Cell(V2, u"CNPJ", AsTyped, Cliente, FIELD(CNPJ))})});
  struct Typed {
    const char16_t* nome;
    const char16_t* cnpj;
    const char* client;
  };
  for (const Typed& t : {Typed{u"", u"", "<cliente><nome/><CPF/><CNPJ/></cliente>"},
                         Typed{u"", u"X", "<cliente><CNPJ>X</CNPJ></cliente>"},
                         Typed{u"Ana", u"X", "<cliente><nome>Ana</nome><CPF/></cliente>"}}) {
    SetCell(V2, u"Nome", t.nome);
    SetCell(V2, u"CPF", u"");
    SetCell(V2, u"CNPJ", t.cnpj);
    const std::string xml = typed.Build(form_)->OwnerDocument()->SaveToBytes();
    EXPECT_NE(xml.find(t.client), std::string::npos) << xml;
  }
  EXPECT_EQ(CellOf(V2, u"CNPJ"), u"");

  // An alternative is one or more cell rows.
  EXPECT_THROW(FieldTable<IXMLPedido>({NewPedidoDocument, LoadPedidoDocument},
                                      {Choice({Cell(V2, u"CPF", N(11, kDigits), Cliente, FIELD(CPF))}, {NewItem(Item)})}),
               std::invalid_argument);
}

TEST_F(FieldTableTest, AFailedNewKeepsThePreviousDocumentAndTheCheckedCells) {
  form_.Click("Button10");
  const auto first = form_.CurrentDocument();
  struct Failure {
    const char* name;
    const char* grid;
    const char16_t* key;
    const char16_t* value;
  };
  for (const Failure& f : {Failure{"NoDateAndTime", V1, u"Emissao", u"amanhã"},
                           Failure{"OffsetOfHalfAnHour", V1, u"Emissao", u"2016-04-12T18:00:00+05:30"},
                           Failure{"NoDate", V1, u"Entrega", u"30/02/2013"},
                           Failure{"NoInteger", V1, u"Quantidade", u"."}}) {
    KitForm form;
    form.AttachPort(&port_);
    form.GridByName(f.grid).SetValue(f.key, f.value);
    form.GridByName(V2).SetValue(u"Nome", u"José");
    form.Click("Button10");
    EXPECT_EQ(form.LogLines().back(), std::string(kNow) + " - Erro ao tentar gerar Pedido de Teste!") << f.name;
    EXPECT_FALSE(form.CurrentDocument()) << f.name;
    EXPECT_FALSE(form.HasCurrentDocument()) << f.name;
    EXPECT_TRUE(form.Steps().empty()) << f.name;
  }
  SetCell(V1, u"Versao", u" 2.00x");
  SetCell(V1, u"Entrega", u"ontem");
  form_.Click("Button10");
  EXPECT_EQ(form_.CurrentDocument(), first);
  EXPECT_EQ(CellOf(V1, u"Versao"), u"2.00");  // checked before the failing row
}

TEST_F(FieldTableTest, OpenShowsEveryCellRowAndChangesNothingInTheDocument) {
  const std::string text =
      "<pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"9.9\"><numero>77</numero>"
      "<quantidade>012</quantidade><emissao>2016-04-12T18:00:00-02:00</emissao><entrega>2013-02-27</entrega>"
      "<item><codigo>Z9</codigo><descricao>lida</descricao></item><item><codigo>segundo</codigo></item></pedido>";
  const fs::path file = Put("aberto.xml", text);
  Open(file);
  EXPECT_EQ(form_.LogLines().back(), std::string(kNow) + " - Arquivo de Pedido de Teste carregado com sucesso!");
  EXPECT_EQ(form_.CurrentPage(), 0);
  EXPECT_EQ(form_.NomeArquivo(), file);
  EXPECT_EQ(form_.BrowserPath(), file);
  EXPECT_EQ(CellOf(V1, u"Versao"), u"9.9");
  EXPECT_EQ(CellOf(V1, u"Quantidade"), u"12");  // through the integer
  EXPECT_EQ(CellOf(V1, u"Emissao"), u"2016-04-12T18:00:00-02:00");  // as stored
  EXPECT_EQ(CellOf(V1, u"Numero"), u"77");
  EXPECT_EQ(CellOf(V2, u"Nome"), u"");   // no cliente: empty
  EXPECT_EQ(CellOf(V3, u"Codigo"), u"Z9");  // the first item
  EXPECT_EQ(CellOf(V3, u"Descricao"), u"lida");
  EXPECT_EQ(CellOf(V4, u"Valor"), u"");  // the first item has no parcela: the list rule
  EXPECT_EQ(CellOf(V1, u"Obs"), u"");
  const std::string before = Xml();
  form_.Table().Show(form_.CurrentDocument(), form_);
  EXPECT_EQ(Xml(), before);
  EXPECT_EQ(before.find("<cliente"), std::string::npos);
  EXPECT_EQ(before.find("<parcela"), std::string::npos);
  // What it shows builds the document again, but for its second item: no
  // client, no instalment, no note.
  form_.Click("Button10");
  EXPECT_EQ(Xml(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"9.9\">"
            "<numero>77</numero><quantidade>12</quantidade><emissao>2016-04-12T18:00:00-02:00</emissao>"
            "<entrega>2013-02-27</entrega><item><codigo>Z9</codigo><descricao>lida</descricao></item></pedido>");

  // The built document opens into the cells it was built from.
  KitForm built;
  built.AttachPort(&port_);
  built.Click("Button10");
  port_.AnswerSave(dir_ / "salvo.xml");
  built.Click("Button11");
  Open(dir_ / "salvo.xml");
  EXPECT_EQ(CellOf(V1, u"Emissao"), u"2016-04-12T18:00:00-03:00");
  EXPECT_EQ(CellOf(V4, u"Valor"), u"10.5");
  EXPECT_EQ(CellOf(V2, u"Nome"), u"Jose Silva");
}

TEST_F(FieldTableTest, OpenThatFailsKeepsWhatItGotTo) {
  form_.Click("Button10");
  const auto built = form_.CurrentDocument();
  Open(Put("quebrado.xml", "<pedido>"));
  EXPECT_EQ(form_.LogLines().back(), std::string(kNow) +
                                         " - Erro ao tentar carregar arquivo de Pedido de Teste! Selecione a opção "
                                         "\"Validar\" para mais informações");
  EXPECT_EQ(form_.CurrentDocument(), built);
  EXPECT_TRUE(form_.NomeArquivo().empty());
  EXPECT_TRUE(form_.BrowserPath().empty());
  EXPECT_EQ(form_.CurrentPage(), 0);

  // A cancelled dialog: nothing at all.
  form_.ShowPage(1);
  port_.AnswerOpen(std::nullopt);
  form_.Click("Button12");
  EXPECT_EQ(form_.CurrentPage(), 1);
  EXPECT_EQ(form_.LogLines().size(), 2u);
}

TEST_F(FieldTableTest, ARequiredFirstItemFailsTheReadAfterTheRowsBeforeIt) {
  FieldTable<IXMLPedido> table({NewPedidoDocument, LoadPedidoDocument},
                               {Cell(V1, u"Versao", N(4, kDecimal), Doc, FIELD(Versao)),
                                Cell(V3, u"Codigo", C(10, kText), Doc / REQUIRED_FIRST_ITEM(Itens), FIELD(Codigo)),
                                Cell(V4, u"Valor", N(15, kDecimal), Doc / REQUIRED_FIRST_ITEM(Itens) / REQUIRED_FIRST_ITEM(Parcelas),
                                     FIELD(Valor))});
  const auto doc = table.Load(Put("sem-item.xml", "<pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"5\"/>"));
  EXPECT_EQ(mdfe::testsupport::ErrorOf<xmlfw::EListError>([&] { table.Show(doc, form_); }), "List index out of bounds (0)");
  EXPECT_EQ(CellOf(V1, u"Versao"), u"5");
  EXPECT_EQ(CellOf(V3, u"Codigo"), u"A1");
  // Under a list rule that found no item, a required item is missing too.
  FieldTable<IXMLPedido> nested({NewPedidoDocument, LoadPedidoDocument},
                                {Cell(V4, u"Valor", N(15, kDecimal), Item / REQUIRED_FIRST_ITEM(Parcelas), FIELD(Valor))});
  EXPECT_EQ(mdfe::testsupport::ErrorOf<xmlfw::EListError>([&] { nested.Show(doc, form_); }), "List index out of bounds (0)");
}

TEST_F(FieldTableTest, AResponsePageReadsAnotherDocumentThatNeverBecomesCurrent) {
  form_.Click("Button10");
  const auto current = form_.CurrentDocument();
  const fs::path file = Put("resposta.xml",
                            "<envelope xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><pedido><cliente>"
                            "<nome>Maria</nome></cliente></pedido><lote><proc NSU=\"41\"/><proc NSU=\"42\"/></lote>"
                            "</envelope>");
  Open(file, "Button3");
  EXPECT_EQ(form_.LogLines().back(), std::string(kNow) + " - Arquivo de Pedido de Teste carregado com sucesso!");
  EXPECT_EQ(CellOf("ValueListEditor5", u"Versao"), u"3.00");
  EXPECT_EQ(CellOf("ValueListEditor5", u"Nome"), u"Maria");
  EXPECT_EQ(CellOf("ValueListEditor5", u"NSU"), u"41");  // the first of the collection's items
  EXPECT_EQ(form_.CurrentDocument(), current);
  EXPECT_EQ(form_.BrowserPath(), file);
  EXPECT_TRUE(form_.NomeArquivo().empty());
  EXPECT_EQ(form_.BeforeLoad(), std::vector<fs::path>{file});
  // A response whose collection has no item fills the rows before it, then fails.
  Open(Put("sem-proc.xml", "<envelope xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"4.00\"><lote/></envelope>"),
       "Button3");
  EXPECT_TRUE(form_.LogLines().back().find("Erro ao tentar carregar") != std::string::npos);
  EXPECT_EQ(CellOf("ValueListEditor5", u"Versao"), u"4.00");
  EXPECT_EQ(CellOf("ValueListEditor5", u"NSU"), u"41");
  // A request file on the response page fails at its root.
  Open(Put("pedido.xml", "<pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>"), "Button3");
  EXPECT_TRUE(form_.LogLines().back().find("Erro ao tentar carregar") != std::string::npos);
}

// --- Date and date-time cells ---------------------------------------------

TEST(CellDates, DateTimeCellsGetAnOffsetTheSchemaTakes) {
  struct Case {
    const char16_t* cell;
    const char16_t* stored;  // nullptr: no date and time
  };
  for (const Case& c : {
           Case{u"12/04/2016 18:00:00", u"2016-04-12T18:00:00-03:00"},
           Case{u"5/1/2017 7:05", u"2017-01-05T07:05:00-03:00"},
           Case{u"5/1/2017", u"2017-01-05T00:00:00-03:00"},
           Case{u"2016-04-12T18:00:00", u"2016-04-12T18:00:00-03:00"},
           Case{u"2016-04-12T18:00:00-03:00", u"2016-04-12T18:00:00-03:00"},
           Case{u"2016-04-12T18:00:00-02:00", u"2016-04-12T18:00:00-02:00"},
           Case{u"2016-04-12T18:00:00-11:00", u"2016-04-12T18:00:00-11:00"},
           Case{u"2016-04-12T18:00:00+12:00", u"2016-04-12T18:00:00+12:00"},
           Case{u"2016-04-12T18:00:00+00:00", u"2016-04-12T18:00:00+00:00"},
           Case{u"2016-04-12T18:00:00-00:00", u"2016-04-12T18:00:00-00:00"},
           Case{u"2016-04-12T18:00:00Z", u"2016-04-12T18:00:00+00:00"},
           Case{u"2016-04-12T18:00:00-12:00", nullptr},
           Case{u"2016-04-12T18:00:00+13:00", nullptr},
           Case{u"2016-04-12T18:00:00+05:30", nullptr},
           Case{u"2016-04-12T18:00:00-03:30", nullptr},
           Case{u"2016-04-12", nullptr},
           Case{u"31/02/2016 10:00:00", nullptr},
           Case{u"amanhã", nullptr},
       }) {
    if (c.stored != nullptr) {
      EXPECT_EQ(DateTimeForDocument(c.cell), c.stored) << sv::U16ToUtf8(c.cell);
    } else {
      EXPECT_EQ(mdfe::testsupport::ErrorOf<sv::EConvertError>([&] { DateTimeForDocument(c.cell); }),
                "'" + sv::U16ToUtf8(c.cell) + "' is not a valid date and time");
    }
  }
}

TEST(CellDates, DateCellsInBothForms) {
  for (const char16_t* cell : {u"27/02/2013", u"27/2/2013", u"2013-02-27", u"27/02/2013 18:00"})
    EXPECT_EQ(DateForDocument(cell), u"2013-02-27") << sv::U16ToUtf8(cell);
  for (const char16_t* cell : {u"2013-02-30", u"27-02-2013", u"2013-02-27T18:00:00", u"x"})
    EXPECT_EQ(mdfe::testsupport::ErrorOf<sv::EConvertError>([&] { DateForDocument(cell); }),
              "'" + sv::U16ToUtf8(cell) + "' is not a valid date")
        << sv::U16ToUtf8(cell);
}

// --- The property check -------------------------------------------------------

TEST(FieldTableCheck, ASoundTableHasNoProblem) {
  KitForm form;
  const FieldTable<IXMLEnvelope> response = EnvelopeTable();
  EXPECT_EQ(FieldTableProblems(form, {&form.Table(), &response}), std::vector<std::string>{});
}

TEST(FieldTableCheck, FindsWhatMakesATableWrong) {
  struct Case {
    const char* name;
    std::vector<FieldRow<IXMLPedido>> rows;  // replace the table's rows from `at` on
    std::size_t at;
    std::vector<std::string> problems;
  };
  auto replaced = [](std::size_t at, std::vector<FieldRow<IXMLPedido>> rows) {
    std::vector<FieldRow<IXMLPedido>> all = PedidoRows();
    for (std::size_t i = 0; i < rows.size(); ++i) all[at + i] = std::move(rows[i]);
    return all;
  };
  const auto cpf = [](auto acc) { return Cell(V2, u"CPF", N(11, kDigits), Cliente, acc); };
  const auto cnpj = Cell(V2, u"CNPJ", N(14, kDigits), Cliente, FIELD(CNPJ));
  const Case cases[] = {
      {"UnknownGrid", {Cell("ValueListEditor9", u"Versao", N(4, kDecimal), Doc, FIELD(Versao))}, 0,
       {"row 1 (ValueListEditor9 Versao) names a grid the form lacks",
        "cell ValueListEditor1 Versao is bound by no row and not display-only"}},
      {"UnknownKey", {Cell(V1, u"Versão", N(4, kDecimal), Doc, FIELD(Versao))}, 0,
       {"row 1 (ValueListEditor1 Versão) names a key its grid lacks",
        "cell ValueListEditor1 Versao is bound by no row and not display-only"}},
      {"OneCellTwice", {Choice({Cell(V2, u"nome", N(11, kDigits), Cliente, FIELD(CPF))}, {cnpj})}, 6,
       {"row 7 (ValueListEditor2 nome) binds a cell an earlier row binds",
        "cell ValueListEditor2 CPF is bound by no row and not display-only"}},
      {"OneElementTwice", {Choice({cpf(FIELD(Nome))}, {cnpj})}, 6,
       {"row 7 (ValueListEditor2 CPF) writes the element of row 6 (ValueListEditor2 Nome)"}},
      {"ItemWithoutNewItem", {OwnStep(Doc, [](const auto&) {})}, 7,
       {"row 10 (ValueListEditor3 Codigo) fails: List index out of bounds (0)"}},
      {"ReadsAnotherElement",
       {FieldRow<IXMLPedido>(Cell(V3, u"Codigo", C(10, kText), Item, Accessor{FIELD(Descricao).get, FIELD(Codigo).set}))},
       8,
       {"row 10 (ValueListEditor3 Codigo) reads back \"700011\", not what it wrote"}},
      {"AlternativeReadsAnotherElement", {Choice({cpf(Accessor{FIELD(CNPJ).get, FIELD(CPF).set})}, {cnpj})}, 6,
       {"row 7 (ValueListEditor2 CPF) reads back \"700008\", not what it wrote"}},
      {"AddsItsKeyOfAKeyThatIsThere", {AddsItsKey(Cell(V1, u"Versao", N(4, kDecimal), Doc, FIELD(Versao)))}, 0,
       {"row 1 (ValueListEditor1 Versao) is marked AddsItsKey but its grid has the key"}},
      {"OptionalWithoutCells", {OptionalGroup(Obs), OwnStep(Doc, [](const auto&) {})}, 13,
       {"cell ValueListEditor1 Obs is bound by no row and not display-only",
        "row 15 is optional, but no cell row reaches into its element"}},
      {"RowApartFromItsOptionalItem",
       {OptionalGroup(Obs), Cell(V1, u"Obs", AsTyped, Obs, FIELD(Texto)),
        DateCell(V4, u"Vencimento", Parcela, FIELD(Vencimento))},
       12,
       {"row 16 (ValueListEditor4 Vencimento) reaches into the optional element of row 12 but stands apart from its "
        "rows"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitForm form;
    const FieldTable<IXMLPedido> table({NewPedidoDocument, LoadPedidoDocument}, replaced(c.at, c.rows));
    const FieldTable<IXMLEnvelope> response = EnvelopeTable();
    EXPECT_EQ(FieldTableProblems(form, {&table, &response}), c.problems);
  }
  // A cell no row binds is found unless the table lists it as display-only.
  KitForm form;
  const FieldTable<IXMLEnvelope> response = EnvelopeTable();
  EXPECT_EQ(FieldTableProblems(form, {&form.Table()}),
            (std::vector<std::string>{"cell ValueListEditor5 Versao is bound by no row and not display-only",
                                      "cell ValueListEditor5 Nome is bound by no row and not display-only",
                                      "cell ValueListEditor5 NSU is bound by no row and not display-only"}));
  const FieldTable<IXMLPedido> shown({NewPedidoDocument, LoadPedidoDocument}, PedidoRows(),
                                     {{"ValueListEditor5", u"Versao"}, {"ValueListEditor5", u"nome"},
                                      {"ValueListEditor5", u"NSU"}});
  EXPECT_EQ(FieldTableProblems(form, {&shown}), std::vector<std::string>{});
}

}  // namespace
}  // namespace mdfe::editor
