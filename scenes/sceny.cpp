// The 46 scene routines and the catalogue of their lines.
#include "scenes/sceny.hpp"

#include <algorithm>

#include "console/console.hpp"
#include "scenes/egzamin.hpp"
#include "scenes/misja.hpp"
#include "scenes/piwnice.hpp"
#include "scenes/przybycie.hpp"

namespace tajemnice::sceny {

namespace {

// Writes a scene's lines in order, one record each, each with the mark of
// whether its paragraph goes on.
void napisz(std::span<const Text> wiersze) {
    for (Text w : wiersze) write_line(w.data(), w.size(), w.goes_on());
}

// A blank line or a line of a menu: a choice, its continuation, the eight
// blanks that close two menus. Each is empty or begins with two blanks or
// more, which no prose line holds anywhere.
constexpr bool poza_proza(Text w) { return w.empty() || w.starts_with("  "); }

// A paragraph goes on only from a prose line into the prose line after it,
// in the same scene: never past the scene's end, into a blank line or a menu,
// nor out of one.
constexpr bool akapity_tylko_w_prozie(std::span<const Text> wiersze) {
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        if (!wiersze[i].goes_on()) continue;
        if (i + 1 == wiersze.size() || poza_proza(wiersze[i]) || poza_proza(wiersze[i + 1])) return false;
    }
    return true;
}

}  // namespace

void poczatek() { napisz(tekst::poczatek); }
void jeden() { napisz(tekst::jeden); }
void dwa() { napisz(tekst::dwa); }
void trzy() { napisz(tekst::trzy); }
void cztery() { napisz(tekst::cztery); }
void piec() { napisz(tekst::piec); }
void szesc() { napisz(tekst::szesc); }
void siedem() { napisz(tekst::siedem); }
void osiem() { napisz(tekst::osiem); }
void dziewiec() { napisz(tekst::dziewiec); }
void dziesiec() { napisz(tekst::dziesiec); }
void jedenascie() { napisz(tekst::jedenascie); }
void jedenascieipol() { napisz(tekst::jedenascieipol); }
void dwanascie() { napisz(tekst::dwanascie); }
void trzynascie() { napisz(tekst::trzynascie); }
void czternascie() { napisz(tekst::czternascie); }
void pietnascie() { napisz(tekst::pietnascie); }
void szesnascie() { napisz(tekst::szesnascie); }
void siedemnascie() { napisz(tekst::siedemnascie); }
void osiemnascie() { napisz(tekst::osiemnascie); }
void dziewietnascie() { napisz(tekst::dziewietnascie); }
void dziewietnascieipol() { napisz(tekst::dziewietnascieipol); }
void dwadziescia() { napisz(tekst::dwadziescia); }
void djeden() { napisz(tekst::djeden); }
void ddwa() { napisz(tekst::ddwa); }
void dtrzy() { napisz(tekst::dtrzy); }
void dcztery() { napisz(tekst::dcztery); }
void dpiec() { napisz(tekst::dpiec); }
void dszesc() { napisz(tekst::dszesc); }
void dsiedem() { napisz(tekst::dsiedem); }
void dosiem() { napisz(tekst::dosiem); }
void ddziewiec() { napisz(tekst::ddziewiec); }
void trzydziesci() { napisz(tekst::trzydziesci); }
void tjeden() { napisz(tekst::tjeden); }
void tdwa() { napisz(tekst::tdwa); }
void ttrzy() { napisz(tekst::ttrzy); }
void tcztery() { napisz(tekst::tcztery); }
void tpiec() { napisz(tekst::tpiec); }
void tszesc() { napisz(tekst::tszesc); }
void tsiedem() { napisz(tekst::tsiedem); }
void tosiem() { napisz(tekst::tosiem); }
void tdziewiec() { napisz(tekst::tdziewiec); }
void czterdziesci() { napisz(tekst::czterdziesci); }
void czjeden() { napisz(tekst::czjeden); }
void czdwa() { napisz(tekst::czdwa); }
void cztrzy() { napisz(tekst::cztrzy); }

constexpr std::array<Scena, 46> katalog{{
    {"poczatek", tekst::poczatek, poczatek},
    {"jeden", tekst::jeden, jeden},
    {"dwa", tekst::dwa, dwa},
    {"trzy", tekst::trzy, trzy},
    {"cztery", tekst::cztery, cztery},
    {"piec", tekst::piec, piec},
    {"szesc", tekst::szesc, szesc},
    {"siedem", tekst::siedem, siedem},
    {"osiem", tekst::osiem, osiem},
    {"dziewiec", tekst::dziewiec, dziewiec},
    {"dziesiec", tekst::dziesiec, dziesiec},
    {"jedenascie", tekst::jedenascie, jedenascie},
    {"jedenascieipol", tekst::jedenascieipol, jedenascieipol},
    {"dwanascie", tekst::dwanascie, dwanascie},
    {"trzynascie", tekst::trzynascie, trzynascie},
    {"czternascie", tekst::czternascie, czternascie},
    {"pietnascie", tekst::pietnascie, pietnascie},
    {"szesnascie", tekst::szesnascie, szesnascie},
    {"siedemnascie", tekst::siedemnascie, siedemnascie},
    {"osiemnascie", tekst::osiemnascie, osiemnascie},
    {"dziewietnascie", tekst::dziewietnascie, dziewietnascie},
    {"dziewietnascieipol", tekst::dziewietnascieipol, dziewietnascieipol},
    {"dwadziescia", tekst::dwadziescia, dwadziescia},
    {"djeden", tekst::djeden, djeden},
    {"ddwa", tekst::ddwa, ddwa},
    {"dtrzy", tekst::dtrzy, dtrzy},
    {"dcztery", tekst::dcztery, dcztery},
    {"dpiec", tekst::dpiec, dpiec},
    {"dszesc", tekst::dszesc, dszesc},
    {"dsiedem", tekst::dsiedem, dsiedem},
    {"dosiem", tekst::dosiem, dosiem},
    {"ddziewiec", tekst::ddziewiec, ddziewiec},
    {"trzydziesci", tekst::trzydziesci, trzydziesci},
    {"tjeden", tekst::tjeden, tjeden},
    {"tdwa", tekst::tdwa, tdwa},
    {"ttrzy", tekst::ttrzy, ttrzy},
    {"tcztery", tekst::tcztery, tcztery},
    {"tpiec", tekst::tpiec, tpiec},
    {"tszesc", tekst::tszesc, tszesc},
    {"tsiedem", tekst::tsiedem, tsiedem},
    {"tosiem", tekst::tosiem, tosiem},
    {"tdziewiec", tekst::tdziewiec, tdziewiec},
    {"czterdziesci", tekst::czterdziesci, czterdziesci},
    {"czjeden", tekst::czjeden, czjeden},
    {"czdwa", tekst::czdwa, czdwa},
    {"cztrzy", tekst::cztrzy, cztrzy},
}};

static_assert(std::all_of(katalog.begin(), katalog.end(),
                          [](const Scena& s) { return akapity_tylko_w_prozie(s.wiersze); }),
              "a paragraph goes on past a scene's prose");

}  // namespace tajemnice::sceny
