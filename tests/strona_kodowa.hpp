// The Polish letters of code page 852, written out from the code page itself:
// the byte, the character's UTF-16 unit and its UTF-8 form.
#pragma once

namespace tajemnice::test {

struct Litera852 {
    unsigned char bajt;
    char16_t utf16;
    const char* utf8;
};

inline constexpr Litera852 litery852[] = {
    {0xA5, 0x0105, "ą"}, {0xA4, 0x0104, "Ą"},
    {0x86, 0x0107, "ć"}, {0x8F, 0x0106, "Ć"},
    {0xA9, 0x0119, "ę"}, {0xA8, 0x0118, "Ę"},
    {0x88, 0x0142, "ł"}, {0x9D, 0x0141, "Ł"},
    {0xE4, 0x0144, "ń"}, {0xE3, 0x0143, "Ń"},
    {0xA2, 0x00F3, "ó"}, {0xE0, 0x00D3, "Ó"},
    {0x98, 0x015B, "ś"}, {0x97, 0x015A, "Ś"},
    {0xAB, 0x017A, "ź"}, {0x8D, 0x0179, "Ź"},
    {0xBE, 0x017C, "ż"}, {0xBD, 0x017B, "Ż"},
};

}  // namespace tajemnice::test
