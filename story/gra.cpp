// The story routine: the title screen, the walk through the scene graph, the
// closing wait and the stop.
#include "story/gra.hpp"

#include "console/console.hpp"
#include "console/text.hpp"
#include "story/ekran_tytulowy.hpp"
#include "story/tabela.hpp"

namespace tajemnice {

namespace {

inline constexpr Text zla_odpowiedz = "Zdecyduj się - albo grasz, albo wypisujesz głupoty."_t;

// The last read of every game, whose answer nobody looks at, then the stop.
[[noreturn]] void zamknij(unsigned char& wybor) {
    read_answer(wybor);
    stop_program();
}

}  // namespace

void gra() {
    using story::Rodzaj;
    story::Stan stan{story::Scena::poczatek, 1, 1};
    // Compared only if neither of the first two reads stores a byte; a blank
    // then matches no letter.
    unsigned char wybor = ' ';

    for (const story::Rekord& r : story::ekran_tytulowy) {
        if (r.pusty)
            write_empty_record();
        else
            write_line(r.tekst.data(), r.tekst.size());
    }
    read_answer(wybor);

    story::wiersz(stan.scena).pokaz();
    for (;;) {
        switch (story::wiersz(stan.scena).rodzaj) {
            case Rodzaj::zakonczenie: zamknij(wybor);
            case Rodzaj::zakonczenie_z_odczytem:
                read_answer(wybor);
                zamknij(wybor);
            case Rodzaj::odczyt_bez_porownania:
            case Rodzaj::menu: break;
        }
        read_answer(wybor);
        const auto dalej = story::po_odpowiedzi(stan, wybor);
        if (!dalej) {
            write_line(zla_odpowiedz.data(), zla_odpowiedz.size());
            zamknij(wybor);
        }
        stan = *dalej;
        story::wiersz(stan.scena).pokaz();
    }
}

}  // namespace tajemnice
