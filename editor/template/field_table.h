// The two-way field table of a program: one row per grid cell it binds and
// per build step of its own, in the order "1. Novo" runs them. The same rows
// build a document from the grids ("1. Novo") and show a document in the
// grids ("Abrir").
//
//   using namespace mdfe_v300;
//   constexpr auto Doc = Start<IXMLTMDFe>;
//   constexpr auto Ide = Doc / CHILD(InfMDFe) / CHILD(Ide);
//   constexpr auto MunCarrega = Ide / FIRST_ITEM(InfMunCarrega);
//   constexpr auto Percurso = Ide / FIRST_ITEM(InfPercurso);
//   constexpr auto Emit = Doc / CHILD(InfMDFe) / CHILD(Emit);
//
//   FieldTable<IXMLTMDFe> table({NewMDFeDocument, LoadMDFeDocument}, {
//       Cell("ValueListEditor3", u"CUF", N(2, kText), Ide, FIELD(CUF)),
//       DateTimeCell("ValueListEditor3", u"DhEmi", Ide, FIELD(DhEmi)),
//       NewItem(MunCarrega),
//       Cell("ValueListEditor1", u"CMunCarrega", N(7, kDigits), MunCarrega, FIELD(CMunCarrega)),
//       OptionalItem(Percurso),
//       Cell("ValueListEditor5", u"UFPer", C(2, kText), Percurso, FIELD(UFPer)),
//       Choice({Cell("ValueListEditor4", u"CNPJ", N(14, kDigits), Emit, FIELD(CNPJ))},
//              {Cell("ValueListEditor4", u"CPF", N(11, kDigits), Emit, FIELD(CPF))}),
//       OwnStep(Doc, [this](const auto& doc) { ... }),
//   });
//
// Building, a Cell row runs its cell check (fncValidaCampo with its kind,
// limit and schema class, which leaves the checked value in the cell) and
// writes the cell when the check answers that it holds something; an
// AsTyped row writes the cell exactly as it stands, empty or not, but for an
// empty cell whose element the document opened by the last "Abrir" did not
// hold. A DateTimeCell or DateCell row writes its cell, converted, when it is
// not empty. A NewItem row appends one item to its list; the rows after it
// write into the list's first item. An OptionalItem or OptionalGroup row and
// the rows that reach into its element are left out when none of their cells
// holds a value. Of a Choice, only the first alternative with a cell holding
// a typed value is written (the first alternative when none has one); the
// cells of the others keep their text.
//
// Reading, every cell row sets its cell to the text of its element as the
// document stores it (empty when the element is missing), in table order;
// reading changes nothing in the document.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "editor/template/document_outline.h"
#include "editor/template/editor_form.h"
#include "editor/template/field_access.h"
#include "editor/template/field_navigator.h"
#include "model/fields/cell_check.h"
#include "xmlsig/core/errors.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor {

// The check a cell passes before "1. Novo" writes it: the kind and limit of
// the field helpers' fncValidaCampo and the schema class of the element it
// goes into, which picks the rule (a code of digits drops its mask, a
// decimal reads its Brazilian form; text follows the kind), or none.
using model::SchemaClass;
inline constexpr SchemaClass kDigits = SchemaClass::Digits;
inline constexpr SchemaClass kDecimal = SchemaClass::Decimal;
inline constexpr SchemaClass kText = SchemaClass::Text;

struct CellCheck {
  char kind = 0;    // 'C' text, 'N' or 'D' number; 0: as typed
  int atMost = -1;  // characters kept; -1: no limit
  SchemaClass schemaClass = SchemaClass::Text;
  constexpr bool IsAsTyped() const { return kind == 0; }
};
constexpr CellCheck C(int atMost, SchemaClass c) { return {'C', atMost, c}; }
constexpr CellCheck N(int atMost, SchemaClass c) { return {'N', atMost, c}; }
constexpr CellCheck D(int atMost, SchemaClass c) { return {'D', atMost, c}; }
constexpr CellCheck C(SchemaClass c) { return C(-1, c); }
constexpr CellCheck N(SchemaClass c) { return N(-1, c); }
constexpr CellCheck D(SchemaClass c) { return D(-1, c); }
// The value as the grid holds it: not trimmed, filtered or cut, and written even when empty.
inline constexpr CellCheck AsTyped{};

