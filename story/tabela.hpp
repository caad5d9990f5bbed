// The scene graph: every scene, what the story does after it, and where each
// accepted answer leads. All the story's transitions stand in this table.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "scenes/sceny.hpp"

namespace tajemnice::story {

// The scenes, in the order of their numbers (11½ after 11, 19½ after 19).
enum class Scena : unsigned char {
    poczatek, jeden, dwa, trzy, cztery, piec, szesc, siedem, osiem, dziewiec, dziesiec,
    jedenascie, jedenascieipol, dwanascie, trzynascie, czternascie, pietnascie, szesnascie,
    siedemnascie, osiemnascie, dziewietnascie, dziewietnascieipol, dwadziescia, djeden, ddwa,
    dtrzy, dcztery, dpiec, dszesc, dsiedem, dosiem, ddziewiec, trzydziesci, tjeden, tdwa, ttrzy,
    tcztery, tpiec, tszesc, tsiedem, tosiem, tdziewiec, czterdziesci, czjeden, czdwa, cztrzy,
};
inline constexpr std::size_t liczba_scen = 46;

// What the story does once a scene has been shown.
enum class Rodzaj {
    menu,                    // reads an answer and follows the letter chosen
    odczyt_bez_porownania,   // reads an answer, looks not at it, goes on to the half scene
    zakonczenie,             // an ending: the closing wait follows
    zakonczenie_z_odczytem,  // an ending after which one more answer is read
};

// The way on from a scene for one accepted letter.
struct Krok {
    Scena cel{};
    bool zjada_zlote = false;    // the golden apple is eaten on the way
    bool zjada_srebrne = false;  // the silver apple is eaten on the way
    // At the moment for the apples, the apples still held choose the scene:
    // po_jablkach[n] when n apples are held.
    std::optional<std::array<Scena, 3>> po_jablkach{};
};

struct Wiersz {
    Scena scena;
    void (*pokaz)();
    Rodzaj rodzaj;
    // For a menu: the ways on for the letters a, b, c and d, none for a
    // letter the menu does not show.
    std::array<std::optional<Krok>, 4> litery{};
    // For a read not compared: the half scene that follows.
    Scena polowa{};
};

namespace detail {
using enum Scena;
constexpr Krok k(Scena cel) { return Krok{cel}; }
constexpr Wiersz menu(Scena s, void (*pokaz)(), std::optional<Krok> a,
                      std::optional<Krok> b = {}, std::optional<Krok> c = {},
                      std::optional<Krok> d = {}) {
    return Wiersz{s, pokaz, Rodzaj::menu, {a, b, c, d}};
}
constexpr Wiersz koniec(Scena s, void (*pokaz)()) { return Wiersz{s, pokaz, Rodzaj::zakonczenie}; }
constexpr Wiersz w_pol(Scena s, void (*pokaz)(), Scena polowa) {
    return Wiersz{s, pokaz, Rodzaj::odczyt_bez_porownania, {}, polowa};
}
constexpr Krok zjadajac_srebrne(Scena cel) { return Krok{cel, false, true}; }
constexpr Krok zjadajac_zlote(Scena cel) { return Krok{cel, true, false}; }
constexpr Krok zjadajac_oba(Scena cel) { return Krok{cel, true, true}; }
constexpr Krok wedlug_jablek(Scena bez_jablek, Scena z_jednym, Scena z_oboma) {
    return Krok{z_oboma, false, false, std::array<Scena, 3>{bez_jablek, z_jednym, z_oboma}};
}
namespace s = sceny;
}  // namespace detail

// One row per scene, in the order of the scene numbers.
inline constexpr std::array<Wiersz, liczba_scen> tabela = [] {
    using namespace detail;
    return std::array<Wiersz, liczba_scen>{{
        menu(poczatek, s::poczatek, k(szesc), k(dwa)),
        koniec(jeden, s::jeden),
        Wiersz{dwa, s::dwa, Rodzaj::zakonczenie_z_odczytem},
        menu(trzy, s::trzy, k(trzynascie), k(dszesc)),
        menu(cztery, s::cztery, k(osiemnascie), k(siedem), k(pietnascie)),
        menu(piec, s::piec, k(dsiedem), k(dcztery)),
        menu(szesc, s::szesc, k(osiem), k(dwadziescia)),
        menu(siedem, s::siedem, k(jeden), k(ddwa)),
        menu(osiem, s::osiem, k(dpiec)),
        menu(dziewiec, s::dziewiec, k(jeden), k(ddwa)),
        menu(dziesiec, s::dziesiec, k(djeden), k(dpiec)),
        w_pol(jedenascie, s::jedenascie, jedenascieipol),
        menu(jedenascieipol, s::jedenascieipol, k(trzydziesci), k(tszesc)),
        menu(dwanascie, s::dwanascie, k(dosiem), k(tjeden)),
        menu(trzynascie, s::trzynascie, k(ttrzy)),
        menu(czternascie, s::czternascie, k(ttrzy)),
        menu(pietnascie, s::pietnascie, k(dziewiec), k(siedem)),
        menu(szesnascie, s::szesnascie, k(djeden), k(dziesiec)),
        menu(siedemnascie, s::siedemnascie, k(dcztery)),
        menu(osiemnascie, s::osiemnascie, k(jeden), k(tdwa)),
        w_pol(dziewietnascie, s::dziewietnascie, dziewietnascieipol),
        menu(dziewietnascieipol, s::dziewietnascieipol, k(tdziewiec), k(tsiedem)),
        menu(dwadziescia, s::dwadziescia, k(tosiem), k(osiem)),
        menu(djeden, s::djeden, k(dpiec)),
        menu(ddwa, s::ddwa, k(dziewietnascie)),
        menu(dtrzy, s::dtrzy, k(dcztery)),
        menu(dcztery, s::dcztery, k(ddziewiec)),
        menu(dpiec, s::dpiec, k(dwa), k(dwanascie)),
        menu(dszesc, s::dszesc, zjadajac_srebrne(tcztery), k(trzynascie)),
        menu(dsiedem, s::dsiedem, k(siedemnascie), k(tpiec), k(dtrzy), k(czterdziesci)),
        menu(dosiem, s::dosiem, k(cztery)),
        koniec(ddziewiec, s::ddziewiec),
        menu(trzydziesci, s::trzydziesci, k(trzy), k(trzynascie)),
        menu(tjeden, s::tjeden, k(cztery)),
        menu(tdwa, s::tdwa, k(dziewietnascie)),
        menu(ttrzy, s::ttrzy, k(piec), k(dcztery)),
        menu(tcztery, s::tcztery, zjadajac_zlote(czternascie), k(trzynascie)),
        menu(tpiec, s::tpiec, k(czjeden)),
        menu(tszesc, s::tszesc, k(ddziewiec)),
        menu(tsiedem, s::tsiedem, k(ddziewiec)),
        menu(tosiem, s::tosiem, k(szesnascie), k(osiem)),
        menu(tdziewiec, s::tdziewiec, k(jedenascie)),
        menu(czterdziesci, s::czterdziesci, wedlug_jablek(cztrzy, czdwa, tpiec),
             k(siedemnascie)),
        koniec(czjeden, s::czjeden),
        menu(czdwa, s::czdwa, zjadajac_oba(czterdziesci)),
        menu(cztrzy, s::cztrzy, k(czterdziesci)),
    }};
}();

static_assert([] {
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (static_cast<std::size_t>(tabela[i].scena) != i) return false;
    return true;
}(), "each scene's row stands at its scene's place");

constexpr const Wiersz& wiersz(Scena s) { return tabela[static_cast<std::size_t>(s)]; }

// Where the story stands: the scene just shown and the apples still held.
struct Stan {
    Scena scena;
    int zlote;
    int srebrne;
    friend bool operator==(const Stan&, const Stan&) = default;
};

// What follows an answer after the scene of `stan` (a menu, or a read not
// compared): the next scene with the apples then held, or nothing when the
// scene does not accept the answer. Letters are compared byte for byte with
// "a" to "d", in that order; nothing is folded.
constexpr std::optional<Stan> po_odpowiedzi(const Stan& stan, unsigned char wybor) {
    const Wiersz& w = wiersz(stan.scena);
    if (w.rodzaj == Rodzaj::odczyt_bez_porownania) return Stan{w.polowa, stan.zlote, stan.srebrne};
    if (w.rodzaj != Rodzaj::menu) return std::nullopt;
    for (std::size_t i = 0; i < w.litery.size(); ++i) {
        if (!w.litery[i] || wybor != static_cast<unsigned char>('a' + i)) continue;
        const Krok& krok = *w.litery[i];
        Stan dalej{krok.cel, stan.zlote, stan.srebrne};
        if (krok.po_jablkach)
            dalej.scena = (*krok.po_jablkach)[static_cast<std::size_t>(stan.zlote + stan.srebrne)];
        if (krok.zjada_zlote) dalej.zlote = 0;
        if (krok.zjada_srebrne) dalej.srebrne = 0;
        return dalej;
    }
    return std::nullopt;
}

}  // namespace tajemnice::story
