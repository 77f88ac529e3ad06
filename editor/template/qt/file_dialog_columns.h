// The file dialog's columns as the programs' language writes them: Qt takes
// the size and the date of a file from the machine's locale (LANG), so under
// LANG=C.UTF-8 a date would read "16 Dec 2026"; here they follow the default
// locale, pt_BR in every program ("16/12/2026 13:00").
#pragma once

#include <QIdentityProxyModel>

namespace mdfe::editor::qt {

// A proxy over the dialog's QFileSystemModel (QFileDialog::setProxyModel).
class FileDialogColumns final : public QIdentityProxyModel {
public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace mdfe::editor::qt