struct CellName {
  std::string grid;
  std::u16string key;
};

enum class RowKind {
  Cell,           // a grid cell into an item of the document, and back
  DateTime,       // a date and time cell, converted (DateTimeForDocument)
  Date,           // a date cell, converted (DateForDocument)
  NewItem,        // one new item appended to a list; building only
  OptionalItem,   // the same, only when a cell of the item holds a value
  OptionalGroup,  // an element written only when one of its cells holds a value
  Step,           // a build step of the program's own; building only
  Choice,         // the alternatives of a choice, until the table lays them out as rows
};

// A row without its document type: what the property check reads.
struct FieldRowInfo {
  RowKind kind = RowKind::Cell;
  std::string grid;  // Cell, DateTime, Date
  std::u16string key;
  CellCheck check;              // Cell
  std::vector<CellName> cells;  // Step: the cells it reads or fills
  bool addsItsKey = false;      // its key is not in its grid: the cell check adds it as an empty row
  bool filledByStep = false;    // a step of the program's own fills the cell and writes its element
  NavigatorPath path;           // the steps of its navigator: the rows within an optional row reach into its element
  int choice = -1;              // the rows of a Choice: which choice of the table (from 0), and which alternative
  int alternative = -1;

  bool BindsCell() const { return kind == RowKind::Cell || kind == RowKind::DateTime || kind == RowKind::Date; }
  bool IsOptional() const { return kind == RowKind::OptionalItem || kind == RowKind::OptionalGroup; }
};

// Navigators and accessors hold nothing (their lambdas capture nothing), so a
// row keeps plain functions instantiated from their types; only a program's
// own step, which may hold what it needs, is a std::function.
template <class I>
struct FieldRow : FieldRowInfo {
  using Root = std::shared_ptr<I>;
  void (*write)(const Root&, const std::u16string&) = nullptr;  // Cell, DateTime, Date
  std::u16string (*value)(const Root&) = nullptr;               // Cell, DateTime, Date: "" when missing
  void (*addItem)(const Root&) = nullptr;                       // NewItem, OptionalItem
  std::function<void(const Root&)> step;                        // Step
  std::vector<std::vector<FieldRow>> alternatives;              // Choice
};

// The text a cell row writes, after its check or conversion; none when
// nothing is written. Raises when a date cell holds no date.
std::optional<std::u16string> CellForDocument(ValueListGrid& grid, const FieldRowInfo& row);
// The text a cell row's check would leave in its cell (the cell's text for
// any other row), without writing to the grid.
std::u16string CheckedText(const ValueListGrid& grid, const FieldRowInfo& row);
// Whether a cell row's cell holds a value, for the optional rows: a checked
// cell one that passes its check (which leaves its result in the cell), any
// other cell one that is not empty. Converts nothing.
bool CellHoldsValue(ValueListGrid& grid, const FieldRowInfo& row);
// Whether a cell row's cell holds a value the user typed, for the choices:
// CheckedText, trimmed, is neither empty nor the lone "0" that "Limpar
// Campos" leaves. Writes nothing to the grid.
bool HoldsTypedValue(const ValueListGrid& grid, const FieldRowInfo& row);
// Whether "1. Novo" would write the cell of an AsTyped row as an empty
// element: the rule after "Abrir" leaves it out when the opened document did
// not hold that element.
bool WritesEmptyElement(const ValueListGrid& grid, const FieldRowInfo& row);

// What the property check needs of a table of any document type.
class FieldTableView {
public:
  virtual ~FieldTableView() = default;
  virtual std::size_t RowCount() const = 0;
  virtual const FieldRowInfo& Info(std::size_t row) const = 0;
  // Cells of the grids that no row binds on purpose: read or written by the
  // program's own handlers (the batch builder's batch cells), or shown and
  // used by nothing (a keyless last row of the road-modal editor).
  virtual const std::vector<CellName>& UnboundOnPurpose() const = 0;
  // Runs the rows on a new document with a distinct marker for every cell
  // row (every optional item appended, every alternative written), bypassing
  // checks and conversions: a row that writes into the element of an earlier
  // row, a row that fails, and a cell row that does not read its own marker
  // back. Empty for a table without a New routine.
  virtual std::vector<std::string> StructureProblems() const = 0;
  // The document those markers make, written out (every optional item
  // appended, every alternative written), so that a test can find the
  // element each cell row writes; empty for a table without a New routine.
  // Raises at a row that cannot be written (StructureProblems names it).
  virtual std::string MarkedDocument() const = 0;
};

