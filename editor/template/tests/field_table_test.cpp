// The program kit over a small binding unit: a field table built both ways,
// its row kinds (checked, as typed, date and time, date, integer, new item,
// optional item and group, choice, own step), the list rule, "1. Novo" and
// "Abrir" as template actions, a response page, one chain of navigators
// serving two units, and the property check finding what makes a table wrong.
#include "editor/template/testsupport/test_time.h"
#include "editor/template/field_table.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/template/cell_dates.h"
#include "editor/template/document_form.h"
#include "editor/template/document_outline.h"
#include "editor/template/field_table_check.h"
#include "editor/template/testsupport/scripted_form_port.h"
#include "editor/template/tests/kit_test_unit.h"
#include "model/xmlfw/xml_document.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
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

// Grid names used by the rows, by `KitDefinition` and by the expected check messages. The
// definition gives each grid the keys the rows name, so a renamed key shows up as a "names a key
// its grid lacks" problem.
constexpr const char* V1 = "ValueListEditor1";
constexpr const char* V2 = "ValueListEditor2";
constexpr const char* V3 = "ValueListEditor3";
constexpr const char* V4 = "ValueListEditor4";
// Every expected log line starts with this text. It has to equal the stamp the form's log gets
// from the fixture's `TestClock`.
constexpr const char* kNow = "14/12/2026 15:30:45";

// Written once, from anywhere: the same chain serves the order as a document
// of its own and the order inside an envelope.
constexpr auto ClienteOf = Here / CHILD(Cliente);
// `FIRST_ITEM` follows the list rule. When the list has no item, rows below it read nothing and
// leave their cells empty. `REQUIRED_FIRST_ITEM`, tested further down, fails the read instead.
constexpr auto ItemOf = Here / FIRST_ITEM(Itens);

// Root of the order chain. `Cliente` and `Item` reuse the relative pieces above, so
// `EnvelopeTable` can reach the same elements below its own root.
constexpr auto Doc = Start<IXMLPedido>;
constexpr auto Cliente = Doc / ClienteOf;
constexpr auto Item = Doc / ItemOf;
// The instalment is the first item of the first item's `Parcelas` list. With two items, the second
// item's instalments are never read or written.
constexpr auto Parcela = Item / FIRST_ITEM(Parcelas);
constexpr auto Obs = Doc / CHILD(Obs);

// The form layout the tests run on. Each grid key carries the default text that "1. Novo" builds
// from. The button handler names must match those `KitForm` registers. `Button11` uses the kit's
// own save handler.
EditorDefinition KitDefinition() {
  EditorDefinition d;
  d.title = "Pedido de Teste";
  d.fileSuffix = "-Pedido.xml";
  // The defaults are chosen to hit each row kind. `Numero` has surrounding blanks that as typed
  // keeps. `Valor` uses a decimal comma that its check turns into a point. `Nome` holds an accent
  // and a colon that the text check drops. `CPF` and `CNPJ` are empty, so the choice falls back to
  // its first alternative.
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
  // Row order is the build order. `NewItem(Item)` must come before the rows on `Item`; without it,
  // building `Codigo` fails on the empty list. An optional row must come before the rows it owns,
  // and the own step runs last on the finished document. The property check numbers rows from 1
  // and counts each cell of a choice alternative as a row. So `CPF` is row 7, `CNPJ` row 8,
  // `NewItem` row 9 and `Codigo` row 10.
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
        // Records the `Numero` the document holds when the step runs. The log stays optional, so
        // tables built without one still have a working step.
        if (stepLog != nullptr) stepLog->push_back(doc->Get_Numero());
      }),
  };
}

// Pairs the create and load functions with the rows. The table only keeps `stepLog` as a pointer,
// so the vector must live as long as the table.
FieldTable<IXMLPedido> PedidoTable(std::vector<std::u16string>* stepLog = nullptr) {
  return FieldTable<IXMLPedido>({NewPedidoDocument, LoadPedidoDocument}, PedidoRows(stepLog));
}

// The response page: an envelope that never becomes the current document.
FieldTable<IXMLEnvelope> EnvelopeTable() {
  // The `Nome` row walks into the envelope's order and then takes the same `ClienteOf` step as the
  // order table. `NSU` lives on the first `proc` of `Lote`. Because that item is required, a
  // `lote` without any `proc` fails the read once the earlier rows are filled.
  constexpr auto Env = Start<IXMLEnvelope>;
  return FieldTable<IXMLEnvelope>(
      {NewEnvelopeDocument, LoadEnvelopeDocument},
      {Cell("ValueListEditor5", u"Versao", AsTyped, Env, FIELD(Versao)),
       Cell("ValueListEditor5", u"Nome", AsTyped, Env / CHILD(Pedido) / ClienteOf, FIELD(Nome)),
       NewItem(Env / CHILD(Lote) / REQUIRED_FIRST_OWN_ITEM(Proc)),
       Cell("ValueListEditor5", u"NSU", AsTyped, Env / CHILD(Lote) / REQUIRED_FIRST_OWN_ITEM(Proc), FIELD(NSU))});
}

// The kit program's form. `Button12` opens a file into `table_`, which becomes the current
// document. `Button3` reads a response file through `response_` only into the grids, and records
// each path handed to `beforeLoad`.
class KitForm : public DocumentForm<IXMLPedido> {
public:
  // Members are built in declaration order, so `steps_` exists before `table_` takes its address.
  KitForm() : DocumentForm(KitDefinition()), table_(PedidoTable(&steps_)), response_(EnvelopeTable()) {
    RegisterHandler("Button10Click", [this] { NewFromGrids(table_); });
    RegisterHandler("Button12Click", [this] { OpenIntoGrids(table_); });
    RegisterHandler("Button3Click", [this] {
      OpenOptions options;
      // Called with the chosen path before the response file is loaded. The response test expects
      // exactly one call per open.
      options.beforeLoad = [this](const fs::path& file) { beforeLoad_.push_back(file); };
      ReadIntoGrids(response_, options);
    });
  }
  // Read-only views the tests and the property check use to inspect what the form built or
  // recorded.
  const FieldTable<IXMLPedido>& Table() const { return table_; }
  const std::vector<std::u16string>& Steps() const { return steps_; }
  const std::vector<fs::path>& BeforeLoad() const { return beforeLoad_; }

private:
  // Declared before `table_`, whose own step pushes into it, so it is destroyed after the table.
  std::vector<std::u16string> steps_;
  std::vector<fs::path> beforeLoad_;
  FieldTable<IXMLPedido> table_;
  FieldTable<IXMLEnvelope> response_;
};

