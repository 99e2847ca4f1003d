// How the boxes show the code units that have no glyph of their own or that
// a text layout would take as a line break: a lone CR or LF, the other
// control characters, and the Unicode line and paragraph separators. Each is
// drawn as a small grey label in a box ("CR", "LF", "LS", "PS", or its code
// in hex) inside its line, so that what the user sees as a line is what the
// search takes as a line, and a character that merely looks like a mark
// (U+240A, say) still shows as itself.
#pragma once

#include <QChar>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextCharFormat>

class QPainter;
class QPalette;

// Whether `unit` is drawn as a mark rather than as itself. Tab is not: it
// advances to the next tab stop as in any editor.
bool IsMarkUnit(char16_t unit);

// What the text layout is given in the mark's place: one glyph, about as wide
// as the label, which the label then covers. Never a line break or a space,
// so the layout neither breaks nor hangs a line there.
inline constexpr char16_t kMarkPlaceholder = 0x25A1;

// The label of a mark unit: "CR", "LF", "LS", "PS", or two or four hex digits.
QString MarkLabel(char16_t unit);

// The format of placeholders in text of `font`: spaced out to the width of
// a label, whatever width the placeholder's glyph has in the font.
QTextCharFormat MarkFormat(const QFont& font);

// Draws the mark for `unit` over `cell`, the place its placeholder takes, in
// text of `font`.
void PaintMark(QPainter& painter, const QRectF& cell, char16_t unit, const QFont& font, const QPalette& palette,
               bool selected);
