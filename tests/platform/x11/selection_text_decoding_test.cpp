// A selection's bytes, in the chunks an incremental transfer brought them
// in, decoded to the boxes' text: a character or a CR LF cut between two
// chunks comes out as if the bytes had come whole, and a lone LF becomes
// CR LF wherever it falls.
#include <gtest/gtest.h>

#include <QByteArray>

#include <string>
#include <vector>

#include "platform/x11/selection_text_decoding.h"

namespace {

struct Decoding {
    const char* name;
    std::vector<QByteArray> chunks;
    bool latin1;
    std::u16string text;
};

const Decoding kDecodings[] = {
    {"nothing", {}, false, u""},
    {"one chunk", {"a\nb\r\nc\rd"}, false, u"a\r\nb\r\nc\rd"},
    {"CR LF cut between chunks", {"a\r", "\nb"}, false, u"a\r\nb"},
    {"lone LF opening a chunk", {"a", "\nb\n"}, false, u"a\r\nb\r\n"},
    {"character cut between chunks", {"\xe9\xa2", "\x98\n"}, false, u"\u9898\r\n"},
    {"four-byte character cut", {"\xf0\x9f", "\x98", "\x80"}, false, u"\xD83D\xDE00"},
    {"broken bytes before LF", {"\xe9\n", "\xff"}, false, u"\uFFFD\r\n\uFFFD"},
    {"empty chunks between", {"a\r", "", "\n"}, false, u"a\r\n"},
    {"Latin-1", {"caf\xe9\n", "\xa0"}, true, u"caf\u00E9\r\n\u00A0"},
};

TEST(SelectionTextDecoding, ChunksDecodeAsTheWholeBytesWould)
{
    for (const Decoding& d : kDecodings) {
        EXPECT_EQ(DecodeSelectionText(d.chunks, d.latin1), d.text) << d.name;
    }
}

} // namespace
