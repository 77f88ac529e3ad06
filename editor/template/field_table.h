// The two-way field table of a program: one row per grid cell it binds and
// per build step of its own, in the order "1. Novo" runs them. The same rows
// build a document from the grids ("1. Novo") and show a document in the
// grids ("Abrir").
//
//   using namespace mdfe_v300;
//   constexpr auto Doc = Start<IXMLTMDFe>;
//   constexpr auto Ide = Doc / CHILD(InfMDFe) / CHILD(Ide);
//   constexpr auto MunCarrega = Ide / FIRST_ITEM(InfMunCarrega);
//
//   FieldTable<IXMLTMDFe> table({NewMDFeDocument, LoadMDFeDocument}, {
//       Cell("ValueListEditor3", u"CUF", N(2), Ide, FIELD(CUF), Reads),
//       DateTimeCell("ValueListEditor3", u"DhEmi", Ide, FIELD(DhEmi), Reads),
//       NewItem(MunCarrega),
//       Cell("ValueListEditor1", u"CMunCarrega", N(7), MunCarrega, FIELD(CMunCarrega), Reads),
//       OwnStep(Doc, [this](const auto& doc) { ... }),
//   });
//
// Building, a Cell row runs its cell check (fncValidaCampo, which leaves the
// checked value in the cell) and writes the cell when the check answers that
// it holds something; an AsTyped row writes the cell exactly as it stands,
// empty or not. A DateTimeCell or DateCell row writes its cell, converted,
// when it is not empty. A NewItem row appends one item to its list; the rows
// after it write into the list's first item. Reading, every row marked Reads
// sets its cell to the text of its element as the document stores it (empty
// when the element is missing), in table order; reading changes nothing in
// the document.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/template/editor_form.h"
#include "editor/template/field_access.h"
#include "editor/template/field_navigator.h"
#include "xmlsig/core/text.h"

namespace mdfe::editor {

// The check a cell passes before "1. Novo" writes it: the kind and limit of
// the field helpers' fncValidaCampo, or none.
struct CellCheck {
  char kind = 0;    // 'C' text, 'N' or 'D' number; 0: as typed
  int atMost = -1;  // characters kept; -1: no limit
  constexpr bool IsAsTyped() const { return kind == 0; }
};
constexpr CellCheck C(int atMost = -1) { return {'C', atMost}; }
constexpr CellCheck N(int atMost = -1) { return {'N', atMost}; }
constexpr CellCheck D(int atMost = -1) { return {'D', atMost}; }
// The value as the grid holds it: not trimmed, filtered or cut, and written even when empty.
inline constexpr CellCheck AsTyped{};

// Whether "Abrir" puts the element's text back into the row's cell.
struct ReadBack {
  enum Mode { No, Yes, IfCheckPasses };
  Mode mode = Yes;
  CellCheck check;  // IfCheckPasses: the check the cell's current value must pass first
};
inline constexpr ReadBack Reads{ReadBack::Yes, {}};
inline constexpr ReadBack BuildOnly{ReadBack::No, {}};
// Read back only when the cell as it stands passes `check` (which leaves its result in the cell).
constexpr ReadBack ReadsIf(CellCheck check) { return {ReadBack::IfCheckPasses, check}; }

struct CellName {
  std::string grid;
  std::u16string key;
};

enum class RowKind {
  Cell,      // a grid cell into an item of the document, and back
  DateTime,  // a date and time cell, converted (DateTimeForDocument)
  Date,      // a date cell, converted (DateForDocument)
  NewItem,   // one new item appended to a list; building only
  Step,      // a build step of the program's own; building only
};

// A row without its document type: what the property check reads.
struct FieldRowInfo {
  RowKind kind = RowKind::Cell;
  std::string grid;  // Cell, DateTime, Date
  std::u16string key;
  CellCheck check;              // Cell
  ReadBack read = BuildOnly;    // Cell, DateTime, Date
  std::vector<CellName> cells;  // Step: the cells it reads or fills
  bool addsItsKey = false;      // its key is not in its grid: the cell check adds it as an empty row

