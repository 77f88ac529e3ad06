#include "editor/template/qt/page_renderer.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

namespace mdfe::editor::qt {

namespace {

// The page's tab widget and index, or none for a widget that is no page.
std::pair<QTabWidget*, int> PlaceOf(QWidget* page) {
  QWidget* stack = page->parentWidget();
  auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
  if (tabs == nullptr) return {nullptr, -1};
  return {tabs, tabs->indexOf(page)};
}

// Shows `page` and every page it lies on; answers the captions from the top.
std::string BringToFront(QWidget* page) {
  std::string path;
  for (auto [tabs, index] = PlaceOf(page); tabs != nullptr; ) {
    tabs->setCurrentIndex(index);
    const std::string caption = tabs->tabText(index).toStdString();
    path = path.empty() ? caption : caption + "_" + path;
    QWidget* holder = tabs;
    std::pair<QTabWidget*, int> up{nullptr, -1};
    while (holder != nullptr && up.first == nullptr) {
      up = PlaceOf(holder);
      if (up.first == nullptr) holder = holder->parentWidget();
    }
    tabs = up.first;
    index = up.second;
  }
  return path;
}

// A nested page whose controls lie below the part of its page in sight (on a
// small screen) is scrolled to, its tab row on top, so that its picture
// shows it.
void ScrollTo(QWidget* page) {
  for (QWidget* w = page->parentWidget(); w != nullptr; w = w->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(w);
    if (area == nullptr) continue;
    QScrollBar* bar = area->verticalScrollBar();
    const int top = page->mapTo(area->widget(), QPoint(0, 0)).y();
    const int end = top + page->minimumSizeHint().height();
    if (end > bar->value() + area->viewport()->height()) {
      constexpr int kTabRow = 32;
      bar->setValue(std::min(bar->maximum(), std::max(0, top - kTabRow)));
    }
    return;
  }
}

std::string FileSafe(std::string text) {
  for (char& c : text)
    if (c == '/' || c == ' ' || c == ':') c = '-';
  return text;
}

}  // namespace

std::vector<std::filesystem::path> RenderAllPages(QWidget& window, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  // Every page of every page control, in the order the window made them.
  std::vector<QWidget*> pages;
  for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
    for (int i = 0; i < tabs->count(); ++i) pages.push_back(tabs->widget(i));

  std::vector<std::filesystem::path> written;
  int n = 0;
  for (QWidget* page : pages) {
    const std::string path = BringToFront(page);
    QApplication::processEvents();
    ScrollTo(page);
    QApplication::processEvents();
    char number[16];
    std::snprintf(number, sizeof number, "%02d", ++n);
    const std::filesystem::path file = folder / (std::string(number) + "-" + FileSafe(path) + ".png");
    if (!window.grab().save(QString::fromStdString(file.string()), "PNG"))
      throw std::runtime_error("cannot write " + file.string());
    written.push_back(file);
  }
  return written;
}

}  // namespace mdfe::editor::qt
