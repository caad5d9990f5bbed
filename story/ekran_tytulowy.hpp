// The title screen: a hint about full-screen mode, the title in two banners
// drawn in block letters, and the prompt.
#pragma once

#include <algorithm>
#include <array>

#include "console/text.hpp"

namespace tajemnice::story {

// One record of the title screen: a line of text, or (when `pusty`) an empty
// record with no text at all, not even the leading blank.
struct Rekord {
    Text tekst;
    bool pusty = false;
};

inline constexpr Rekord pusty_rekord{{}, true};

inline constexpr std::array<Rekord, 21> ekran_tytulowy{{
    pusty_rekord,
    {"W celu uzyskania trybu pełnego ekranu"_t},
    {"Naciśnij Alt+Enter."_t},
    pusty_rekord,
    pusty_rekord,
    pusty_rekord,
    {"*****   ***   **** ***** *     * *    * *  **** *****"_t},
    {"  *    *   *     * *     **   ** **   * * *     *    "_t},
    {"  *   *******    * ***   * * * * * *  * * *     ***  "_t},
    {"  *   *     * *  * *     *  *  * *  * * * *     *    "_t},
    {"  *   *     *  **  ***** *     * *   ** *  **** *****"_t},
    {""_t},
    {"II    I    II II      II IIIIIII   II     "_t},
    {"II    I    II II      II II    II  II     "_t},
    {"II   III   II II      II II     II II     "_t},
    {"II  II II  II II      II II    II  II     "_t},
    {"IIIII   IIIII  IIIIIIII  IIIIIII   IIIIIII"_t},
    pusty_rekord,
    pusty_rekord,
    pusty_rekord,
    {"Naciśnij dowolny klawisz (a potem Enter)."_t},
}};

// The title screen is set line by line: no line of it runs on into the next.
static_assert(std::none_of(ekran_tytulowy.begin(), ekran_tytulowy.end(),
                           [](const Rekord& r) { return r.tekst.goes_on(); }));

}  // namespace tajemnice::story
