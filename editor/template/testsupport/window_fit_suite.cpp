// The window fit suite (WindowFitTest in program_window.h): a program's
// window on the screens clerks have.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QWheelEvent>

#include <string>

#include "editor/template/testsupport/program_window.h"
#include "testsupport/core/offscreen_screens.h"

namespace mdfe::editor::testsupport {

namespace {

using testcore::ClerksScreens;
using testcore::kPanelHeight;
using testcore::kTitleBarHeight;

// Lets the layouts that changed lay out.
void Settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

// The scrolled part of a page that `widget` lies in, if any.
QScrollArea* ScrolledPartOf(QWidget& widget) {
  for (QWidget* w = widget.parentWidget(); w != nullptr; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) return area;
  return nullptr;
}

std::string Describe(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

// The whole of `widget` on `usable` and in sight: neither cut by the window's
// edge nor by a scrolled part's, and wide enough for its caption.
::testing::AssertionResult WhollyInSight(QWidget& widget, const QRect& usable) {
  const std::string name = widget.objectName().toStdString();
  if (!widget.isVisible()) return ::testing::AssertionFailure() << name << " is hidden";
  const QRect global(widget.mapToGlobal(QPoint(0, 0)), widget.size());
  if (!usable.contains(global))
    return ::testing::AssertionFailure() << name << " (" << Describe(global) << ") is off the screen ("
                                         << Describe(usable) << ")";
  const QRect seen = widget.visibleRegion().boundingRect();
  if (seen != widget.rect())
    return ::testing::AssertionFailure() << name << " shows only " << Describe(seen) << " of "
                                         << Describe(widget.rect());
  if (widget.width() < widget.sizeHint().width())
    return ::testing::AssertionFailure() << name << " is " << widget.width() << " px wide, too narrow for its caption ("
                                         << widget.sizeHint().width() << " px)";
  return ::testing::AssertionSuccess();
}

// A turn of the wheel over `target` at `at`, handed on as Qt hands on the
// user's: to the widget below it while none takes it (a synthesized event
// would stop at the first). Answers the widget that took it, or none.
QWidget* TurnWheel(QWidget& target, const QPoint& at, int angle) {
  QPoint here = at;
  for (QWidget* w = &target; w != nullptr; w = w->parentWidget()) {
    QWheelEvent wheel(here, w->mapToGlobal(here), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // As Qt has it: taken when handled and not ignored.
    if (QApplication::sendEvent(w, &wheel) && wheel.isAccepted()) return w;
    if (w->isWindow()) break;
    here = w->mapToParent(here);
  }
  return nullptr;
}

}  // namespace

void WindowFitTest::SetUpTestSuite() { StartApplication(testcore::OffscreenPlatformWith(ClerksScreens())); }

TEST_P(WindowFitTest, ItsLeastSizeFitsTheScreensWithEveryButtonInSight) {
  ASSERT_EQ(QGuiApplication::screens().size(), static_cast<qsizetype>(ClerksScreens().size()));
  const QList<QPushButton*> buttons = window_->findChildren<QPushButton*>();
  ASSERT_FALSE(buttons.isEmpty());
  for (QScreen* screen : QGuiApplication::screens()) {
    SCOPED_TRACE(screen->name().toStdString());
    const QRect usable = screen->geometry().adjusted(0, kPanelHeight, 0, 0);
    const QSize least = window_->minimumSizeHint().expandedTo(window_->minimumSize());
    EXPECT_LE(least.width(), usable.width());
    EXPECT_LE(least.height() + kTitleBarHeight, usable.height());
    const QSize maximized = usable.size() - QSize(0, kTitleBarHeight);
    for (const QSize& size : {least, maximized}) {
      SCOPED_TRACE(size == least ? "least size" : "maximized");
      window_->setGeometry(QRect(usable.topLeft() + QPoint(0, kTitleBarHeight), size));
      Settle();
      for (QPushButton* button : buttons) {
        BringToFront(*button);
        if (QScrollArea* part = ScrolledPartOf(*button)) {
          part->ensureWidgetVisible(button, 0, 0);
          Settle();
        }
        EXPECT_TRUE(WhollyInSight(*button, usable));
      }
    }
  }
}

// Each page, nested ones included, shown at the least size and maximized:
// as large as its controls need, none of them drawn over another.
TEST_P(WindowFitTest, EveryPageShownHasTheRoomItsControlsNeed) {
  const QRect usable = QGuiApplication::primaryScreen()->geometry().adjusted(0, kPanelHeight, 0, 0);
  const QPoint corner = usable.topLeft() + QPoint(0, kTitleBarHeight);
  for (const QSize& size : {window_->minimumSizeHint(), usable.size() - QSize(0, kTitleBarHeight)}) {
    SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
    window_->setGeometry(QRect(corner, size));
    Settle();
    for (QTabWidget* tabs : window_->findChildren<QTabWidget*>()) {
      for (int i = 0; i < tabs->count(); ++i) {
        QWidget& page = *tabs->widget(i);
        BringToFront(page);
        EXPECT_GE(page.height(), page.minimumSizeHint().height()) << tabs->tabText(i).toStdString();
        EXPECT_GE(page.width(), page.minimumSizeHint().width()) << tabs->tabText(i).toStdString();
      }
    }
  }
}

TEST_P(WindowFitTest, EveryGridShowsItsRowsUpToTheMostInSight) {
  const QRect usable = QGuiApplication::primaryScreen()->geometry().adjusted(0, kPanelHeight, 0, 0);
  window_->setGeometry(usable.adjusted(0, kTitleBarHeight, 0, 0));
  Settle();
  const int least = static_cast<int>(qt::kGridRowsInSight), most = static_cast<int>(qt::kGridRowsWithRoom);
  for (const ValueListGrid& grid : window_->Form().Grids()) {
    auto& view = Find<QTableView>(grid.Name().c_str());
    BringToFront(view);
    const int rows = view.model()->rowCount();
    if (rows == 0) continue;
    const int inSight = RowsInSight(view);
    if (rows <= least) {
      EXPECT_GE(inSight, rows) << grid.Name();
      EXPECT_EQ(view.verticalScrollBar()->maximum(), 0) << grid.Name();
    } else {
      EXPECT_GE(inSight, least) << grid.Name();
      EXPECT_LE(inSight, std::min(rows, most)) << grid.Name();
      EXPECT_EQ(view.verticalScrollBar()->maximum() > 0, inSight < rows) << grid.Name();
    }
  }
}

// At its least size a page's content scrolls. The wheel over a grid with
// rows out of sight scrolls the grid; over one whose rows are all in sight,
// the page.
TEST_P(WindowFitTest, TheWheelScrollsAGridWithRowsOutOfSightElseThePage) {
  const QRect usable = QGuiApplication::primaryScreen()->geometry().adjusted(0, kPanelHeight, 0, 0);
  window_->setGeometry(QRect(usable.topLeft() + QPoint(0, kTitleBarHeight), window_->minimumSizeHint()));
  Settle();
  for (QScrollArea* part : window_->findChildren<QScrollArea*>()) {
    BringToFront(*part);
    QScrollBar& page = *part->verticalScrollBar();
    if (page.maximum() == 0) continue;  // all of it in sight: the wheel has nothing to scroll
    for (QTableView* grid : part->widget()->findChildren<QTableView*>()) {
      if (!grid->isVisible()) continue;
      SCOPED_TRACE(grid->objectName().toStdString());
      part->ensureWidgetVisible(grid, 0, 0);
      Settle();
      QScrollBar& rows = *grid->verticalScrollBar();
      rows.setValue(0);
      const int pageBefore = page.value();
      const int angle = pageBefore < page.maximum() ? -120 : 120;  // down, or up from the end
      const QWidget* took = TurnWheel(*grid->viewport(), grid->viewport()->rect().center(), angle);
      SCOPED_TRACE(took == nullptr ? std::string("none took it")
                                   : std::string(took->metaObject()->className()) + " " +
                                         took->objectName().toStdString() + " took it");
      if (rows.maximum() > 0) {
        EXPECT_EQ(took, grid->viewport());
        EXPECT_GT(rows.value(), 0);
        EXPECT_EQ(page.value(), pageBefore);
      } else {
        EXPECT_EQ(took, part->viewport());
        EXPECT_NE(page.value(), pageBefore);
      }
    }
  }
}

}  // namespace mdfe::editor::testsupport
