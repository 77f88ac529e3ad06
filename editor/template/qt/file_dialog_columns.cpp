/*
 * Reformats two columns of the QFileSystemModel under this proxy through the default QLocale: a
 * file's size as a locale data size and the modification date in the locale's short form; other
 * columns, roles and sources pass through unchanged.
 */
#include "editor/template/qt/file_dialog_columns.h"

#include <QFileSystemModel>
#include <QLocale>

namespace mdfe::editor::qt {

namespace {

// The columns of QFileSystemModel.
constexpr int kSizeColumn = 1;
constexpr int kDateColumn = 3;

}  // namespace

QVariant FileDialogColumns::data(const QModelIndex& index, int role) const {
  // A source that is no QFileSystemModel, or no source at all, leaves every cell to the base
  // proxy.
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (files == nullptr || role != Qt::DisplayRole || !index.isValid())
    return QIdentityProxyModel::data(index, role);
  const QModelIndex source = mapToSource(index);
  switch (index.column()) {
    case kSizeColumn:
      // A folder has no size text of its own, so it leaves the switch and gets the base cell.
      if (files->isDir(source)) break;
      return QLocale().formattedDataSize(files->size(source));
    case kDateColumn: return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default: break;
  }
  return QIdentityProxyModel::data(index, role);
}

}  // namespace mdfe::editor::qt
