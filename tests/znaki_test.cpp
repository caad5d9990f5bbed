// What the Windows console is given for each byte of the game's text: the
// UTF-16 unit of the character that code page 852 puts at that byte.
#include <gtest/gtest.h>

#include "console/text.hpp"
#include "tests/strona_kodowa.hpp"

namespace tajemnice::test {
namespace {

TEST(ZnakiKonsoli, PolskieLiteryWUtf16) {
    for (const Litera852& l : litery852)
        EXPECT_EQ(static_cast<unsigned>(cp852::to_utf16(l.bajt)), static_cast<unsigned>(l.utf16))
            << l.utf8;
}

TEST(ZnakiKonsoli, AsciiBezZmian) {
    // Code page 852 keeps ASCII where it is: 0x20 to 0x7E are U+0020 to U+007E,
    // and the line end stays a line feed.
    for (unsigned b = 0x20; b <= 0x7E; ++b)
        EXPECT_EQ(static_cast<unsigned>(cp852::to_utf16(static_cast<unsigned char>(b))), b);
    EXPECT_EQ(cp852::to_utf16(0x0A), u'\n');
    // A byte the game never writes (a shading block in the code page) shows as
    // a question mark, as on a UTF-8 terminal.
    EXPECT_EQ(cp852::to_utf16(0xB0), u'?');
}

}  // namespace
}  // namespace tajemnice::test
