// The Qt table model over one name=value grid: column 0 the key (read-only),
// column 1 the value (editable).
#pragma once

#include <QAbstractTableModel>

#include "editor/template/value_list_grid.h"

namespace mdfe::editor::qt {

class GridTableModel final : public QAbstractTableModel {
public:
  GridTableModel(ValueListGrid& grid, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The grid changed underneath: shows it again.
  void Reload();

private:
  ValueListGrid& grid_;
  int shownRows_ = 0;
};

}  // namespace mdfe::editor::qt
