#include "search_window/qt/grapheme_start.h"

#include <QTextBoundaryFinder>

#include <algorithm>

#include "search_window/text/line_pieces.h"

namespace {

// The grapheme boundary before a piece's nominal start is looked for in
// this much text either side of it. A longer cluster (a pile of hundreds of
// accents) is broken where a surrogate pair is not.
constexpr std::size_t kBoundaryWindow = 32;

} // namespace

std::size_t GraphemeStartAtOrBefore(std::u16string_view text, std::size_t position)
{
    const std::size_t from = position - std::min(position, kBoundaryWindow);
    const std::size_t to = std::min(text.size(), position + kBoundaryWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, reinterpret_cast<const QChar*>(text.data() + from),
                               static_cast<qsizetype>(to - from));
    finder.setPosition(static_cast<qsizetype>(position - from));
    if (finder.isAtBoundary()) {
        return position;
    }
    const qsizetype previous = finder.toPreviousBoundary();
    if (previous > 0 || from == 0) {
        return from + static_cast<std::size_t>(std::max<qsizetype>(previous, 0));
    }
    return SurrogatePairStart(text, position);
}
