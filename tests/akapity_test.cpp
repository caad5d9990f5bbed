// Where the paragraphs of the scenes go on, held to the text as a reader of
// Polish prose takes it: a sentence cut at a line's end goes on, a spoken
// turn, a thought or a notice opens a paragraph of its own, and the lines a
// reader must judge are given one by one.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "scenes/sceny.hpp"

namespace tajemnice {
namespace {

using sceny::katalog;
using sceny::Scena;

// A line of the scene's prose: it holds text and begins with a word or with a
// single blank (the dash of a spoken turn, the run-on line of scene 5). A
// blank line, a menu's lines and the eight blanks after two menus do not.
bool prozy(std::string_view w) { return !w.empty() && !w.starts_with("  "); }

// The line ends a sentence: its last mark, past any closing quote, is a full
// stop, a question mark or an exclamation mark (an ellipsis ends in a stop).
bool konczy_zdanie(std::string_view w) {
    while (!w.empty() && w.back() == '"') w.remove_suffix(1);
    return !w.empty() && std::string_view(".?!").find(w.back()) != std::string_view::npos;
}

// The line opens what someone says or thinks, or the words of a notice: in
// this game a spoken turn opens with a dash after the line's blank, and a
// thought or a notice with a straight double quote.
bool otwiera_wypowiedz(std::string_view w) { return w.starts_with(" - ") || w.starts_with('"'); }

// The plaque at the gate: the lines of the prologue between its first two
// blank lines, set one under another as on the wall.
bool na_tablicy(const Scena& s, std::size_t i) {
    if (s.nazwa != "poczatek") return false;
    std::size_t puste = 0;
    for (std::size_t k = 0; k < i; ++k) puste += s.wiersze[k].empty();
    return puste == 1 && !s.wiersze[i].empty();
}

std::string opis(const Scena& s, std::size_t i) {
    return std::string(s.nazwa) + " line " + std::to_string(i + 1) + ": \"" +
           std::string(s.wiersze[i]) + "\"";
}

// Each pair of prose lines that follow one another in a scene, by the index
// of the first.
template <typename F>
void dla_par_prozy(F&& f) {
    for (const Scena& s : katalog)
        for (std::size_t i = 0; i + 1 < s.wiersze.size(); ++i)
            if (prozy(s.wiersze[i]) && prozy(s.wiersze[i + 1]) && !na_tablicy(s, i)) f(s, i);
}

TEST(Akapity, ZdanieUrwaneNaKoncuWierszaIdzieDalej) {
    // Unless what follows is someone's words, which open a paragraph.
    dla_par_prozy([](const Scena& s, std::size_t i) {
        if (!konczy_zdanie(s.wiersze[i]) && !otwiera_wypowiedz(s.wiersze[i + 1])) {
            EXPECT_TRUE(s.wiersze[i].goes_on()) << opis(s, i);
        }
    });
}

TEST(Akapity, TablicaPrzyBramieStoiWierszPodWierszem) {
    const Scena& s = katalog[0];
    std::string tablica;
    for (std::size_t i = 0; i < s.wiersze.size(); ++i)
        if (na_tablicy(s, i)) {
            tablica += std::string(s.wiersze[i]) + "\n";
            EXPECT_FALSE(s.wiersze[i].goes_on()) << opis(s, i);
        }
    EXPECT_EQ(tablica, std::string("UNIWERSYTET NADRZECZNY"_t) + "\n" + std::string("WYDZIAŁ FIZYKI"_t) + "\n" +
                           std::string("WYDZIAŁOWY URZĄD DOCIEKAŃ LICZBOWYCH"_t) + "\n" +
                           std::string("podwórze, oficyna po prawej stronie"_t) + "\n");
}

TEST(Akapity, PrzedKwestiaMysliaINapisemAkapitSieKonczy) {
    // A spoken turn opens a paragraph even where a colon announces it; the
    // words of a notice after a colon belong to the sentence.
    dla_par_prozy([](const Scena& s, std::size_t i) {
        const Text w = s.wiersze[i];
        const Text nastepny = s.wiersze[i + 1];
        if ((konczy_zdanie(w) && otwiera_wypowiedz(nastepny)) ||
            (w.ends_with(':') && nastepny.starts_with(" - "))) {
            EXPECT_FALSE(s.wiersze[i].goes_on()) << opis(s, i);
        }
    });
}

TEST(Akapity, WierszeDoOcenyCzytelnika) {
    // Lines that end a sentence, before a line that is no one's words: where
    // the paragraph ends is the reader's call, and these are its rows.
    struct Przypadek {
        std::string_view scena;
        Text wiersz;
        bool dalej;
    };
    constexpr Przypadek przypadki[] = {
        // The hero's mood; then how he came to be last on the list.
        {"poczatek", "czujesz, że umiesz najwyżej na mocną dwóję."_t, false},
        // The same story goes on: he sits the exam last.
        {"poczatek", "tylko jedno wolne miejsce: dzisiaj, na samym końcu."_t, true},
        // Through the gate; the printout on the wall opens the next paragraph.
        {"szesc", "wchodzisz w ciemną bramę."_t, false},
        // The lift arrives and the hero opens its door.
        {"tosiem", "Skrzypi, stęka i sapie, ale w końcu staje na dole."_t, true},
        // The professor's turn ends; the hero's own thought follows.
        {"dziewietnascie", "Chcieliśmy porozmawiać z panem bez świadków."_t, false},
        // The professor goes on talking in the next line.
        {"dziewietnascieipol", "WUDL i natrafili na zawalone przedwojenne piwnice."_t, true},
        // The five in the index, and the hero's thanks for it.
        {"tsiedem", "Sięga po twój indeks i wpisuje do niego piątkę."_t, true},
        // Into the tunnel; his musing opens the next paragraph.
        {"trzydziesci", "do miernika i ostrożnie ruszasz przed siebie."_t, false},
        // The crypt described; the question to the player stands alone.
        {"ttrzy", "leży odwrócona do ciebie tyłem i wcale cię nie widzi."_t, false},
        // After the Tiger's words, the hero's thought on its own.
        {"dtrzy", "łuku w jednym radianie! - i już szykuje się do skoku."_t, false},
    };
    for (const Przypadek& p : przypadki) {
        bool znaleziony = false;
        for (const Scena& s : katalog)
            for (std::size_t i = 0; s.nazwa == p.scena && i + 1 < s.wiersze.size(); ++i)
                if (s.wiersze[i] == p.wiersz) {
                    znaleziony = true;
                    EXPECT_TRUE(prozy(s.wiersze[i + 1]) && !otwiera_wypowiedz(s.wiersze[i + 1])) << opis(s, i);
                    EXPECT_EQ(s.wiersze[i].goes_on(), p.dalej) << opis(s, i);
                }
        EXPECT_TRUE(znaleziony) << p.scena << ": \"" << std::string(p.wiersz) << "\"";
    }
}

}  // namespace
}  // namespace tajemnice
