// Lines the build must accept and lines it must refuse. Each case is compiled
// on its own (PRZYPADEK picks it); the refused ones must stop the build with
// the name of the rule they break.
#include "console/text.hpp"

using namespace tajemnice;

#if PRZYPADEK == 1
// Polish letters and a full-length line are fine.
constexpr Text dobry = "Zażółć gęślą jaźń"_t;
static_assert(dobry.size() == 17 && static_cast<unsigned char>(dobry[2]) == 0xBE);
constexpr Text pelny = "123456789012345678901234567890123456789012345678901234567"_t;
static_assert(pelny.size() == longest_line);
// A line whose paragraph goes on: the same bytes, and the mark.
constexpr Text dalej = "Zażółć gęślą jaźń"_d;
static_assert(dalej == dobry && dalej.goes_on() && !dobry.goes_on());
#elif PRZYPADEK == 2
constexpr Text euro = "Cena: 5 €"_t;  // no such character in code page 852's Polish letters
#elif PRZYPADEK == 3
constexpr Text cudzyslow = "„Ładnie”"_t;  // typographic quotes are not in the game's table
#elif PRZYPADEK == 4
constexpr Text za_dlugi = "1234567890123456789012345678901234567890123456789012345678"_t;
#elif PRZYPADEK == 5
constexpr Text tab = "a\tb"_t;  // no control bytes
#elif PRZYPADEK == 6
constexpr Text za_dlugi_dalej = "1234567890123456789012345678901234567890123456789012345678"_d;
#endif

int main() {}