  bool BindsCell() const { return kind == RowKind::Cell || kind == RowKind::DateTime || kind == RowKind::Date; }
  bool ReadsBack() const { return BindsCell() && read.mode != ReadBack::No; }
};

template <class I>
struct FieldRow : FieldRowInfo {
  using Root = std::shared_ptr<I>;
  std::function<void(const Root&, const std::u16string&)> write;  // Cell, DateTime, Date
  std::function<std::u16string(const Root&)> value;               // Cell, DateTime, Date: "" when missing
  std::function<void(const Root&)> act;                           // NewItem, Step
};

// The text a cell row writes, after its check or conversion; none when
// nothing is written. Raises when a date cell holds no date.
std::optional<std::u16string> CellForDocument(ValueListGrid& grid, const FieldRowInfo& row);
// Whether a read-back row fills its cell ("IfCheckPasses" runs the check).
bool FillsCell(ValueListGrid& grid, const FieldRowInfo& row);

// What the property check needs of a table of any document type.
class FieldTableView {
public:
  virtual ~FieldTableView() = default;
  virtual std::size_t RowCount() const = 0;
  virtual const FieldRowInfo& Info(std::size_t row) const = 0;
  // Cells of the grids that no row binds on purpose (shown only, or read by
  // the program's own handlers).
  virtual const std::vector<CellName>& DisplayOnly() const = 0;
  // Runs the rows on a new document with a distinct marker for every cell
  // row, bypassing checks and conversions: a row that writes into the
  // element of an earlier row, a row that fails, and a read-back row that
  // does not read its own marker back. Empty for a table without a New routine.
  virtual std::vector<std::string> StructureProblems() const = 0;
};

// "row 12 (ValueListEditor3 DhEmi)": rows count from 1, as the build steps do.
std::string DescribeRow(std::size_t index, const FieldRowInfo& row);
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

  FieldTable(Routines routines, std::vector<FieldRow<I>> rows, std::vector<CellName> displayOnly = {})
      : routines_(std::move(routines)), rows_(std::move(rows)), displayOnly_(std::move(displayOnly)) {}

  // "1. Novo": a new document (encoding "UTF-8") built from the grids of
  // `form`. Raises at the first row that fails; the cells checked so far keep
  // their checked values.
  Root Build(EditorForm& form) const {
    Root doc = routines_.newDocument();
    doc->OwnerDocument()->SetEncoding(u"UTF-8");
    for (const FieldRow<I>& row : rows_) {
      if (!row.BindsCell()) {
        row.act(doc);
      } else if (const auto text = CellForDocument(form.GridByName(row.grid), row)) {
        row.write(doc, *text);
      }
    }
    return doc;
  }

  // The document in `file`, bound to its root; raises when it cannot be read
  // or its root is another element.
  Root Load(const std::filesystem::path& file) const { return routines_.load(sv::Utf8ToU16(file.string())); }

  // "Abrir": the read-back rows, in order, into the grids of `form`. Raises at
  // a REQUIRED_FIRST_ITEM list without items; the cells filled so far keep
  // their new values.
  void Show(const Root& doc, EditorForm& form) const {
    for (const FieldRow<I>& row : rows_) {
      if (!row.ReadsBack()) continue;
      ValueListGrid& grid = form.GridByName(row.grid);
      if (FillsCell(grid, row)) grid.SetValue(row.key, row.value(doc));
    }
  }

  const std::vector<FieldRow<I>>& Rows() const { return rows_; }

  std::size_t RowCount() const override { return rows_.size(); }
  const FieldRowInfo& Info(std::size_t row) const override { return rows_.at(row); }
  const std::vector<CellName>& DisplayOnly() const override { return displayOnly_; }

