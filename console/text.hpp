// The game's text: lines kept in the source as readable UTF-8 and turned into
// code page 852 bytes while the game is compiled.
//
//     "Naciśnij dowolny klawisz"_t
//
// is a Text holding the code page 852 bytes of that line. A line of prose
// whose paragraph goes on in the next line ends in _d instead:
//
//     "Profesor wyszedł pewnie tylko na chwilę, może po kawę"_d,
//     "albo po kredę."_t,
//
// A character that the game's table does not hold, or a line longer than the
// screen allows, is not a constant expression, so the build stops at the
// offending literal.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tajemnice {

// A line of text: code page 852 bytes with an explicit length, no terminator,
// and whether its paragraph goes on in the next line. The console writes the
// bytes alone; the mark only lets a page that wraps text to its own width
// flow the lines of one paragraph together.
class Text : public std::string_view {
public:
    constexpr Text() = default;
    constexpr Text(std::string_view bytes, bool goes_on = false) : std::string_view(bytes), goes_on_(goes_on) {}

    // Whether the next line belongs to this line's paragraph.
    constexpr bool goes_on() const { return goes_on_; }

private:
    bool goes_on_ = false;
};

// The longest line the game writes, in bytes.
inline constexpr std::size_t longest_line = 57;

namespace cp852 {

struct Letter {
    char32_t letter;
    unsigned char byte;
};

// The Polish letters and their single bytes in code page 852.
inline constexpr std::array<Letter, 18> polish_letters{{
    {U'ą', 0xA5},
    {U'Ą', 0xA4},
    {U'ć', 0x86},
    {U'Ć', 0x8F},
    {U'ę', 0xA9},
    {U'Ę', 0xA8},
    {U'ł', 0x88},
    {U'Ł', 0x9D},
    {U'ń', 0xE4},
    {U'Ń', 0xE3},
    {U'ó', 0xA2},
    {U'Ó', 0xE0},
    {U'ś', 0x98},
    {U'Ś', 0x97},
    {U'ź', 0xAB},
    {U'Ź', 0x8D},
    {U'ż', 0xBE},
    {U'Ż', 0xBD},
}};

// The byte of a character in the game's table (printable ASCII and the Polish
// letters), or -1 for any other character.
constexpr int byte_of(char32_t c) {
    if (c >= 0x20 && c <= 0x7E) return static_cast<int>(c);
    for (const Letter& l : polish_letters)
        if (l.letter == c) return l.byte;
    return -1;
}

// The character that a byte of code page 852 stands for, or 0 for a byte that
// is neither printable ASCII nor one of the Polish letters.
constexpr char32_t letter_of(unsigned char byte) {
    if (byte >= 0x20 && byte <= 0x7E) return byte;
    for (const Letter& l : polish_letters)
        if (l.byte == byte) return l.letter;
    return 0;
}

// Writes the UTF-8 form of one code page 852 byte to out (room for 3 bytes)
// and returns its length. A byte outside the game's table becomes '?'.
constexpr std::size_t to_utf8(unsigned char byte, char* out) {
    if (byte < 0x80) {
        out[0] = static_cast<char>(byte);
        return 1;
    }
    const char32_t c = letter_of(byte);
    if (c == 0) {
        out[0] = '?';
        return 1;
    }
    // Every Polish letter lies between U+0080 and U+07FF: two bytes.
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
}

// The UTF-16 unit of one code page 852 byte, for a console that takes wide
// characters. A byte below 0x80 stands for itself; a byte outside the game's
// table becomes '?'.
constexpr char16_t to_utf16(unsigned char byte) {
    if (byte < 0x80) return byte;
    const char32_t c = letter_of(byte);
    return c == 0 ? u'?' : static_cast<char16_t>(c);
}

// These are deliberately not constexpr: reaching one while a literal is being
// converted stops the build, and the compiler names the function it met.
void character_outside_the_game_table();
void line_longer_than_the_screen_allows();
void malformed_utf8_in_a_line();

// A string literal kept whole as a template argument.
template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
    }
    static constexpr std::size_t size = N - 1;  // without the terminator
};

struct Decoded {
    char32_t c;
    std::size_t length;
};

// Decodes the UTF-8 character that starts at s[i].
template <std::size_t N>
constexpr Decoded decode(const Utf8Literal<N>& s, std::size_t i) {
    const auto b = [&](std::size_t k) -> unsigned char {
        if (i + k >= s.size) malformed_utf8_in_a_line();
        return static_cast<unsigned char>(s.bytes[i + k]);
    };
    const unsigned char lead = b(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        malformed_utf8_in_a_line();
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((b(k) & 0xC0) != 0x80) malformed_utf8_in_a_line();
        c = (c << 6) | (b(k) & 0x3F);
    }
    return {c, length};
}

// The number of code page 852 bytes of a literal, after checking every
// character and the length.
template <Utf8Literal S>
constexpr std::size_t encoded_length() {
    std::size_t n = 0;
    for (std::size_t i = 0; i < S.size; ++n) {
        const Decoded d = decode(S, i);
        if (byte_of(d.c) < 0) character_outside_the_game_table();
        i += d.length;
    }
    if (n > longest_line) line_longer_than_the_screen_allows();
    return n;
}

template <Utf8Literal S>
constexpr auto encode() {
    std::array<char, encoded_length<S>()> out{};
    std::size_t n = 0;
    for (std::size_t i = 0; i < S.size; ++n) {
        const Decoded d = decode(S, i);
        out[n] = static_cast<char>(byte_of(d.c));
        i += d.length;
    }
    return out;
}

// The converted bytes of each literal, stored once in the program.
template <Utf8Literal S>
inline constexpr auto encoded = encode<S>();

}  // namespace cp852

inline namespace literals {

// The game's lines, each converted once and kept in the program, with its
// mark: a literal names one of them, wherever it stands.
template <cp852::Utf8Literal S, bool goes_on>
inline constexpr Text literal_line{std::string_view{cp852::encoded<S>.data(), cp852::encoded<S>.size()}, goes_on};

// A line of the game's text, converted to code page 852 at compile time.
template <cp852::Utf8Literal S>
consteval const Text& operator""_t() {
    return literal_line<S, false>;
}

// The same, for a line whose paragraph goes on in the next line.
template <cp852::Utf8Literal S>
consteval const Text& operator""_d() {
    return literal_line<S, true>;
}

}  // namespace literals

}  // namespace tajemnice
