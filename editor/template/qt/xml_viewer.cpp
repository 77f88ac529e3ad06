#include "editor/template/qt/xml_viewer.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QSyntaxHighlighter>

#include <exception>

#include "editor/template/xml_view_text.h"
#include "platform/files/files.h"

namespace mdfe::editor::qt {

class XmlViewer::XmlHighlighter final : public QSyntaxHighlighter {
public:
  XmlHighlighter() : QSyntaxHighlighter(static_cast<QObject*>(nullptr)) {
    tag_.setForeground(QColor(0x99, 0x00, 0x00));
    attribute_.setForeground(QColor(0xcc, 0x33, 0x00));
    value_.setForeground(QColor(0x00, 0x00, 0xcc));
    comment_.setForeground(QColor(0x88, 0x88, 0x88));
  }

protected:
  void highlightBlock(const QString& text) override {
    static const QRegularExpression tags(QStringLiteral("</?[^\\s/>]+|/?>|<\\?|\\?>"));
    static const QRegularExpression attributes(QStringLiteral("\\s([^\\s=]+)=(\"[^\"]*\")"));
    static const QRegularExpression comments(QStringLiteral("<!--.*-->"));
    for (auto it = tags.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), tag_);
    }
    for (auto it = attributes.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      setFormat(static_cast<int>(m.capturedStart(1)), static_cast<int>(m.capturedLength(1)), attribute_);
      setFormat(static_cast<int>(m.capturedStart(2)), static_cast<int>(m.capturedLength(2)), value_);
    }
    for (auto it = comments.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), comment_);
    }
  }

private:
  QTextCharFormat tag_, attribute_, value_, comment_;
};

XmlViewer::XmlViewer(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  highlighter_ = std::make_unique<XmlHighlighter>();
  highlighter_->setDocument(document());
}

XmlViewer::~XmlViewer() = default;

void XmlViewer::Navigate(const std::filesystem::path& path) {
  if (path.empty()) {
    clear();
    return;
  }
  std::string shown;
  try {
    shown = XmlViewText(platform::ReadWholeFile(path));
  } catch (const std::exception& e) {
    shown = e.what();
  }
  setPlainText(QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
}

}  // namespace mdfe::editor::qt