  std::vector<std::string> StructureProblems() const override {
    std::vector<std::string> problems;
    if (!routines_.newDocument) return problems;
    const Root doc = routines_.newDocument();
    std::vector<std::size_t> written;  // rows whose marker must still be in the document
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const FieldRow<I>& row = rows_[i];
      if (row.kind == RowKind::Step) continue;
      try {
        if (row.kind == RowKind::NewItem) {
          row.act(doc);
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
      if (!row.ReadsBack()) continue;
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

private:
  Routines routines_;
  std::vector<FieldRow<I>> rows_;
  std::vector<CellName> displayOnly_;
};

// --- Rows ------------------------------------------------------------------

template <class Nav>
using RootOf = typename NavigatorRoot<Nav>::type;

namespace detail {

template <RowKind kKind, class Nav, class Acc>
FieldRow<RootOf<Nav>> CellRow(std::string grid, std::u16string key, CellCheck check, const Nav& nav, const Acc& acc,
                              ReadBack read) {
  static_assert(kIsRooted<Nav>, "a row's navigator starts at Start<I>, the root of its document");
  using Root = std::shared_ptr<RootOf<Nav>>;
  FieldRow<RootOf<Nav>> row;
  row.kind = kKind;
  row.grid = std::move(grid);
  row.key = std::move(key);
  row.check = check;
  row.read = read;
  row.write = [nav, acc](const Root& doc, const std::u16string& text) { acc.set(nav(doc, Reach::Building), text); };
  row.value = [nav, acc](const Root& doc) -> std::u16string {
    const auto element = nav(doc, Reach::Reading);
    return element ? acc.get(element) : std::u16string();
  };
  return row;
}

}  // namespace detail

// A grid cell, checked, into the item `acc` of the element `nav` reaches.
template <class Nav, class Acc>
FieldRow<RootOf<Nav>> Cell(std::string grid, std::u16string key, CellCheck check, const Nav& nav, const Acc& acc,
                           ReadBack read) {
  return detail::CellRow<RowKind::Cell>(std::move(grid), std::move(key), check, nav, acc, read);
}

// A date and time cell: not checked; when not empty, written as
// DateTimeForDocument gives it (a cell that is no date and time fails the build).
template <class Nav, class Acc>
FieldRow<RootOf<Nav>> DateTimeCell(std::string grid, std::u16string key, const Nav& nav, const Acc& acc, ReadBack read) {
  return detail::CellRow<RowKind::DateTime>(std::move(grid), std::move(key), AsTyped, nav, acc, read);
}

// A date cell: not checked; when not empty, written as DateForDocument gives it.
template <class Nav, class Acc>
FieldRow<RootOf<Nav>> DateCell(std::string grid, std::u16string key, const Nav& nav, const Acc& acc, ReadBack read) {
  return detail::CellRow<RowKind::Date>(std::move(grid), std::move(key), AsTyped, nav, acc, read);
}

// One new item appended to the list of `nav`'s last step (FIRST_ITEM or
// REQUIRED_FIRST_ITEM): the item is there even when no cell is written into it.
template <class Nav>
FieldRow<RootOf<Nav>> NewItem(const Nav& nav) {
  static_assert(kIsRooted<Nav>, "a row's navigator starts at Start<I>, the root of its document");
  FieldRow<RootOf<Nav>> row;
  row.kind = RowKind::NewItem;
  row.act = [nav](const std::shared_ptr<RootOf<Nav>>& doc) { nav.AddItem(doc); };
  return row;
}

// A build step of the program's own, at its place among the rows: `step`
// gets the element `nav` reaches. `cells` names the grid cells it reads or
// fills, for the property check.
template <class Nav, class Fn>
FieldRow<RootOf<Nav>> OwnStep(const Nav& nav, Fn step, std::vector<CellName> cells = {}) {
  static_assert(kIsRooted<Nav>, "a row's navigator starts at Start<I>, the root of its document");
  FieldRow<RootOf<Nav>> row;
  row.kind = RowKind::Step;
  row.cells = std::move(cells);
  row.act = [nav, step = std::move(step)](const std::shared_ptr<RootOf<Nav>>& doc) { step(nav(doc, Reach::Building)); };
  return row;
}

// A cell row whose key its grid does not have: building, the cell check adds
// the key as an empty row. The property check takes the missing key as meant.
template <class I>
FieldRow<I> AddsItsKey(FieldRow<I> row) {
  row.addsItsKey = true;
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