// "row 12 (ValueListEditor3 DhEmi)": rows count from 1, as the build steps do.
std::string DescribeRow(std::size_t index, const FieldRowInfo& row);
// The end of the rows that stand within the optional row `row`: the first
// row after it that does not reach into its element.
std::size_t OptionalEnd(const FieldTableView& table, std::size_t row);
// The end of the choice whose first row is `row`.
std::size_t ChoiceEnd(const FieldTableView& table, std::size_t row);
// Whether a cell row of the rows [begin, end) holds a value (CellHoldsValue;
// the cells of a choice are only probed, so that "1. Novo" changes no
// alternative it does not write).
bool AnyCellHoldsValue(EditorForm& form, const FieldTableView& table, std::size_t begin, std::size_t end);
// The first alternative of the choice [begin, end) with a cell holding a
// typed value (HoldsTypedValue); -1 when none has one.
int ChosenAlternative(const EditorForm& form, const FieldTableView& table, std::size_t begin, std::size_t end);
// The log line that names the cells of the choice [begin, end) that hold a
// typed value but are not written, the alternative `chosen` being written:
// " - O valor digitado em CPF (AutXML) não foi gravado: o documento leva só
// um de CNPJ e CPF."; none when no other alternative holds one.
std::optional<std::string> LeftOutAlternativesLine(const EditorForm& form, const FieldTableView& table,
                                                   std::size_t begin, std::size_t end, int chosen);
// A cell as the log names it: its key and the page of its grid, "CPF (AutXML)".
std::string CellPlace(const EditorForm& form, std::string_view grid, std::u16string_view key);
// "1. Novo" cannot take the cell: its failure line is followed by "O valor
// de <cell> não foi aceito: <why>.".
BuildRefusal RefusedCell(const EditorForm& form, std::string_view grid, std::u16string_view key, std::string_view why);
// The same for a cell row whose conversion failed (a date and time, a date,
// an integer item).
BuildRefusal RefusedCell(const EditorForm& form, const FieldRowInfo& row, const std::exception& conversion);
// Why a text that is no integer is refused: in Portuguese, with the
// conversion's own text after it.
std::string NoIntegerReason(const std::exception& conversion);
// The marker the structure check writes for row `index`: digits, so that
// integer items take it too.
std::u16string StructureMarker(std::size_t index);
// Whether serialized XML holds `marker` as an element's text or an attribute's value.
bool HoldsMarker(const std::string& xml, const std::u16string& marker);

template <class I>
class FieldTable final : public FieldTableView {
public:
  using Root = std::shared_ptr<I>;
  // The document routines of the binding unit.
  struct Routines {
    std::function<Root()> newDocument;                       // may be empty for a table that only reads
    std::function<Root(const std::u16string& file)> load;
  };

  // A Choice row becomes the rows of its alternatives, in order; an
  // alternative is one or more cell rows (std::invalid_argument otherwise).
  // `unboundOnPurpose` names the grid cells no row binds on purpose.
  FieldTable(Routines routines, std::vector<FieldRow<I>> rows, std::vector<CellName> unboundOnPurpose = {})
      : routines_(std::move(routines)), unboundOnPurpose_(std::move(unboundOnPurpose)) {
    int choices = 0;
    for (FieldRow<I>& row : rows) {
      if (row.kind != RowKind::Choice) {
        rows_.push_back(std::move(row));
        continue;
      }
      for (std::size_t a = 0; a < row.alternatives.size(); ++a) {
        std::vector<FieldRow<I>>& alternative = row.alternatives[a];
        if (alternative.empty() || !std::all_of(alternative.begin(), alternative.end(),
                                                 [](const FieldRow<I>& inner) { return inner.BindsCell(); }))
          throw std::invalid_argument("an alternative of a choice is one or more cell rows");
        for (FieldRow<I>& inner : alternative) {
          inner.choice = choices;
          inner.alternative = static_cast<int>(a);
          rows_.push_back(std::move(inner));
        }
      }
      ++choices;
    }
  }