// Each test gets a fresh form, a scripted dialog port, a fixed clock and an empty temporary
// folder.
class FieldTableTest : public ::testing::Test {
protected:
  // Routes every open and save dialog of the form to `port_`. The answers must be queued
  // (`AnswerOpen`, `AnswerSave`) before the click that asks.
  void SetUp() override { form_.AttachPort(&port_); }

  // Reads a grid value by key on the shared form. Keys are matched by the grid, as in `SetCell`
  // below.
  std::u16string CellOf(const char* grid, const char16_t* key) const { return form_.GridByName(grid).Value(key); }
  void SetCell(const char* grid, const char16_t* key, const std::u16string& value) {
    form_.GridByName(grid).SetValue(key, value);
  }
  // Serializes the whole owner document of the current element. A current document must exist, so
  // call it only after a successful build or open.
  std::string Xml() const { return form_.CurrentDocument()->OwnerDocument()->SaveToBytes(); }
  // Writes `text` into the test's folder and returns the full path, ready to give to `AnswerOpen`.
  fs::path Put(const char* name, const std::string& text) const {
    WriteFile(dir_ / name, text);
    return dir_ / name;
  }
  // Queues the dialog answer first, because the click asks the port for the file at once. Without
  // the answer the click would get none.
  void Open(const fs::path& file, const char* button = "Button12") {
    port_.AnswerOpen(file);
    form_.Click(button);
  }

  // The clock is constructed before the form, so every log line the form writes carries the stamp
  // `kNow`.
  testsupport::TestClock clock_;
  mdfe::testsupport::TempFolder folder_{"field-table-test-"};
  // Initialised from `folder_`, which is declared above it. Moving this member before `folder_`
  // would read an unconstructed folder.
  const fs::path dir_ = folder_.Path();
  testsupport::ScriptedFormPort port_;
  // Declared after `port_`, so it is destroyed first while the port it points to is still alive.
  KitForm form_;
};

// What the defaults become. `Emissao` gains the offset -03:00 and `Entrega` turns into the ISO
// form. `Nome` loses its accent and colon, and `Valor` 10,5 becomes 10.5. Empty `CPF` and `CNPJ`
// write neither element, an empty `Vencimento` leaves the instalment with `valor` only, and an
// empty `Obs` writes no group.
constexpr const char* kBuiltFromDefaults =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"1.00\">"
    "<numero> 12a </numero><quantidade>3</quantidade><emissao>2016-04-12T18:00:00-03:00</emissao>"
    "<entrega>2013-02-27</entrega><cliente><nome>Jose Silva</nome></cliente>"
    "<item><codigo>A1</codigo><descricao>primeiro</descricao><parcela><valor>10.5</valor></parcela></item></pedido>";

// `Button10` runs `NewFromGrids` over the order table, which builds a fresh document from the
// cells.
TEST_F(FieldTableTest, NewBuildsTheDocumentFromTheGridsInTableOrder) {
  form_.Click("Button10");
  // On success the last log line invites the user to save.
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
  // A successful "1. Novo" moves the form to page 1, while an open stays on page 0.
  EXPECT_EQ(form_.CurrentPage(), 1);
}

// Empties the cells of the required item, the instalment and one as-typed row, then blanks the
// client name.
TEST_F(FieldTableTest, ARequiredItemComesEvenWhenEmptyAndAsTypedWritesEmptyCells) {
  // The loop binds each grid and key from an initializer list of pairs.
  for (const auto& [grid, key] : {std::pair{V3, u"Codigo"}, {V3, u"Descricao"}, {V4, u"Valor"}, {V1, u"Numero"}})
    SetCell(grid, key, u"");
  // Two blanks: the text check leaves nothing, so no `nome` is written.
  SetCell(V2, u"Nome", u"  ");
  form_.Click("Button10");
  const std::string xml = Xml();
  // An empty as-typed cell still writes its element, empty.
  EXPECT_NE(xml.find("<numero/>"), std::string::npos) << xml;  // written, empty
  // With neither name nor document number, no content is written into `cliente`.
  EXPECT_EQ(xml.find("<cliente>"), std::string::npos) << xml;  // nothing written into it
  // The item is required, so it is written empty. `Valor` is empty, so the optional instalment is
  // left out.
  EXPECT_NE(xml.find("<item/></pedido>"), std::string::npos) << xml;  // no instalment: its cells are empty
}

