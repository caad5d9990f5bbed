// The bytes the game puts out for its title screen and its scenes, built from
// the game's own text, for comparing whole transcripts.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "scenes/sceny.hpp"
#include "story/ekran_tytulowy.hpp"

namespace tajemnice::test {

inline std::string rekord(Text tekst) { return " " + std::string(tekst) + "\n"; }

inline std::string ekran_tytulowy() {
    std::string bajty;
    for (const story::Rekord& r : story::ekran_tytulowy) bajty += r.pusty ? "\n" : rekord(r.tekst);
    return bajty;
}

inline std::string scena(std::string_view nazwa) {
    for (const sceny::Scena& s : sceny::katalog)
        if (s.nazwa == nazwa) {
            std::string bajty;
            for (Text w : s.wiersze) bajty += rekord(w);
            return bajty;
        }
    return "<no scene " + std::string(nazwa) + ">";
}

// The title screen followed by the scenes named, in order.
inline std::string zapis(std::initializer_list<std::string_view> nazwy) {
    std::string bajty = ekran_tytulowy();
    for (std::string_view n : nazwy) bajty += scena(n);
    return bajty;
}

inline std::string raport(const std::string& kontekst) {
    return kontekst +
           ": end of file\n"
           "apparent state: unit 5 (unnamed)\n"
           "last format: list io\n"
           "lately reading sequential formatted external IO\n";
}

}  // namespace tajemnice::test