  // "1. Novo": a new document (encoding "UTF-8") built from the grids of
  // `form`; into `notes`, the log lines that name the alternatives of a
  // choice it left out. Raises at the first row that fails (a cell it cannot
  // take as a BuildRefusal); the cells checked so far keep their checked
  // values.
  Root Build(EditorForm& form, std::vector<std::string>* notes = nullptr) const {
    Root doc = routines_.newDocument();
    doc->OwnerDocument()->SetEncoding(u"UTF-8");
    const DocumentOutline* opened = form.OpenedOutline();
    std::size_t i = 0;
    while (i < rows_.size()) {
      const FieldRow<I>& row = rows_[i];
      if (row.IsOptional()) {
        const std::size_t end = OptionalEnd(*this, i);
        if (!AnyCellHoldsValue(form, *this, i + 1, end)) {
          i = end;
          continue;
        }
        if (row.kind == RowKind::OptionalItem) row.addItem(doc);
        ++i;
      } else if (row.kind == RowKind::Step) {
        row.step(doc);
        ++i;
      } else if (!row.BindsCell()) {
        row.addItem(doc);
        ++i;
      } else if (row.choice >= 0) {
        const std::size_t begin = i;
        const std::size_t end = ChoiceEnd(*this, i);
        const int chosen = ChosenAlternative(form, *this, begin, end);
        for (; i < end; ++i)
          if (rows_[i].alternative == std::max(chosen, 0)) Write(form, doc, i, opened);
        if (notes != nullptr && chosen >= 0)
          if (auto line = LeftOutAlternativesLine(form, *this, begin, end, chosen)) notes->push_back(std::move(*line));
      } else {
        Write(form, doc, i, opened);
        ++i;
      }
    }
    return doc;
  }

  // The document in `file`, bound to its root; raises when it cannot be read
  // or its root is another element.
  Root Load(const std::filesystem::path& file) const { return routines_.load(sv::Utf8ToU16(file.string())); }

  // "Abrir": every cell row, in order, into the grids of `form` (a key its
  // grid lacks is added, as the cell check adds it). Raises at a
  // REQUIRED_FIRST_ITEM list without items; the cells filled so far keep
  // their new values.
  void Show(const Root& doc, EditorForm& form) const {
    for (const FieldRow<I>& row : rows_)
      if (row.BindsCell()) form.GridByName(row.grid).SetValue(row.key, row.value(doc));
  }

  const std::vector<FieldRow<I>>& Rows() const { return rows_; }

  std::size_t RowCount() const override { return rows_.size(); }
  const FieldRowInfo& Info(std::size_t row) const override { return rows_.at(row); }
  const std::vector<CellName>& UnboundOnPurpose() const override { return unboundOnPurpose_; }

  // Where the cell row `row` writes, as a DocumentOutline path ("" when no
  // row of the kind writes, or the table cannot build): found once, from a
  // new document its rows fill with markers, as the property check fills it.
  const std::string& ElementPath(std::size_t row) const {
    static const std::string kUnknown;
    if (!paths_) paths_ = FindElementPaths();
    return paths_ ? paths_->at(row) : kUnknown;
  }

  std::vector<std::string> StructureProblems() const override {
    std::vector<std::string> problems;
    if (!routines_.newDocument) return problems;
    const Root doc = routines_.newDocument();
    std::vector<std::size_t> written;  // rows whose marker must still be in the document
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const FieldRow<I>& row = rows_[i];
      if (row.kind == RowKind::Step || row.kind == RowKind::OptionalGroup) continue;
      try {
        if (!row.BindsCell()) {
          row.addItem(doc);
          continue;
        }
        row.write(doc, StructureMarker(i));
      } catch (const std::exception& e) {
        problems.push_back(DescribeRow(i, row) + " fails: " + e.what());
        return problems;  // the rows after it may need what it did not make
      }
      const std::string xml = doc->OwnerDocument()->SaveToBytes();
      std::erase_if(written, [&](std::size_t earlier) {
        if (HoldsMarker(xml, StructureMarker(earlier))) return false;
        problems.push_back(DescribeRow(i, row) + " writes the element of " + DescribeRow(earlier, rows_[earlier]));
        return true;
      });
      written.push_back(i);
    }
    for (const std::size_t i : written) {
      const FieldRow<I>& row = rows_[i];
      try {
        const std::u16string read = row.value(doc);
        if (read != StructureMarker(i))
          problems.push_back(DescribeRow(i, row) + " reads back \"" + sv::U16ToUtf8(read) + "\", not what it wrote");
      } catch (const std::exception& e) {
        problems.push_back(DescribeRow(i, row) + " fails reading: " + e.what());
      }
    }
    return problems;
  }

  std::string MarkedDocument() const override {
    if (!routines_.newDocument) return {};
    return MarkedRoot()->OwnerDocument()->SaveToBytes();
  }