// An optional item or group, and the rows within it, are written only when
// one of its cells holds a value: a checked cell that passes its check, any
// other cell that is not empty. Nested, the outer one holds what the inner
// one holds.
TEST_F(FieldTableTest, OptionalItemsAndGroupsAreWrittenOnlyWithACellHoldingAValue) {
  // One row of the optional-element table. `written` is the tail the document must end with.
  struct Case {
    const char* name;
    const char16_t* codigo;
    const char16_t* valor;
    const char16_t* vencimento;
    const char16_t* obs;
    const char* written;  // how the document ends
  };
  // Here the item itself is optional and wraps the optional instalment, while `Obs` is a group of
  // its own. Any value inside the instalment therefore also forces the outer item.
  const FieldTable<IXMLPedido> nested(
      {NewPedidoDocument, LoadPedidoDocument},
      {OptionalItem(Item), Cell(V3, u"Codigo", C(10, kText), Item, FIELD(Codigo)), OptionalItem(Parcela),
       Cell(V4, u"Valor", N(15, kDecimal), Parcela, FIELD(Valor)), DateCell(V4, u"Vencimento", Parcela, FIELD(Vencimento)),
       OptionalGroup(Obs), Cell(V1, u"Obs", AsTyped, Obs, FIELD(Texto))});
  // The four cells persist across cases, so each case sets all four.
  for (const Case& c : {
           // Blank `Codigo` after its check and `Valor` failing its number check both hold no
           // value, so only the bare root is written.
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
    // Reset every cell the nested table reads, so a value from the previous case cannot make an
    // element appear.
    SetCell(V3, u"Codigo", c.codigo);
    SetCell(V4, u"Valor", c.valor);
    SetCell(V4, u"Vencimento", c.vencimento);
    SetCell(V1, u"Obs", c.obs);
    // Calls `Build` directly: the form's current document and log stay untouched, and only the
    // returned element's document is inspected.
    const std::string xml = nested.Build(form_)->OwnerDocument()->SaveToBytes();
    // The prolog is left out of the comparison, so only the tail is checked.
    EXPECT_TRUE(xml.ends_with(c.written)) << xml;
  }
  // The program's table: the item is required, its instalment optional.
  SetCell(V3, u"Codigo", u"A1");
  SetCell(V4, u"Valor", u" x ");
  SetCell(V1, u"Obs", u"");
  form_.Click("Button10");
  EXPECT_NE(Xml().find("<item><codigo>A1</codigo><descricao>primeiro</descricao></item></pedido>"), std::string::npos)
      << Xml();
  // Inside an optional instalment, a value failing its check counts as no value, and the cell is
  // left as the check left it: empty.
  EXPECT_EQ(CellOf(V4, u"Valor"), u"");  // as its check left it
}

// Of the alternatives of a choice, the first that has a cell holding a
// value typed is written: a cell whose text (checked, for a checked cell) is
// blank, or the lone "0" that "Limpar Campos" leaves, holds none. The log
// names the cells of the others that held one. With none, the first is
// written. An alternative that is not written keeps what was typed.
TEST_F(FieldTableTest, AChoiceWritesTheFirstAlternativeHoldingATypedValue) {
  // One click of "1. Novo". The `...After` fields give what each cell shows afterwards, and `note`
  // is the extra log line, if any.
  struct Case {
    const char* name;
    const char16_t* cpf;
    const char16_t* cnpj;
    const char* client;  // the cliente element
    const char16_t* cpfAfter;
    const char16_t* cnpjAfter;
    const char* note = nullptr;  // logged after the success line
  };
  for (const Case& c : {
           // The formatted number passes the digit check and is written as 11 digits. The `CNPJ`
           // that also held a value keeps its typed text and is named in the note.
           Case{"BothTheFirst", u"123.456.789-09", u"11.222.333/0001-81",
                "<cliente><nome>Jose Silva</nome><CPF>12345678909</CPF></cliente>", u"12345678909",
                u"11.222.333/0001-81",
                " - O valor digitado em CNPJ (Pedido) não foi gravado: o documento leva só um de CPF e CNPJ."},
           Case{"TheSecond", u"", u"11222333000181",
                "<cliente><nome>Jose Silva</nome><CNPJ>11222333000181</CNPJ></cliente>", u"", u"11222333000181"},
           Case{"AFirstFailingItsCheck", u" - ", u"11222333000181",
                "<cliente><nome>Jose Silva</nome><CNPJ>11222333000181</CNPJ></cliente>", u" - ", u"11222333000181"},
           Case{"AFirstZero", u"0", u"11222333000181",
                "<cliente><nome>Jose Silva</nome><CNPJ>11222333000181</CNPJ></cliente>", u"0", u"11222333000181"},
           Case{"AFirstBlank", u" ", u"11222333000181",
                "<cliente><nome>Jose Silva</nome><CNPJ>11222333000181</CNPJ></cliente>", u" ", u"11222333000181"},
           Case{"ASecondZero", u"12345678909", u" 0 ",
                "<cliente><nome>Jose Silva</nome><CPF>12345678909</CPF></cliente>", u"12345678909", u" 0 "},
           Case{"None", u"", u"", "<cliente><nome>Jose Silva</nome></cliente>", u"", u""},
           Case{"BothZeroTheFirst", u"0", u"0", "<cliente><nome>Jose Silva</nome><CPF>0</CPF></cliente>", u"0", u"0"},
       }) {
    SCOPED_TRACE(c.name);
    SetCell(V2, u"CPF", c.cpf);
    SetCell(V2, u"CNPJ", c.cnpj);
    // Remembers the log size so only the lines this click adds are compared.
    const std::size_t before = form_.LogLines().size();
    form_.Click("Button10");
    EXPECT_NE(Xml().find(c.client), std::string::npos) << Xml();
    EXPECT_EQ(CellOf(V2, u"CPF"), c.cpfAfter);
    EXPECT_EQ(CellOf(V2, u"CNPJ"), c.cnpjAfter);
    // Copies the lines added by this click. The first must be the success line, and any rest is
    // the note.
    std::vector<std::string> logged(form_.LogLines().begin() + static_cast<std::ptrdiff_t>(before),
                                    form_.LogLines().end());
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), std::string(kNow) +
                                  " - Pedido de Teste Gerado com Sucesso! Clique em \"Salvar\" para gerar o "
                                  "arquivo XML referente ao Pedido de Teste criado");
    // Drops the success line so the remainder can be compared with the expected note alone.
    logged.erase(logged.begin());
    // The form prefixes each note with the clock stamp when it logs it.
    EXPECT_EQ(logged, c.note ? std::vector<std::string>{kNow + std::string(c.note)} : std::vector<std::string>{});
  }

  // Alternatives of more than one cell, written as typed.
  const FieldTable<IXMLPedido> typed(
      {NewPedidoDocument, LoadPedidoDocument},
      {Choice({Cell(V2, u"Nome", AsTyped, Cliente, FIELD(Nome)), Cell(V2, u"CPF", AsTyped, Cliente, FIELD(CPF))},
              {Cell(V2, u"CNPJ", AsTyped, Cliente, FIELD(CNPJ))})});
  // The same cells with the alternatives in the other order. A value held by the first now forces
  // `CNPJ`.
  const FieldTable<IXMLPedido> swapped(
      {NewPedidoDocument, LoadPedidoDocument},
      {Choice({Cell(V2, u"CNPJ", AsTyped, Cliente, FIELD(CNPJ))},
              {Cell(V2, u"Nome", AsTyped, Cliente, FIELD(Nome)), Cell(V2, u"CPF", AsTyped, Cliente, FIELD(CPF))})});
  struct Typed {
    const FieldTable<IXMLPedido>* table;
    const char16_t* nome;
    const char16_t* cpf;
    const char16_t* cnpj;
    const char* client;
    const char* note = nullptr;
  };
  // `Build` with a notes vector hands back the notes without the time stamp.
  for (const Typed& t : {
           // Nothing typed: no alternative holds a value, so the first is written. As typed, its
           // empty cells write empty elements.
           Typed{&typed, u"", u"", u"", "<cliente><nome/><CPF/></cliente>"},
           Typed{&typed, u"0", u"", u" ", "<cliente><nome>0</nome><CPF/></cliente>"},
           Typed{&typed, u"", u"", u"X", "<cliente><CNPJ>X</CNPJ></cliente>"},
           Typed{&typed, u"Ana", u"", u"X", "<cliente><nome>Ana</nome><CPF/></cliente>",
                 " - O valor digitado em CNPJ (Pedido) não foi gravado: o documento leva só um de Nome/CPF e CNPJ."},
           Typed{&swapped, u"Ana", u"123", u"X", "<cliente><CNPJ>X</CNPJ></cliente>",
                 " - Os valores digitados em Nome e CPF (Pedido) não foram gravados: o documento leva só um de CNPJ e "
                 "Nome/CPF."},
       }) {
    SetCell(V2, u"Nome", t.nome);
    SetCell(V2, u"CPF", t.cpf);
    SetCell(V2, u"CNPJ", t.cnpj);
    std::vector<std::string> notes;
    const std::string xml = t.table->Build(form_, &notes)->OwnerDocument()->SaveToBytes();
    EXPECT_NE(xml.find(t.client), std::string::npos) << xml;
    EXPECT_EQ(notes, t.note ? std::vector<std::string>{t.note} : std::vector<std::string>{}) << t.client;
  }
  // The swapped case wrote only `CNPJ`, yet the unwritten `Nome` and `CPF` cells keep what was
  // typed.
  EXPECT_EQ(CellOf(V2, u"Nome"), u"Ana");  // not written, as typed
  EXPECT_EQ(CellOf(V2, u"CPF"), u"123");

  // An alternative is one or more cell rows.
  EXPECT_THROW(FieldTable<IXMLPedido>({NewPedidoDocument, LoadPedidoDocument},
                                      {Choice({Cell(V2, u"CPF", N(11, kDigits), Cliente, FIELD(CPF))}, {NewItem(Item)})}),
               std::invalid_argument);
}

