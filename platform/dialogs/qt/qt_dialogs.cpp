#include "platform/dialogs/qt/qt_dialogs.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace mdfe::platform::qt {

namespace {

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// The text with a zero-width space after every 60 characters of a run that
// offers no place to break a line (no blank, "/" or "-"): a message box
// wraps such a run instead of growing past the screen or cutting it off.
QString Breakable(const QString& text) {
  constexpr int kLongestRun = 60;
  QString out;
  out.reserve(text.size());
  int run = 0;
  for (const QChar c : text) {
    const bool breaks = c.isSpace() || c == u'/' || c == u'-';
    run = breaks ? 0 : run + 1;
    if (run > kLongestRun) {
      out += QChar(0x200B);
      run = 1;
    }
    out += c;
  }
  return out;
}

void ScheduleOnShown(QWidget& dialog, const OnShown& onShown) {
  if (onShown) QTimer::singleShot(0, &dialog, [&dialog, onShown] { onShown(dialog); });
}

}  // namespace

QScreen* DialogScreen(const QWidget* parent) {
  QScreen* screen = parent != nullptr ? parent->window()->screen() : QGuiApplication::screenAt(QCursor::pos());
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

void RunMessageBox(const MessageRequest& request, QWidget* parent, const OnShown& onShown) {
  QMessageBox box(IconOf(request.kind), Text(request.caption), Breakable(Text(request.text)), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);  // the text is shown as written, never as markup
  ScheduleOnShown(box, onShown);
  box.exec();
}

namespace {

// The chooser's widgets are members, declared parents first, so that each is
// destroyed (and leaves its parent) before the parent goes.
class ChooserDialog : public QDialog {
public:
  ChooserDialog(const ChooserRequest& request, QWidget* parent)
      : QDialog(parent), ok_(Text(request.okCaption)), cancel_(Text(request.cancelCaption)) {
    setWindowTitle(Text(request.caption));
    setModal(true);
    pages_.addTab(&page_, Text(request.pageCaption));
    pageLayout_.addWidget(&list_);
    FillList(request);

    check_.setObjectName(kChooserCheckName);
    check_.setText(Text(request.checkCaption));
    check_.setToolTip(Text(request.checkHint));
    check_.setVisible(!request.checkCaption.empty());
    ok_.setObjectName(kChooserOkName);
    ok_.setDefault(true);
    cancel_.setObjectName(kChooserCancelName);
    bottomLayout_.setContentsMargins(0, 0, 0, 0);
    bottomLayout_.addWidget(&check_);
    bottomLayout_.addStretch(1);
    bottomLayout_.addWidget(&ok_);
    bottomLayout_.addWidget(&cancel_);
    layout_.addWidget(&pages_, 1);
    layout_.addWidget(&bottom_);

    // As wide as its columns, but never past the screen it opens on, its
    // frame included: there the list scrolls sideways, and OK and Cancelar
    // stay on the screen.
    QScreen* screen = DialogScreen(parent);
    if (parent == nullptr) setScreen(screen);  // shown where it was sized; with a parent, over it
    const QSize room = screen->availableGeometry().size() - QSize(kFrameAllowanceWidth, kFrameAllowanceHeight);
    setMaximumSize(room);
    int width = 0;
    for (int i = 0; i < list_.columnCount(); ++i) width += list_.columnWidth(i);
    resize(std::min(std::max(width + 60, 480), room.width()), std::min(360, room.height()));

    connect(&ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(&cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(&list_, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
  }

  ChooserAnswer Answer(bool ok) const {
    ChooserAnswer answer;
    answer.ok = ok;
    const QList<QTreeWidgetItem*> selected = list_.selectedItems();
    answer.row = selected.isEmpty() ? -1 : list_.indexOfTopLevelItem(selected.first());
    answer.checked = !check_.isHidden() && check_.isChecked();
    return answer;
  }

private:
  void FillList(const ChooserRequest& request) {
    list_.setObjectName(kChooserListName);
    list_.setRootIsDecorated(false);
    list_.setItemsExpandable(false);
    list_.setSelectionBehavior(QAbstractItemView::SelectRows);
    list_.setSelectionMode(QAbstractItemView::SingleSelection);
    list_.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_.setAllColumnsShowFocus(true);
    list_.setUniformRowHeights(true);
    QStringList headers;
    for (const ChooserColumn& column : request.columns) headers << Text(column.caption);
    list_.setColumnCount(static_cast<int>(request.columns.size()));
    list_.setHeaderLabels(headers);
    list_.header()->setStretchLastSection(false);
    list_.header()->setSectionsMovable(false);
    // Texts cut short are cut in the middle: a serial number keeps its
    // first and its last octets in sight.
    list_.setTextElideMode(Qt::ElideMiddle);
    for (const auto& row : request.rows) {
      QStringList cells;
      for (const std::string& cell : row) cells << Text(cell);
      auto item = std::make_unique<QTreeWidgetItem>(cells);
      for (std::size_t i = 0; i < request.columns.size() && i < row.size(); ++i)
        if (request.columns[i].widest > 0) item->setToolTip(static_cast<int>(i), cells[static_cast<qsizetype>(i)]);
      list_.addTopLevelItem(item.release());  // the list owns its items
    }
    // The width each column asks for, or more when its caption or a value
    // needs it, up to its widest.
    for (std::size_t i = 0; i < request.columns.size(); ++i) {
      const ChooserColumn& wanted = request.columns[i];
      const int column = static_cast<int>(i);
      list_.resizeColumnToContents(column);
      int width = std::max(list_.columnWidth(column), wanted.width);
      if (wanted.widest > 0) width = std::min(width, std::max(wanted.widest, wanted.width));
      list_.setColumnWidth(column, width);
    }
  }

  QVBoxLayout layout_{this};
  QTabWidget pages_{this};
  QWidget page_;
  QVBoxLayout pageLayout_{&page_};
  QTreeWidget list_{&page_};
  QWidget bottom_{this};
  QHBoxLayout bottomLayout_{&bottom_};
  QCheckBox check_{&bottom_};
  QPushButton ok_;
  QPushButton cancel_;
};

}  // namespace

ChooserAnswer RunChooser(const ChooserRequest& request, QWidget* parent, const OnShown& onShown) {
  ChooserDialog dialog(request, parent);
  ScheduleOnShown(dialog, onShown);
  const bool ok = dialog.exec() == QDialog::Accepted;
  return dialog.Answer(ok);
}

}  // namespace mdfe::platform::qt