private:
  // Writes the cell row `i`, but for an empty cell written as typed whose
  // element the document opened by the last "Abrir" (`opened`) did not hold.
  void Write(EditorForm& form, const Root& doc, std::size_t i, const DocumentOutline* opened) const {
    const FieldRow<I>& row = rows_[i];
    if (row.filledByStep) return;
    ValueListGrid& grid = form.GridByName(row.grid);
    if (opened != nullptr && WritesEmptyElement(grid, row)) {
      const std::string& path = ElementPath(i);
      if (!path.empty() && !opened->HoldsOnFirstItems(path)) return;
    }
    try {
      if (const auto text = CellForDocument(grid, row)) row.write(doc, *text);
    } catch (const sv::EConvertError& e) {
      throw RefusedCell(form, row, e);
    }
  }

  // A new document with the marker of every cell row written into it (every
  // optional item appended, every alternative written). Raises at a row that
  // cannot be written.
  Root MarkedRoot() const {
    const Root doc = routines_.newDocument();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const FieldRow<I>& row = rows_[i];
      if (row.kind == RowKind::Step || row.kind == RowKind::OptionalGroup) continue;
      if (row.BindsCell())
        row.write(doc, StructureMarker(i));
      else
        row.addItem(doc);
    }
    return doc;
  }

  // None when the New routine or a row fails (a table the property check
  // finds wrong): its rows then write as before, and the next build tries again.
  std::optional<std::vector<std::string>> FindElementPaths() const {
    std::vector<std::string> paths(rows_.size());
    if (!routines_.newDocument) return paths;
    try {
      const Root doc = MarkedRoot();
      const sv::TSvXMLDOMElement* root = doc->OwnerDocument()->DOMDocument().DocumentElement();
      if (root == nullptr) return paths;
      const std::map<std::u16string, std::string> found = PathOfEachValue(*root);
      for (std::size_t i = 0; i < rows_.size(); ++i)
        if (const auto it = found.find(StructureMarker(i)); rows_[i].BindsCell() && it != found.end())
          paths[i] = it->second;
    } catch (const std::exception&) {
      return std::nullopt;
    }
    return paths;
  }

  Routines routines_;
  std::vector<FieldRow<I>> rows_;
  std::vector<CellName> unboundOnPurpose_;
  mutable std::optional<std::vector<std::string>> paths_;
};

// --- Rows ------------------------------------------------------------------

template <class Nav>
using RootOf = typename NavigatorRoot<Nav>::type;

