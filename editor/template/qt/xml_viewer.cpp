/*
 * Shows a file read-only in one of two ways. A file of up to kShownInFullUpTo bytes goes into the
 * pane's full view, where an XmlHighlighter colours each block with MarkupColours. A larger file
 * is decoded, laid out from its markup as ShownLines and handed to the pane's large view, which
 * got MarkupColours at construction. Navigate always clears the pane first. Any std::exception
 * from reading, decoding or laying out is shown in place of the file as its message.
 */
#include "editor/template/qt/xml_viewer.h"

#include <QFontDatabase>
#include <QRegularExpression>
#include <QSyntaxHighlighter>

#include <exception>

#include "editor/template/editor_form.h"
#include "editor/template/document_text.h"
#include "editor/template/shown_lines.h"
#include "editor/template/xml_view_text.h"
#include "platform/files/files.h"

namespace mdfe::editor::qt {

namespace {

// The colours of markup in one line: tags, attribute names, their values, comments.
QList<QTextLayout::FormatRange> MarkupColours(const QString& text) {
  // Only the tag name with its "<" or "</", the closers ">" and "/>", and "<?" or "?>" match here,
  // so the attributes in between are left to the next pattern; in `<a b="1">` this colours "<a"
  // and ">".
  static const QRegularExpression tags(QStringLiteral("</?[^\\s/>]+|/?>|<\\?|\\?>"));
  // Group 1 is the attribute name and group 2 its double-quoted value; a single-quoted value, or a
  // name with no blank before it, stays uncoloured.
  static const QRegularExpression attributes(QStringLiteral("\\s([^\\s=]+)=(\"[^\"]*\")"));
  // Greedy, and applied one block at a time, so a comment spanning blocks matches in none of them.
  static const QRegularExpression comments(QStringLiteral("<!--.*-->"));
  auto format = [](QColor colour) {
    QTextCharFormat f;
    f.setForeground(colour);
    return f;
  };
  // The formats are built once and reused on every call, whichever view asks.
  static const QTextCharFormat tag = format(QColor(0x99, 0x00, 0x00));
  static const QTextCharFormat attribute = format(QColor(0xcc, 0x33, 0x00));
  static const QTextCharFormat value = format(QColor(0x00, 0x00, 0xcc));
  static const QTextCharFormat comment = format(QColor(0x88, 0x88, 0x88));
  QList<QTextLayout::FormatRange> ranges;
  auto add = [&ranges](qsizetype start, qsizetype length, const QTextCharFormat& f) {
    ranges.append({static_cast<int>(start), static_cast<int>(length), f});
  };
  for (auto it = tags.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    add(m.capturedStart(), m.capturedLength(), tag);
  }
  for (auto it = attributes.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    add(m.capturedStart(1), m.capturedLength(1), attribute);
    add(m.capturedStart(2), m.capturedLength(2), value);
  }
  // Comments are added last, and a later setFormat overwrites an earlier one, so tags inside a
  // comment end up grey.
  for (auto it = comments.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    add(m.capturedStart(), m.capturedLength(), comment);
  }
  return ranges;
}

QFont ViewerFont() { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

}  // namespace

class XmlViewer::XmlHighlighter final : public QSyntaxHighlighter {
public:
  // It has no parent; highlighter_ owns it, and setDocument attaches it afterwards.
  XmlHighlighter() : QSyntaxHighlighter(static_cast<QObject*>(nullptr)) {}

protected:
  void highlightBlock(const QString& text) override {
    for (const QTextLayout::FormatRange& range : MarkupColours(text)) setFormat(range.start, range.length, range.format);
  }
};

XmlViewer::XmlViewer(QWidget* parent)
    : TextPane(parent, kBrowser, ViewerFont(), QColor(Qt::black), MarkupColours) {
  Full().setReadOnly(true);
  Full().setFont(ViewerFont());
  highlighter_ = std::make_unique<XmlHighlighter>();
  highlighter_->setDocument(Full().document());
}

XmlViewer::~XmlViewer() = default;

void XmlViewer::Navigate(const std::filesystem::path& path) {
  // Clearing comes before the empty-path check, so an empty path leaves the pane blank.
  ShowNothing();  // what was shown goes before the next file is read
  if (path.empty()) return;
  std::string shown;
  try {
    std::string bytes = platform::ReadWholeFile(path);
    // The limit is checked on the raw byte count, before any decoding.
    if (bytes.size() > kShownInFullUpTo) {
      // MarkupLines works from the markup alone and does no parse. The return skips ShowFull, so
      // the large view is the only one filled.
      ShowLarge(std::make_shared<const ShownLines>(MarkupLines(DocumentText(std::move(bytes)))));
      return;
    }
    shown = XmlViewText(bytes);
  } catch (const std::exception& e) {
    // The error text itself is shown as the document.
    shown = e.what();
  }
  ShowFull(QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())));
}

}  // namespace mdfe::editor::qt
