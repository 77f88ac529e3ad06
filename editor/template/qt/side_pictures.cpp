/*
 * Draws the two side pictures at run time on transparent pixmaps, scaled from the one size given:
 * a sheet with a folded corner, text lines, a bar strip and a dot, and a truck with trailer, cab,
 * window, a caption and four wheels.
 */
#include "editor/template/qt/side_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace mdfe::editor::qt {

namespace {

const QColor kInk(0x1f, 0x4e, 0x79);
const QColor kAccent(0x2e, 0x8b, 0x57);

}  // namespace

QPixmap DocumentPicture(int height) {
  // The sheet is three quarters as wide as it is tall: height 120 gives width 90.
  const int width = height * 3 / 4;
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The fold is a quarter of the width, 22.5 for width 90; the outline cuts that much off the top
  // right corner.
  const qreal fold = width / 4.0;
  QPainterPath sheet;
  sheet.moveTo(2, 2);
  sheet.lineTo(width - fold, 2);
  sheet.lineTo(width - 2, fold);
  sheet.lineTo(width - 2, height - 2);
  sheet.lineTo(2, height - 2);
  sheet.closeSubpath();
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(0xf4, 0xf8, 0xfb));
  p.drawPath(sheet);
  // These two lines draw the crease of the folded corner.
  p.drawLine(QPointF(width - fold, 2), QPointF(width - fold, fold));
  p.drawLine(QPointF(width - fold, fold), QPointF(width - 2, fold));
  p.setPen(QPen(kInk, 1.5));
  for (int i = 0; i < 5; ++i) {
    // Text lines start 10 below the fold and are a tenth of the height apart: at height 120 and
    // fold 22.5, at 32.5, 44.5 and so on.
    const qreal y = fold + 10 + i * (height / 10.0);
    // Odd lines stop 24 from the right edge, even ones 12, so their ends alternate.
    p.drawLine(QPointF(10, y), QPointF(width - (i % 2 ? 24 : 12), y));
  }
  // Bar code strip at the foot of the sheet.
  const qreal base = height - 22;
  qreal x = 10;
  // Bars run until x reaches 12 from the right edge, however many that takes.
  for (int i = 0; x < width - 12; ++i) {
    // Widths cycle 1, 2, 3, 1, 2, 3; only even steps are filled, odd steps leave gaps, and x
    // always moves on by the width plus one.
    const qreal w = (i * 7 % 3) + 1;
    if (i % 2 == 0) p.fillRect(QRectF(x, base, w, 14), kInk);
    x += w + 1;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(kAccent);
  p.drawEllipse(QPointF(width - 16, height - 40), 9, 9);
  return pixmap;
}

QPixmap TruckPicture(int width) {
  // The truck is half as tall as it is wide: width 200 gives height 100, a wheel radius of about
  // 14.3 and ground at about 83.7.
  const int height = width / 2;
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal wheel = height / 7.0;
  const qreal ground = height - wheel - 2;
  // Trailer and cab.
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(0xe8, 0xf0, 0xf7));
  // The trailer spans 64 percent of the width, from 15 percent of the height down to 4 above the
  // ground line.
  p.drawRect(QRectF(4, height * 0.15, width * 0.64, ground - height * 0.15 - 4));
  QPainterPath cab;
  cab.moveTo(width * 0.70, ground - 4);
  cab.lineTo(width * 0.70, height * 0.35);
  cab.lineTo(width * 0.86, height * 0.35);
  cab.lineTo(width - 4, height * 0.55);
  cab.lineTo(width - 4, ground - 4);
  cab.closeSubpath();
  p.setBrush(kAccent);
  p.drawPath(cab);
  p.setBrush(QColor(0xdd, 0xee, 0xff));
  p.drawRect(QRectF(width * 0.74, height * 0.40, width * 0.11, height * 0.14));
  p.setPen(QPen(kInk, 1));
  p.setFont(QFont(QStringLiteral("Sans"), height / 8, QFont::Bold));
  // The caption is centred in the trailer's own rectangle.
  p.drawText(QRectF(4, height * 0.15, width * 0.64, ground - height * 0.15 - 4), Qt::AlignCenter,
             QStringLiteral("MDF-e"));
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(0x33, 0x33, 0x33));
  // Wheel centres lie on the ground line, so each wheel reaches below it.
  for (qreal cx : {width * 0.12, width * 0.24, width * 0.56, width * 0.80})
    p.drawEllipse(QPointF(cx, ground), wheel, wheel);
  return pixmap;
}

}  // namespace mdfe::editor::qt