namespace detail {

// Whether a navigator or accessor holds nothing, so that a value of its type
// made anew does what the one written in the table does.
template <class T>
inline constexpr bool kStateless = std::is_empty_v<T> && std::is_default_constructible_v<T>;
template <class Get, class Set>
inline constexpr bool kStateless<Accessor<Get, Set>> = kStateless<Get> && kStateless<Set>;
template <class Get>
inline constexpr bool kStateless<ChildStep<Get>> = kStateless<Get>;
template <class GetList, bool kRequired>
inline constexpr bool kStateless<FirstItemStep<GetList, kRequired>> = kStateless<GetList>;
template <class GetItem, bool kRequired>
inline constexpr bool kStateless<FirstOwnItemStep<GetItem, kRequired>> = kStateless<GetItem>;
template <class Root, class... Steps>
inline constexpr bool kStateless<Navigator<Root, Steps...>> = (kStateless<Steps> && ...);

// The element a navigator reaches, walked in one function for all the rows
// that share the navigator rather than inlined into each of them.
template <class Nav>
[[gnu::noinline]] auto Reached(const std::shared_ptr<RootOf<Nav>>& doc, Reach reach) {
  return Nav{}(doc, reach);
}

template <class Nav, class Acc>
void WriteCell(const std::shared_ptr<RootOf<Nav>>& doc, const std::u16string& text) {
  Acc{}.set(Reached<Nav>(doc, Reach::Building), text);
}

template <class Nav, class Acc>
std::u16string ReadCell(const std::shared_ptr<RootOf<Nav>>& doc) {
  const auto element = Reached<Nav>(doc, Reach::Reading);
  return element ? Acc{}.get(element) : std::u16string();
}

template <class Nav>
void AddItem(const std::shared_ptr<RootOf<Nav>>& doc) {
  Nav{}.AddItem(doc);
}

// What a row does, as constants: Cell and the other row makers below hand
// them to one function per document type, which makes the row.
template <class I>
struct RowFunctions {
  NavigatorPath (*path)() = nullptr;
  decltype(FieldRow<I>::write) write = nullptr;
  decltype(FieldRow<I>::value) value = nullptr;
  decltype(FieldRow<I>::addItem) addItem = nullptr;
};

template <class Nav>
constexpr RowFunctions<RootOf<Nav>> NavigatorFunctions() {
  static_assert(kIsRooted<Nav>, "a row's navigator starts at Start<I>, the root of its document");
  static_assert(kStateless<Nav>, "a row's navigator is made of CHILD and list steps, which capture nothing");
  return {.path = &Nav::Path};
}

template <class Nav>
inline constexpr RowFunctions<RootOf<Nav>> kNavigatorFunctions = NavigatorFunctions<Nav>();

template <class Nav>
inline constexpr RowFunctions<RootOf<Nav>> kItemFunctions = {.path = kNavigatorFunctions<Nav>.path,
                                                             .addItem = &AddItem<Nav>};

template <class Nav, class Acc>
constexpr RowFunctions<RootOf<Nav>> CellFunctions() {
  static_assert(kStateless<Acc>, "a row's accessor is a FIELD or an Accessor of lambdas that capture nothing");
  return {.path = kNavigatorFunctions<Nav>.path, .write = &WriteCell<Nav, Acc>, .value = &ReadCell<Nav, Acc>};
}

template <class Nav, class Acc>
inline constexpr RowFunctions<RootOf<Nav>> kCellFunctions = CellFunctions<Nav, Acc>();

// A row of its kind and functions: one function for every row of a document type.
template <class I>
FieldRow<I> RowOf(RowKind kind, const RowFunctions<I>& functions) {
  FieldRow<I> row;
  row.kind = kind;
  row.path = functions.path();
  row.write = functions.write;
  row.value = functions.value;
  row.addItem = functions.addItem;
  return row;
}

template <class I>
FieldRow<I> CellRowOf(RowKind kind, std::string_view grid, std::u16string_view key, CellCheck check,
                      const RowFunctions<I>& functions) {
  FieldRow<I> row = RowOf(kind, functions);
  row.grid = grid;
  row.key = key;
  row.check = check;
  return row;
}

}  // namespace detail

// A grid cell, checked, into the item `acc` of the element `nav` reaches.
template <class Nav, class Acc>
FieldRow<RootOf<Nav>> Cell(std::string_view grid, std::u16string_view key, CellCheck check, const Nav&, const Acc&) {
  return detail::CellRowOf(RowKind::Cell, grid, key, check, detail::kCellFunctions<Nav, Acc>);
}

// A date and time cell: not checked; when not empty, written as
// DateTimeForDocument gives it (a cell that is no date and time fails the build).
template <class Nav, class Acc>
FieldRow<RootOf<Nav>> DateTimeCell(std::string_view grid, std::u16string_view key, const Nav&, const Acc&) {
  return detail::CellRowOf(RowKind::DateTime, grid, key, AsTyped, detail::kCellFunctions<Nav, Acc>);
}

// A date cell: not checked; when not empty, written as DateForDocument gives it.
template <class Nav, class Acc>
FieldRow<RootOf<Nav>> DateCell(std::string_view grid, std::u16string_view key, const Nav&, const Acc&) {
  return detail::CellRowOf(RowKind::Date, grid, key, AsTyped, detail::kCellFunctions<Nav, Acc>);
}

