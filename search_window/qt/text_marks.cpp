#include "search_window/qt/text_marks.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPalette>

#include "search_window/qt/system_colors.h"

namespace {

constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

// The prompt grey on a lighter grey, so that a mark stands apart from text
// in any colour the box uses.
const QColor kMarkBackground(0xE4, 0xE4, 0xE4);

} // namespace

bool IsMarkUnit(char16_t unit)
{
    if (unit == u'\t') {
        return false;
    }
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || unit == kLineSeparator || unit == kParagraphSeparator;
}

QString MarkLabel(char16_t unit)
{
    switch (unit) {
    case u'\r':
        return QStringLiteral("CR");
    case u'\n':
        return QStringLiteral("LF");
    case kLineSeparator:
        return QStringLiteral("LS");
    case kParagraphSeparator:
        return QStringLiteral("PS");
    default:
        return QString::number(unit, 16).toUpper().rightJustified(unit > 0xFF ? 4 : 2, u'0');
    }
}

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
    painter.drawText(box, Qt::AlignCenter, MarkLabel(unit));
    painter.restore();
}