// Makes a first document so the final part can show that a failed build keeps it.
TEST_F(FieldTableTest, AFailedNewKeepsThePreviousDocumentAndTheCheckedCells) {
  form_.Click("Button10");
  const auto first = form_.CurrentDocument();
  // The failure line, then which cell and why, in Portuguese (an integer's
  // conversion keeps its own text after it).
  struct Failure {
    const char* name;
    const char* grid;
    const char16_t* key;
    const char16_t* value;
    const char* why;
  };
  for (const Failure& f : {
           Failure{"NoDateAndTime", V1, u"Emissao", u"amanhã",
                   " - O valor de Emissao (Pedido) não foi aceito: 'amanhã' não é uma data e hora válida."},
           Failure{"OffsetOfHalfAnHour", V1, u"Emissao", u"2016-04-12T18:00:00+05:30",
                   " - O valor de Emissao (Pedido) não foi aceito: '2016-04-12T18:00:00+05:30' não é uma data e hora "
                   "válida."},
           Failure{"NoDate", V1, u"Entrega", u"30/02/2013",
                   " - O valor de Entrega (Pedido) não foi aceito: '30/02/2013' não é uma data válida."},
           Failure{"NoInteger", V1, u"Quantidade", u".",
                   " - O valor de Quantidade (Pedido) não foi aceito: não é um número inteiro ('.' is not a valid "
                   "integer value)."}}) {
    // A fresh form for each failure, so there is no earlier document. It shares the fixture's port
    // and clock.
    KitForm form;
    form.AttachPort(&port_);
    form.GridByName(f.grid).SetValue(f.key, f.value);
    form.GridByName(V2).SetValue(u"Nome", u"José");
    form.Click("Button10");
    // Exactly two lines: the generic failure, then the row and reason. Nothing else runs after the
    // failing row.
    EXPECT_EQ(form.LogLines(), (std::vector<std::string>{std::string(kNow) + " - Erro ao tentar gerar Pedido de Teste!",
                                                         kNow + std::string(f.why)}))
        << f.name;
    // A failed build leaves no current document on a form that had none.
    EXPECT_FALSE(form.CurrentDocument()) << f.name;
    EXPECT_FALSE(form.HasCurrentDocument()) << f.name;
    // The own step comes after the failing rows, so it never ran.
    EXPECT_TRUE(form.Steps().empty()) << f.name;
  }
  // The decimal check keeps only the number part, so " 2.00x" becomes 2.00. Row 1 is checked
  // before the invalid `Entrega` fails the build.
  SetCell(V1, u"Versao", u" 2.00x");
  SetCell(V1, u"Entrega", u"ontem");
  form_.Click("Button10");
  // The failed build leaves the earlier document in place.
  EXPECT_EQ(form_.CurrentDocument(), first);
  EXPECT_EQ(CellOf(V1, u"Versao"), u"2.00");  // checked before the failing row
}

// A failed file write of a step of the program's own says which file and why.
TEST_F(FieldTableTest, AFileAStepCannotWriteIsNamedWithItsCause) {
  // A form whose only step throws a file error, to check how "1. Novo" reports it.
  class Writing : public DocumentForm<IXMLPedido> {
  public:
    explicit Writing(platform::FileProblem problem)
        : DocumentForm(KitDefinition()),
          table_({NewPedidoDocument, LoadPedidoDocument},
                 {Cell(V1, u"Versao", N(4, kDecimal), Doc, FIELD(Versao)), OwnStep(Doc, [problem](const auto&) {
                    // Both cases pass `EACCES`, yet the logged cause differs. The message follows
                    // the `FileProblem`, not the errno.
                    throw platform::FileError(EACCES, "write", "/casa/ModalRodoviario.xml", problem);
                  })}) {
      RegisterHandler("Button10Click", [this] { NewFromGrids(table_); });
    }

  private:
    FieldTable<IXMLPedido> table_;
  };
  for (const auto& [problem, cause] : {std::pair{platform::FileProblem::LinkRefused, "é um link simbólico"},
                                       std::pair{platform::FileProblem::NotWritable, "sem permissão de gravação"}}) {
    Writing form(problem);
    form.Click("Button10");
    // The failure line, then the path and the Portuguese cause taken from the problem.
    EXPECT_EQ(form.LogLines(),
              (std::vector<std::string>{std::string(kNow) + " - Erro ao tentar gerar Pedido de Teste!",
                                        std::string(kNow) + " - O arquivo /casa/ModalRodoviario.xml não foi gravado: " +
                                            cause + "."}));
    // The step's failure fails the whole build: no current document is kept.
    EXPECT_FALSE(form.HasCurrentDocument());
  }
}