// One new item appended to the list of `nav`'s last step (FIRST_ITEM or
// REQUIRED_FIRST_ITEM): the item is there even when no cell is written into
// it. For a list the schema requires.
template <class Nav>
FieldRow<RootOf<Nav>> NewItem(const Nav&) {
  return detail::RowOf(RowKind::NewItem, detail::kItemFunctions<Nav>);
}

// The item of an optional list: appended, as NewItem appends it, only when a
// cell of the rows after it that reach into the item holds a value; else
// those rows are left out, and the list gets no item.
template <class Nav>
FieldRow<RootOf<Nav>> OptionalItem(const Nav&) {
  return detail::RowOf(RowKind::OptionalItem, detail::kItemFunctions<Nav>);
}

// An optional element (a CHILD step) whose cells may all be written as typed:
// the rows after it that reach into it are left out when none of their cells
// holds a value, so that no empty group is written.
template <class Nav>
FieldRow<RootOf<Nav>> OptionalGroup(const Nav&) {
  static_assert(Nav::kEndsInChild, "OptionalGroup needs a navigator that ends in CHILD");
  return detail::RowOf(RowKind::OptionalGroup, detail::kNavigatorFunctions<Nav>);
}

// Alternatives of one choice of the schema, each one or more cell rows, in
// the schema's order. "1. Novo" writes the first alternative that has a cell
// holding a typed value (HoldsTypedValue), its rows as they would be written
// outside a choice, and logs which cells of the others held one; when none
// has one, it writes the first. The cells of the alternatives it does not
// write keep their text.
//
//   Choice({Cell(V, u"CodBanco", C(5, kText), Banc, FIELD(CodBanco)),
//           Cell(V, u"CodAgencia", C(10, kText), Banc, FIELD(CodAgencia))},
//          {Cell(V, u"CNPJIPEF", N(14, kDigits), Banc, FIELD(CNPJIPEF))})
template <class I>
FieldRow<I> Choice(std::initializer_list<FieldRow<I>> first, std::initializer_list<FieldRow<I>> second) {
  FieldRow<I> row;
  row.kind = RowKind::Choice;
  row.alternatives = {first, second};
  return row;
}
template <class I>
FieldRow<I> Choice(std::initializer_list<FieldRow<I>> first, std::initializer_list<FieldRow<I>> second,
                   std::initializer_list<FieldRow<I>> third) {
  FieldRow<I> row = Choice(first, second);
  row.alternatives.emplace_back(third);
  return row;
}

// A build step of the program's own, at its place among the rows: `step`
// gets the element `nav` reaches. `cells` names the grid cells it reads or
// fills, for the property check.
template <class Nav, class Fn>
FieldRow<RootOf<Nav>> OwnStep(const Nav&, Fn step, std::vector<CellName> cells = {}) {
  FieldRow<RootOf<Nav>> row = detail::RowOf(RowKind::Step, detail::kNavigatorFunctions<Nav>);
  row.cells = std::move(cells);
  row.step = [step = std::move(step)](const std::shared_ptr<RootOf<Nav>>& doc) { step(Nav{}(doc, Reach::Building)); };
  return row;
}

// A cell row whose key its grid does not have: building, the cell check adds
// the key as an empty row, and reading adds it with the element's text. The
// property check takes the missing key as meant.
template <class I>
FieldRow<I> AddsItsKey(FieldRow<I> row) {
  row.addsItsKey = true;
  return row;
}

// A cell row whose cell a step of the program's own fills while building and
// whose element that step writes (the MDF-e's QR-code URL): "1. Novo" does
// not write it; "Abrir" reads it back as every cell row.
template <class I>
FieldRow<I> FilledByStep(FieldRow<I> row) {
  row.filledByStep = true;
  return row;
}

// --- Opening a document of another type -------------------------------------

template <class I>
void EditorForm::ReadIntoGrids(const FieldTable<I>& table, const OpenOptions& options) {
  RunOpen(
      [&](const std::filesystem::path& file) {
        if (options.beforeLoad) options.beforeLoad(file);
        table.Show(table.Load(file), *this);
      },
      options);
}

}  // namespace mdfe::editor
