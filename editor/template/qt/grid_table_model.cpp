/*
 * Shows a ValueListGrid as a two-column table whose edits write straight into the grid. The row
 * count views see is a snapshot taken at construction and renewed only by Reload, so whoever
 * changes the grid from outside must call Reload afterwards.
 */
#include "editor/template/qt/grid_table_model.h"

#include <string>

namespace mdfe::editor::qt {

namespace {

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

GridTableModel::GridTableModel(ValueListGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), shownRows_(static_cast<int>(grid.RowCount())) {}

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }

int GridTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
  // The grid can hold fewer rows than shownRows_ until the next Reload; such a row reads empty
  // rather than out of range.
  if (!index.isValid() || index.row() >= static_cast<int>(grid_.RowCount())) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  const GridRow& row = grid_.Rows()[static_cast<std::size_t>(index.row())];
  return ToQString(index.column() == 0 ? row.key : row.value);
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != 1 || role != Qt::EditRole) return false;
  const QString text = value.toString();
  // The view over the QString's UTF-16 buffer lives only for this call; text outlives it.
  grid_.SetValueAt(static_cast<std::size_t>(index.row()),
                   std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<std::size_t>(text.size())));
  return true;
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.column() == 1) f |= Qt::ItemIsEditable;
  return f;
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return section == 0 ? QStringLiteral("Chave") : QStringLiteral("Valor");
}

void GridTableModel::Reload() {
  const int rows = static_cast<int>(grid_.RowCount());
  // A changed count needs a reset so views ask rowCount again: three rows shown and five in the
  // grid resets to five.
  if (rows != shownRows_) {
    beginResetModel();
    shownRows_ = rows;
    endResetModel();
    return;
  }
  // Same count repaints every cell, e.g. four rows gives index(0,0) to index(3,1); an empty grid
  // emits nothing, as index(-1,1) would be invalid.
  if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, 1));
}

}  // namespace mdfe::editor::qt
