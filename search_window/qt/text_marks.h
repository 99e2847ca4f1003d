// How the Qt boxes draw the mark units of mark_units.h: as a small grey
// label in a box, over a placeholder glyph that the text layout is given in
// the unit's place, so that a character that merely looks like a mark
// (U+240A, say) still shows as itself.
#pragma once

#include <QChar>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextCharFormat>

#include "search_window/text/mark_units.h"

class QPainter;
class QPalette;

// What the text layout is given in the mark's place: one glyph, about as wide
// as the label, which the label then covers. Never a line break or a space,
// so the layout neither breaks nor hangs a line there.
inline constexpr char16_t kMarkPlaceholder = 0x25A1;

// The format of placeholders in text of `font`: spaced out to the width of
// a label, whatever width the placeholder's glyph has in the font.
QTextCharFormat MarkFormat(const QFont& font);

// Draws the mark for `unit` over `cell`, the place its placeholder takes, in
// text of `font`.
void PaintMark(QPainter& painter, const QRectF& cell, char16_t unit, const QFont& font, const QPalette& palette,
               bool selected);
