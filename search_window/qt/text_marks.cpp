#include "search_window/qt/text_marks.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>

#include "search_window/qt/system_colors.h"

namespace {

// The prompt grey on a lighter grey, so that a mark stands apart from text
// in any colour the box uses.
const QColor kMarkBackground(0xE4, 0xE4, 0xE4);

} // namespace

namespace {

// Labels are set in the text's font at a little over half its height.
QFont LabelFont(const QFont& font)
{
    QFont label = font;
    label.setPixelSize(std::max(7, static_cast<int>(QFontMetricsF(font).height() * 0.55)));
    return label;
}

} // namespace

QTextCharFormat MarkFormat(const QFont& font)
{
    const QFontMetricsF label(LabelFont(font));
    const qreal wanted = label.horizontalAdvance(QStringLiteral("CR")) + label.height() * 0.6;
    const qreal placeholder = QFontMetricsF(font).horizontalAdvance(QChar(kMarkPlaceholder));
    QTextCharFormat format;
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(std::max<qreal>(0, wanted - placeholder));
    return format;
}

void PaintMark(QPainter& painter, const QRectF& cell, char16_t unit, const QFont& font, const QPalette& palette,
               bool selected)
{
    painter.save();
    const QRectF box = cell.adjusted(0.5, 1.5, -0.5, -1.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(selected ? palette.color(QPalette::Highlight).lighter(130) : kMarkBackground);
    painter.drawRoundedRect(box, 2, 2);
    painter.setFont(LabelFont(font));
    painter.setPen(selected ? palette.color(QPalette::HighlightedText) : ClassicSystemColor(kColorInactiveCaption));
    painter.drawText(box, Qt::AlignCenter, QString::fromStdU16String(MarkLabel(unit)));
    painter.restore();
}