// After "Abrir", an empty cell written as typed writes no element the opened
// document did not hold (on the first item of each list, where the rows
// read): a valid document stays valid. Typed into, it writes again; an
// element the document held, even empty, is written back. "Limpar Campos"
// and the next "Abrir" forget the document.
TEST_F(FieldTableTest, AfterOpenAnEmptyCellWritesNoElementTheDocumentLacked) {
  // Every cell written as typed, so empty cells would normally write empty elements.
  const FieldTable<IXMLPedido> typed(
      {NewPedidoDocument, LoadPedidoDocument},
      {Cell(V1, u"Versao", AsTyped, Doc, FIELD(Versao)), Cell(V1, u"Numero", AsTyped, Doc, FIELD(Numero)),
       NewItem(Item), Cell(V3, u"Codigo", AsTyped, Item, FIELD(Codigo)),
       Cell(V3, u"Descricao", AsTyped, Item, FIELD(Descricao))});
  // Holds the table by reference, so `typed` must outlive the form; it is declared first.
  class Typed : public DocumentForm<IXMLPedido> {
  public:
    explicit Typed(const FieldTable<IXMLPedido>& table) : DocumentForm(KitDefinition()), table_(table) {
      RegisterHandler("Button10Click", [this] { NewFromGrids(table_); });
      RegisterHandler("Button12Click", [this] { OpenIntoGrids(table_); });
    }
    // Builds through the button, so the opened document's outline is consulted, then serializes
    // the result.
    std::string Built() {
      Click("Button10");
      return CurrentDocument()->OwnerDocument()->SaveToBytes();
    }

  private:
    const FieldTable<IXMLPedido>& table_;
  };
  Typed form(typed);
  form.AttachPort(&port_);
  constexpr const char* kPedido = "<pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\"";
  // Before any open, the defaults build as usual.
  EXPECT_NE(form.Built().find("<numero> 12a </numero><item><codigo>A1</codigo><descricao>primeiro</descricao></item>"),
            std::string::npos);
  // No versao, numero or descricao; the second item holds a descricao the rows never read.
  port_.AnswerOpen(Put("sem.xml", std::string(kPedido) +
                                      "><item><codigo>Z9</codigo></item><item><codigo>Y</codigo><descricao>d</descricao>"
                                      "</item></pedido>"));
  form.Click("Button12");
  // No `numero` in the file, so the cell shows nothing.
  EXPECT_EQ(form.GridByName(V1).Value(u"Numero"), u"");
  // `versao`, `numero` and `descricao` were absent on the first item, so their empty cells write
  // nothing. Only the first item is built.
  EXPECT_EQ(form.Built(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + std::string(kPedido) +
                              "><item><codigo>Z9</codigo></item></pedido>");
  // The lost-part line counts items, here one built out of two. It also names `descricao`, which
  // only the second item held.
  EXPECT_EQ(form.LogLines().back(),
            std::string(kNow) + " - Do arquivo aberto, o documento gerado não traz: item (1 de 2 itens) e item/descricao.");
  // A typed value writes the element again, even though the opened file lacked it.
  form.GridByName(V1).SetValue(u"Numero", u"7");
  EXPECT_NE(form.Built().find("<numero>7</numero><item><codigo>Z9</codigo></item>"), std::string::npos);

  // Held empty: written back empty.
  port_.AnswerOpen(Put("vazio.xml", std::string(kPedido) + " versao=\"\"><numero/><item><codigo/><descricao/></item></pedido>"));
  form.Click("Button12");
  EXPECT_EQ(form.Built(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + std::string(kPedido) +
                              " versao=\"\"><numero/><item><codigo/><descricao/></item></pedido>");
  // Nothing was lost, so the success line is the last one logged.
  EXPECT_EQ(form.LogLines().back(), std::string(kNow) +
                                        " - Pedido de Teste Gerado com Sucesso! Clique em \"Salvar\" para gerar o "
                                        "arquivo XML referente ao Pedido de Teste criado");

  // Forgotten: the empty cells write empty elements again.
  port_.AnswerOpen(Put("sem.xml", std::string(kPedido) + "><item><codigo>Z9</codigo></item></pedido>"));
  form.Click("Button12");
  // Clearing forgets the opened document. The cells are then emptied by hand, since clearing may
  // leave the lone 0 the choice test mentions.
  form.ClearFields();
  for (const auto& [grid, key] : {std::pair{V1, u"Versao"}, {V1, u"Numero"}, {V3, u"Codigo"}, {V3, u"Descricao"}})
    form.GridByName(grid).SetValue(key, u"");
  EXPECT_EQ(form.Built(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + std::string(kPedido) +
                              " versao=\"\"><numero/><item><codigo/><descricao/></item></pedido>");
  // A file that does not load leaves no document remembered.
  port_.AnswerOpen(Put("sem.xml", std::string(kPedido) + "><item><codigo>Z9</codigo></item></pedido>"));
  form.Click("Button12");
  port_.AnswerOpen(Put("quebrado.xml", "<pedido>"));
  form.Click("Button12");
  // The failed load also drops the outline remembered from the earlier successful open.
  EXPECT_EQ(form.OpenedOutline(), nullptr);
  form.GridByName(V1).SetValue(u"Numero", u"");
  // With no outline, an empty as-typed cell writes its empty element again.
  EXPECT_NE(form.Built().find("<numero/>"), std::string::npos);
}

// A cell a step of the program's own fills: "1. Novo" leaves it to the step,
// "Abrir" shows what the document holds there, or nothing.
TEST_F(FieldTableTest, ACellFilledByAStepIsReadBack) {
  // A step on `Obs` that fills a cell and the element from `Numero`. The cell row is only read
  // back on open, so the build never writes from it.
  class Stepped : public DocumentForm<IXMLPedido> {
  public:
    Stepped()
        : DocumentForm(KitDefinition()),
          table_({NewPedidoDocument, LoadPedidoDocument},
                 {Cell(V1, u"Numero", AsTyped, Doc, FIELD(Numero)),
                  OwnStep(Obs,
                          [this](const auto& obs) {
                            // Numero's default keeps its leading blank, so the note gets two
                            // blanks after "de".
                            const std::u16string text = u"nota de " + GridByName(V1).Value(u"Numero");
                            GridByName(V1).SetValue(u"Obs", text);
                            obs->Set_Texto(text);
                          },
                          {{V1, u"Obs"}}),
                  FilledByStep(Cell(V1, u"Obs", AsTyped, Obs, FIELD(Texto)))}) {
      RegisterHandler("Button10Click", [this] { NewFromGrids(table_); });
      RegisterHandler("Button12Click", [this] { OpenIntoGrids(table_); });
    }
    const FieldTable<IXMLPedido>& Table() const { return table_; }

  private:
    FieldTable<IXMLPedido> table_;
  };
  Stepped form;
  form.AttachPort(&port_);
  // Typed text is replaced by the step, not written.
  form.GridByName(V1).SetValue(u"Obs", u"digitada");
  form.Click("Button10");
  EXPECT_EQ(form.GridByName(V1).Value(u"Obs"), u"nota de  12a ");
  EXPECT_NE(form.CurrentDocument()->OwnerDocument()->SaveToBytes().find("<obs><texto>nota de  12a </texto></obs>"),
            std::string::npos);
  port_.AnswerOpen(Put("obs.xml", "<pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><numero>1</numero>"
                                  "<obs><texto>outra</texto></obs></pedido>"));
  form.Click("Button12");
  // "Abrir" shows what the file holds in `obs/texto`.
  EXPECT_EQ(form.GridByName(V1).Value(u"Obs"), u"outra");
  port_.AnswerOpen(Put("sem-obs.xml", "<pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><numero>1</numero></pedido>"));
  form.Click("Button12");
  // A file without `obs` empties the cell rather than keeping the previous note.
  EXPECT_EQ(form.GridByName(V1).Value(u"Obs"), u"");
}

// The file has two items, a `quantidade` with a leading zero and no `cliente` or `parcela`.
TEST_F(FieldTableTest, OpenShowsEveryCellRowAndChangesNothingInTheDocument) {
  const std::string text =
      "<pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"9.9\"><numero>77</numero>"
      "<quantidade>012</quantidade><emissao>2016-04-12T18:00:00-02:00</emissao><entrega>2013-02-27</entrega>"
      "<item><codigo>Z9</codigo><descricao>lida</descricao></item><item><codigo>segundo</codigo></item></pedido>";
  const fs::path file = Put("aberto.xml", text);
  Open(file);
  // A successful open logs this line, stays on page 0 and records the path in both the file name
  // and the browser.
  EXPECT_EQ(form_.LogLines().back(), std::string(kNow) + " - Arquivo de Pedido de Teste carregado com sucesso!");
  EXPECT_EQ(form_.CurrentPage(), 0);
  EXPECT_EQ(form_.NomeArquivo(), file);
  EXPECT_EQ(form_.BrowserPath(), file);
  EXPECT_EQ(CellOf(V1, u"Versao"), u"9.9");
  // The integer conversion drops the leading zero from 012.
  EXPECT_EQ(CellOf(V1, u"Quantidade"), u"12");  // through the integer
  // A date-time cell shows the stored ISO text with its own offset, not a day-first form.
  EXPECT_EQ(CellOf(V1, u"Emissao"), u"2016-04-12T18:00:00-02:00");  // as stored
  EXPECT_EQ(CellOf(V1, u"Numero"), u"77");
  EXPECT_EQ(CellOf(V2, u"Nome"), u"");   // no cliente: empty
  EXPECT_EQ(CellOf(V3, u"Codigo"), u"Z9");  // the first item
  EXPECT_EQ(CellOf(V3, u"Descricao"), u"lida");
  EXPECT_EQ(CellOf(V4, u"Valor"), u"");  // the first item has no parcela: the list rule
  EXPECT_EQ(CellOf(V1, u"Obs"), u"");
  const std::string before = Xml();
  // Reading the document again must not create the optional or missing elements it navigates
  // through.
  form_.Table().Show(form_.CurrentDocument(), form_);
  EXPECT_EQ(Xml(), before);
  EXPECT_EQ(before.find("<cliente"), std::string::npos);
  EXPECT_EQ(before.find("<parcela"), std::string::npos);
  // What it shows builds the document again, but for its second item: no
  // client, no instalment, no note.
  form_.Click("Button10");
  // Rebuilt from what was shown: only the first item is kept, and `quantidade` carries 12.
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
  // The stored date-time, with the offset the build added.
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
  // A failed open clears the file name and browser path but keeps the built document current.
  EXPECT_TRUE(form_.NomeArquivo().empty());
  EXPECT_TRUE(form_.BrowserPath().empty());
  EXPECT_EQ(form_.CurrentPage(), 0);

  // A cancelled dialog: nothing at all.
  form_.ShowPage(1);
  // `nullopt` answers the dialog as cancelled.
  port_.AnswerOpen(std::nullopt);
  form_.Click("Button12");
  EXPECT_EQ(form_.CurrentPage(), 1);
  // Only the build's success line and the failed load's error line: the cancel logs nothing.
  EXPECT_EQ(form_.LogLines().size(), 2u);
}

// Rows reach their item through `REQUIRED_FIRST_ITEM` instead of the list rule.
TEST_F(FieldTableTest, ARequiredFirstItemFailsTheReadAfterTheRowsBeforeIt) {
  FieldTable<IXMLPedido> table({NewPedidoDocument, LoadPedidoDocument},
                               {Cell(V1, u"Versao", N(4, kDecimal), Doc, FIELD(Versao)),
                                Cell(V3, u"Codigo", C(10, kText), Doc / REQUIRED_FIRST_ITEM(Itens), FIELD(Codigo)),
                                Cell(V4, u"Valor", N(15, kDecimal), Doc / REQUIRED_FIRST_ITEM(Itens) / REQUIRED_FIRST_ITEM(Parcelas),
                                     FIELD(Valor))});
  // `Load` only parses the file. `Show` then fills the cells in row order.
  const auto doc = table.Load(Put("sem-item.xml", "<pedido xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"5\"/>"));
  // The `Codigo` row finds no item and throws. `Versao`, read before it, already shows 5.
  EXPECT_EQ(mdfe::testsupport::ErrorOf<xmlfw::EListError>([&] { table.Show(doc, form_); }), "List index out of bounds (0)");
  EXPECT_EQ(CellOf(V1, u"Versao"), u"5");
  // The failing row leaves its default in the cell.
  EXPECT_EQ(CellOf(V3, u"Codigo"), u"A1");
  // Under a list rule that found no item, a required item is missing too.
  FieldTable<IXMLPedido> nested({NewPedidoDocument, LoadPedidoDocument},
                                {Cell(V4, u"Valor", N(15, kDecimal), Item / REQUIRED_FIRST_ITEM(Parcelas), FIELD(Valor))});
  EXPECT_EQ(mdfe::testsupport::ErrorOf<xmlfw::EListError>([&] { nested.Show(doc, form_); }), "List index out of bounds (0)");
}

// A build first, so the current document can be compared after reading the response.
TEST_F(FieldTableTest, AResponsePageReadsAnotherDocumentThatNeverBecomesCurrent) {
  form_.Click("Button10");
  const auto current = form_.CurrentDocument();
  const fs::path file = Put("resposta.xml",
                            "<envelope xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><pedido><cliente>"
                            "<nome>Maria</nome></cliente></pedido><lote><proc NSU=\"41\"/><proc NSU=\"42\"/></lote>"
                            "</envelope>");
  // `Button3` reads through the envelope table with the `beforeLoad` hook.
  Open(file, "Button3");
  EXPECT_EQ(form_.LogLines().back(), std::string(kNow) + " - Arquivo de Pedido de Teste carregado com sucesso!");
  EXPECT_EQ(CellOf("ValueListEditor5", u"Versao"), u"3.00");
  EXPECT_EQ(CellOf("ValueListEditor5", u"Nome"), u"Maria");
  // Two `proc` items; the first one's `NSU` is read.
  EXPECT_EQ(CellOf("ValueListEditor5", u"NSU"), u"41");  // the first of the collection's items
  // The response page changes neither the current document nor the file name. It only sets the
  // browser path and records the `beforeLoad` call.
  EXPECT_EQ(form_.CurrentDocument(), current);
  EXPECT_EQ(form_.BrowserPath(), file);
  EXPECT_TRUE(form_.NomeArquivo().empty());
  EXPECT_EQ(form_.BeforeLoad(), std::vector<fs::path>{file});
  // A response whose collection has no item fills the rows before it, then fails.
  Open(Put("sem-proc.xml", "<envelope xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"4.00\"><lote/></envelope>"),
       "Button3");
  EXPECT_TRUE(form_.LogLines().back().find("Erro ao tentar carregar") != std::string::npos);
  EXPECT_EQ(CellOf("ValueListEditor5", u"Versao"), u"4.00");
  // The failed row leaves the `NSU` shown by the previous response.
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
    // A null `stored` marks a case that must throw `EConvertError` with the Portuguese message.
    if (c.stored != nullptr) {
      EXPECT_EQ(DateTimeForDocument(c.cell), c.stored) << sv::U16ToUtf8(c.cell);
    } else {
      EXPECT_EQ(mdfe::testsupport::ErrorOf<sv::EConvertError>([&] { DateTimeForDocument(c.cell); }),
                "'" + sv::U16ToUtf8(c.cell) + "' não é uma data e hora válida");
    }
  }
}

// Day-first dates take one- or two-digit fields and may carry a time, which is dropped. The ISO
// date is kept. Day-first with dashes, an impossible day and ISO with a time are refused.
TEST(CellDates, DateCellsInBothForms) {
  for (const char16_t* cell : {u"27/02/2013", u"27/2/2013", u"2013-02-27", u"27/02/2013 18:00"})
    EXPECT_EQ(DateForDocument(cell), u"2013-02-27") << sv::U16ToUtf8(cell);
  for (const char16_t* cell : {u"2013-02-30", u"27-02-2013", u"2013-02-27T18:00:00", u"x"})
    EXPECT_EQ(mdfe::testsupport::ErrorOf<sv::EConvertError>([&] { DateForDocument(cell); }),
              "'" + sv::U16ToUtf8(cell) + "' não é uma data válida")
        << sv::U16ToUtf8(cell);
}

// --- What "1. Novo" left out of the document opened ---------------------------

DocumentOutline OutlineOf(const std::string& xml) {
  const auto document = xmlfw::LoadXMLDocumentFromBytes(xml);
  return DocumentOutline(*document->DOMDocument().DocumentElement());
}

// The opened side has two `b` items with three `c` in all, two of them under the first `b`. It
// also has an attribute under a prefixed namespace.
TEST(DocumentOutline, NamesWhatTheBuiltDocumentLacksAtTheTopOfEachLoss) {
  const DocumentOutline opened = OutlineOf(
      "<a versao=\"1\" xmlns=\"urn:x\" xmlns:p=\"urn:p\"><b><c>1</c><c>3</c></b><b><c>2</c><d/></b><e><f><g/></f></e>"
      "<h p:i=\"1\"/></a>");
  EXPECT_EQ(opened.Count("b"), 2u);
  EXPECT_EQ(opened.Count("b/c"), 3u);
  // Counts only on the first item of each list: the first `b` holds two `c`.
  EXPECT_EQ(opened.CountOnFirstItems("b/c"), 2u);  // the list of the first b
  EXPECT_EQ(opened.Count("@versao"), 1u);
  EXPECT_EQ(opened.Count("@xmlns"), 0u);  // a namespace declaration is no content
  EXPECT_TRUE(opened.HoldsOnFirstItems("b/c"));
  EXPECT_FALSE(opened.HoldsOnFirstItems("b/d"));  // only under the second b
  // The prefixed attribute is matched by its local name, as `h/@i`.
  EXPECT_TRUE(opened.HoldsOnFirstItems("h/@i"));

  struct Case {
    const char* name;
    const char* built;
    std::vector<std::string> lost;
  };
  for (const Case& c : {
           // Values differ (`versao` 2 against 1) yet nothing is lost: only presence is compared.
           Case{"Nothing", "<a versao=\"2\"><b><c/><c/></b><b><c/><d/></b><e><f><g/></f></e><h i=\"\"/></a>", {}},
           Case{"FewerItemsAndWhatOnlyTheOthersHeld",
                "<a versao=\"2\"><b><c/></b><e><f><g/></f></e><h i=\"\"/></a>",
                {"b (1 de 2 itens)", "b/c (1 de 2 itens)", "b/d"}},
           Case{"AnElementAndWhatItHolds", "<a versao=\"2\"><b><c/><c/></b><b><c/><d/></b><h i=\"\"/></a>", {"e"}},
           Case{"AnAttribute", "<a><b><c/><c/></b><b><c/><d/></b><e><f><g/></f></e><h/></a>", {"@versao", "h/@i"}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(opened.LostIn(OutlineOf(c.built)), c.lost);
  }
}

// `LeftOutLine` gives no line without losses and lists up to six, joining the last with "e".
// Beyond six it names five and counts the rest: 9 − 5 = 4.
TEST(DocumentOutline, TheLogLineNamesTheFirstFewLosses) {
  struct Case {
    int losses;
    const char* line;  // nullptr: none
  };
  for (const Case& c : {
           Case{0, nullptr},
           Case{1, " - Do arquivo aberto, o documento gerado não traz: x1."},
           Case{3, " - Do arquivo aberto, o documento gerado não traz: x1, x2 e x3."},
           Case{6, " - Do arquivo aberto, o documento gerado não traz: x1, x2, x3, x4, x5 e x6."},
           Case{9, " - Do arquivo aberto, o documento gerado não traz: x1, x2, x3, x4, x5 e mais 4."},
       }) {
    // Root holding x1 to xN, compared with an empty root, so every child is a loss.
    std::string opened = "<a>";
    for (int i = 1; i <= c.losses; ++i) opened += "<x" + std::to_string(i) + "/>";
    const auto line = LeftOutLine(OutlineOf(opened + "</a>"), OutlineOf("<a/>"));
    if (c.line == nullptr) {
      EXPECT_FALSE(line) << *line;
    } else {
      EXPECT_EQ(line.value_or("(none)"), c.line);
    }
  }
}

// --- The property check -------------------------------------------------------

TEST(FieldTableCheck, ASoundTableHasNoProblem) {
  KitForm form;
  const FieldTable<IXMLEnvelope> response = EnvelopeTable();
  EXPECT_EQ(FieldTableProblems(form, {&form.Table(), &response}), std::vector<std::string>{});
}

TEST(FieldTableCheck, FindsWhatMakesATableWrong) {
  // Tail of the message for a grid cell that no row binds and no table lists as unbound on
  // purpose.
  const std::string kUnbound = "is shown but neither written nor read, and not left unbound on purpose";
  struct Case {
    const char* name;
    // `at` is a 0-based index into `PedidoRows()`. Problems number rows from 1, counting each cell
    // of a choice alternative: index 6 is row 7.
    std::vector<FieldRow<IXMLPedido>> rows;  // replace the table's rows from `at` on
    std::size_t at;
    std::vector<std::string> problems;
  };
  // Overwrites rows in place, keeping all 16, so `at` plus the count must stay within the vector.
  auto replaced = [](std::size_t at, std::vector<FieldRow<IXMLPedido>> rows) {
    std::vector<FieldRow<IXMLPedido>> all = PedidoRows();
    for (std::size_t i = 0; i < rows.size(); ++i) all[at + i] = std::move(rows[i]);
    return all;
  };
  // Builds the `CPF` cell with any accessor, so a case can bind it to another element or mix
  // getters and setters.
  const auto cpf = [](auto acc) { return Cell(V2, u"CPF", N(11, kDigits), Cliente, acc); };
  const auto cnpj = Cell(V2, u"CNPJ", N(14, kDigits), Cliente, FIELD(CNPJ));
  // Each case lists every problem the check returns, in order, including the unbound cell its
  // change leaves behind.
  const Case cases[] = {
      {"UnknownGrid", {Cell("ValueListEditor9", u"Versao", N(4, kDecimal), Doc, FIELD(Versao))}, 0,
       {"row 1 (ValueListEditor9 Versao) names a grid the form lacks",
        "cell ValueListEditor1 Versao " + kUnbound}},
      {"UnknownKey", {Cell(V1, u"Versão", N(4, kDecimal), Doc, FIELD(Versao))}, 0,
       {"row 1 (ValueListEditor1 Versão) names a key its grid lacks",
        "cell ValueListEditor1 Versao " + kUnbound}},
      {"OneCellTwice", {Choice({Cell(V2, u"nome", N(11, kDigits), Cliente, FIELD(CPF))}, {cnpj})}, 6,
       {"row 7 (ValueListEditor2 nome) binds a cell an earlier row binds",
        "cell ValueListEditor2 CPF " + kUnbound}},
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
       {"cell ValueListEditor1 Obs " + kUnbound, "row 15 is optional, but no cell row reaches into its element"}},
      // A cell a step fills, but no row reads back, shows what the document may not hold.
      {"AStepFillsACellNoRowReads",
       {OwnStep(Doc, [](const auto&) {}, {{V1, u"Obs"}}), OwnStep(Doc, [](const auto&) {})}, 13,
       {"cell ValueListEditor1 Obs " + kUnbound}},
      {"AStepNamesACellTheFormLacks",
       {OptionalGroup(Obs), Cell(V1, u"Obs", AsTyped, Obs, FIELD(Texto)), OwnStep(Doc, [](const auto&) {}, {{V1, u"Nada"}})},
       13,
       {"row 17 cell ValueListEditor1 Nada names a key its grid lacks"}},
      {"AStepFillsACellARowReads",
       {OptionalGroup(Obs), FilledByStep(Cell(V1, u"Obs", AsTyped, Obs, FIELD(Texto))),
        OwnStep(Doc, [](const auto&) {}, {{V1, u"Obs"}})},
       13,
       {}},
      {"RowApartFromItsOptionalItem",
       {OptionalGroup(Obs), Cell(V1, u"Obs", AsTyped, Obs, FIELD(Texto)),
        DateCell(V4, u"Vencimento", Parcela, FIELD(Vencimento))},
       12,
       {"row 16 (ValueListEditor4 Vencimento) reaches into the optional element of row 12 but stands apart from its "
        "rows"}},
  };
  // A fresh form per case keeps the grids at their defaults.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitForm form;
    // The envelope table is passed too, so `ValueListEditor5` cells count as bound.
    const FieldTable<IXMLPedido> table({NewPedidoDocument, LoadPedidoDocument}, replaced(c.at, c.rows));
    const FieldTable<IXMLEnvelope> response = EnvelopeTable();
    EXPECT_EQ(FieldTableProblems(form, {&table, &response}), c.problems);
  }
  // A cell no row binds is found unless the table lists it as left unbound on purpose.
  KitForm form;
  const FieldTable<IXMLEnvelope> response = EnvelopeTable();
  // Checked alone, the order table leaves the three response cells unbound.
  EXPECT_EQ(FieldTableProblems(form, {&form.Table()}),
            (std::vector<std::string>{"cell ValueListEditor5 Versao " + kUnbound, "cell ValueListEditor5 Nome " + kUnbound,
                                      "cell ValueListEditor5 NSU " + kUnbound}));
  // The third argument lists cells left unbound on purpose. Key matching ignores case, as the
  // lowercase `nome` shows, while the accented `Versão` key above did not match.
  const FieldTable<IXMLPedido> shown({NewPedidoDocument, LoadPedidoDocument}, PedidoRows(),
                                     {{"ValueListEditor5", u"Versao"}, {"ValueListEditor5", u"nome"},
                                      {"ValueListEditor5", u"NSU"}});
  EXPECT_EQ(FieldTableProblems(form, {&shown}), std::vector<std::string>{});
}

}  // namespace
}  // namespace mdfe::editor
