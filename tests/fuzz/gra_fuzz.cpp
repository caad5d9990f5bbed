// A whole game over arbitrary input: whatever the player types, the game ends
// in one of the ways it may end, and nothing crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/delivery.hpp"
#include "story/ekran_tytulowy.hpp"
#include "story/gra.hpp"
#include "tests/fuzz/platforma_fuzz.hpp"

namespace {

using namespace tajemnice;

std::string raport(const char* kontekst) {
    return std::string(kontekst) +
           ": end of file\n"
           "apparent state: unit 5 (unnamed)\n"
           "last format: list io\n"
           "lately reading sequential formatted external IO\n";
}

std::string ekran() {
    std::string bajty;
    for (const story::Rekord& r : story::ekran_tytulowy)
        bajty += r.pusty ? std::string("\n") : " " + std::string(r.tekst) + "\n";
    return bajty;
}

void sprawdz(bool warunek) {
    if (!warunek) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string tytul = ekran();
    static const std::string koniec_wejscia = raport("list in");
    static const std::string po_koncu_wejscia = raport("read start");
    fuzz::podaj_wejscie(data, size);
    console::start(0, nullptr);
    try {
        gra();
    } catch (const fuzz::Koniec& k) {
        sprawdz(fuzz::wyjscie().compare(0, tytul.size(), tytul) == 0);
        if (k.abort) {
            // The input ended before the game did: the report, nothing else.
            sprawdz(fuzz::bledy() == koniec_wejscia || fuzz::bledy() == po_koncu_wejscia);
        } else {
            // The quiet stop after the closing wait.
            sprawdz(k.status == 0 && fuzz::bledy().empty());
        }
        return 0;
    }
    sprawdz(false);  // the game never returns
    return 0;
}
