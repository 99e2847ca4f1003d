/*
 * Draws a plate sized to fit "100%" with a text-height margin each side, so its size stays the
 * same for any percentage, centred in `area`. The plate is framed, filled from the left by the
 * share read, and the figure written centred over it.
 */
#include "search_window/qt/read_progress.h"

#include <QFontMetrics>
#include <QPainter>

void PaintReadProgress(QPainter& painter, const QRect& area, int percent, const QPalette& palette)
{
    const QString label = QString::number(percent) + QLatin1Char('%');
    const QFontMetrics metrics(painter.font());
    const QSize size(metrics.horizontalAdvance(QStringLiteral("100%")) + 2 * metrics.height(), 2 * metrics.height());
    const QRect plate(area.center() - QPoint(size.width() / 2, size.height() / 2), size);
    painter.save();
    painter.setPen(palette.color(QPalette::Mid));
    painter.setBrush(palette.color(QPalette::Window));
    painter.drawRect(plate.adjusted(0, 0, -1, -1));
    // The part read fills the plate from the left, under the figure.
    QRect filled = plate.adjusted(1, 1, -1, -1);
    // E.g. an inner width of 80 at 37% fills 80 * 37 / 100 = 29 pixels.
    filled.setWidth(filled.width() * percent / 100);
    painter.fillRect(filled, palette.color(QPalette::Highlight).lighter(170));
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(plate, Qt::AlignCenter, label);
    painter.restore();
}
