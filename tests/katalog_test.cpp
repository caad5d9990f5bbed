// The scene catalogue checked as data: every scene's shape and exact lines,
// the rules for prose lines, and the figures of the whole catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "scenes/sceny.hpp"
#include "scenes/wspolne.hpp"
#include "tests/przechwyt.hpp"

namespace tajemnice {
namespace {

using sceny::katalog;
using sceny::Scena;

// Three bytes, the same count that otwiera_kwestie cuts from the front of a line; a dash of
// another length needs that count changed too.
const std::string myslnik = " - ";

// What one scene must look like. Lines count from 1. The closing block (menu
// or ending) starts at line `zamkniecie_od` and is given whole, byte for byte;
// every line before it that is not a separator is prose. The table is a
// constant, its lists held in the program like the scenes' own lines.
struct Oczekiwana {
    // The key that joins a row to its scene in the catalogue; it also becomes the name of the
    // row's tests.
    std::string_view nazwa;
    // Counts every line of the scene, separators and closing block included.
    std::size_t wiersze;
    // Numbers of the lines that must be empty. The list itself is empty for a scene that runs
    // without a break, such as "trzy".
    std::initializer_list<std::size_t> separatory;
    // Without a closing block this is one past the last line: "dziewietnascie" has 24 lines and 25
    // here, so its whole text counts as prose.
    std::size_t zamkniecie_od;
    // The second line of a long menu entry is an item of its own, so "trzy" offers two choices but
    // lists three items.
    std::initializer_list<Text> zamkniecie;
};

// The lines several scenes share, as the player reads them.
constexpr Text pusta = ""_t;
// These lines are spelled out again rather than taken from tekst::, so an edit to a shared line
// there fails the shape test of the scenes that close with it.
constexpr Text dalej = "     a. Dalej"_t;
constexpr Text koniec = "KONIEC. SPRÓBUJ JESZCZE RAZ..."_t;
constexpr Text k_orientacji = "     a. k orientacji"_t;
constexpr Text dwie_orientacje = "     b. 2 orientacje "_t;
constexpr Text pytanie_o_orientacje = "Ile orientacji ma k-powierzchnia?"_t;
// Eight blanks are not an empty line: "dszesc" and "tcztery" end with this as part of their
// closing block, and it is not one of the catalogue's empty lines.
constexpr Text osiem_spacji = "        "_t;

// In each row zamkniecie_od - 1 plus the number of closing lines equals wiersze: for "poczatek" 21
// - 1 + 2 = 22. A scene that gains or loses a line needs its row renumbered and the totals in
// LiczbyCalegoKatalogu adjusted.
constexpr Oczekiwana oczekiwane[] = {
    // Arrival and the building.
    {"poczatek", 22, {12, 17, 20}, 21,
     {"     a. Przechodzisz przez bramę"_t, "     b. Wracasz do domu"_t}},
    {"szesc", 22, {20}, 21, {"     a. Idziesz po schodach "_t, "     b. Jedziesz windą "_t}},
    {"osiem", 11, {10}, 11, {dalej}},
    {"dwadziescia", 7, {5}, 6,
     {"     a. Próbujesz uruchomić windę "_t, "     b. Idziesz po schodach "_t}},
    {"tosiem", 10, {8}, 9,
     {"     a. Jedziesz windą"_t, "     b. Nie chcesz ryzykować, idziesz po schodach "_t}},
    {"szesnascie", 11, {9}, 10, {"     a. Badasz windę "_t, "     b. Jedziesz na egzamin "_t}},
    {"dziesiec", 10, {8}, 9,
     {"     a. Zgłębiasz tajemnice windy "_t, "     b. Idziesz prosto na egzamin "_t}},
    {"djeden", 10, {9}, 10, {dalej}},
    {"dpiec", 10, {8}, 9,
     {"     a. Wracasz do domu"_t, "     b. Zostajesz i czekasz na profesora "_t}},
    {"dwa", 7, {6}, 7, {koniec}},
    // The exam room.
    {"dwanascie", 20, {18}, 19,
     {"     a. Otwierasz jednak okno "_t, "     b. Stosujesz się do instrukcji "_t}},
    {"dosiem", 4, {3}, 4, {dalej}},
    {"tjeden", 8, {7}, 8, {dalej}},
    {"cztery", 12, {9}, 10, {"     a. Tak"_t, "     b. Nie "_t, "     c. ??? "_t}},
    {"osiemnascie", 8, {6}, 7, {k_orientacji, dwie_orientacje}},
    {"siedem", 8, {6}, 7, {k_orientacji, dwie_orientacje}},
    {"pietnascie", 16, {14}, 15, {"     a. Także jest zwarty "_t, "     b. Nie jest "_t}},
    {"dziewiec", 7, {5}, 6, {k_orientacji, dwie_orientacje}},
    {"jeden", 14, {13}, 14, {koniec}},
    {"ddwa", 7, {6}, 7, {dalej}},
    {"tdwa", 6, {5}, 6, {dalej}},
    // The mission.
    {"dziewietnascie", 24, {}, 25, {}},
    {"dziewietnascieipol", 16, {14}, 15,
     {"     a. Podejmujesz się zadania "_t, "     b. Rezygnujesz "_t}},
    {"tdziewiec", 24, {23}, 24, {dalej}},
    {"tsiedem", 20, {19}, 20, {dalej}},
    {"jedenascie", 24, {}, 25, {}},
    {"jedenascieipol", 3, {1}, 2,
     {"     a. Jeśli chcesz iść na spotkanie przygody "_t,
      "     b. Jeśli wolisz się wycofać "_t}},
    {"tszesc", 10, {9}, 10, {dalej}},
    {"ddziewiec", 16, {15}, 16, {koniec}},
    // The cellars and the Tiger.
    {"trzydziesci", 24, {23}, 24, {"     a. Idziesz w lewo          b. Idziesz w prawo "_t}},
    {"trzy", 8, {}, 6,
     {"      a. Wracasz do rozwidlenia i idziesz prawym"_t, "         korytarzem"_t,
      "      b. Idziesz dalej"_t}},
    {"dszesc", 12, {9}, 10,
     {"     a. Zjadasz  jabłko, żeby podwyższyć IQ "_t,
      "     b. Wracasz do rozwidlenia i próbujesz drogi w prawo"_t, osiem_spacji}},
    {"tcztery", 12, {9}, 10,
     {"     a. Zjadasz złote jabłko "_t,
      "     b. Wracasz, żeby spróbować drogi przez prawy tunel"_t, osiem_spacji}},
    {"czternascie", 10, {9}, 10, {"     a. Dalej."_t}},
    {"trzynascie", 10, {9}, 10, {dalej}},
    {"ttrzy", 11, {9}, 10, {"     a. Stawiasz czoła Tygrysowi "_t, "     b. Chodu! "_t}},
    {"piec", 13, {11}, 12,
     {"     a. Nie dajesz się zastraszyć "_t, "     b. Salwujesz się ucieczką "_t}},
    {"dcztery", 8, {7}, 8, {dalej}},
    {"dsiedem", 15, {11}, 12,
     {"     a. 2,718281828 "_t, "     b. 3,141592653 "_t, "     c. 206265 "_t,
      "     d. ??? "_t}},
    {"siedemnascie", 7, {6}, 7, {dalej}},
    {"dtrzy", 6, {5}, 6, {dalej}},
    {"czterdziesci", 8, {4}, 5,
     {"     a. Jeśli masz jeszcze jabłka - zjadasz je i od razu"_t,
      "    podajesz prawidłową odpowiedź "_t,
      "     b. Jeśli nie masz - odpowiadasz zgodnie z tym, co Ci"_t, "        się wydaje"_t}},
    {"czdwa", 5, {4}, 5, {dalej}},
    {"cztrzy", 4, {3}, 4, {dalej}},
    {"tpiec", 12, {11}, 12, {dalej}},
    {"czjeden", 23, {21}, 22,
     {"I WSZYSTKO DOBRZE SIĘ SKOŃCZYŁO, A BOHATEROWIE BĘDĄ"_t,
      "ŻYLI DŁUGO I SZCZĘŚLIWIE (TYGRYS TEŻ)"_t}},
};

const Scena& scena(std::string_view nazwa) {
    for (const Scena& s : katalog)
        if (s.nazwa == nazwa) return s;
    // Thrown inside a test body, this is reported by GoogleTest as a failure of that test, with
    // the missing name in the message.
    throw std::runtime_error("no scene " + std::string(nazwa));
}

const Oczekiwana& oczekiwana(std::string_view nazwa) {
    for (const Oczekiwana& o : oczekiwane)
        if (o.nazwa == nazwa) return o;
    throw std::runtime_error("no expectation for " + std::string(nazwa));
}

// Takes the line number counted from 1, not the index into wiersze.
bool jest_separatorem(const Oczekiwana& o, std::size_t numer) {
    return std::find(o.separatory.begin(), o.separatory.end(), numer) != o.separatory.end();
}

// The prose lines of a scene, with their numbers.
std::vector<std::pair<std::size_t, Text>> proza(const Scena& s) {
    // Found by name, so a scene without a row in the table throws here instead of passing
    // unchecked.
    const Oczekiwana& o = oczekiwana(s.nazwa);
    std::vector<std::pair<std::size_t, Text>> wynik;
    // The second bound matters when a scene is shorter than its row says: the loop then stops at
    // the real end instead of reading past it, and the shape test reports the difference.
    for (std::size_t n = 1; n < o.zamkniecie_od && n <= s.wiersze.size(); ++n)
        if (!jest_separatorem(o, n)) wynik.emplace_back(n, s.wiersze[n - 1]);
    return wynik;
}

// The copies must still point at the scenes' own bytes, because WspolneWierszeSaTrzymaneRaz
// compares their data pointers.
std::vector<Text> wszystkie_wiersze() {
    std::vector<Text> w;
    for (const Scena& s : katalog) w.insert(w.end(), s.wiersze.begin(), s.wiersze.end());
    return w;
}

// On a line shorter than three bytes substr returns what there is, so empty and very short lines
// simply do not match.
bool otwiera_kwestie(std::string_view w) { return w.substr(0, 3) == myslnik; }

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Oczekiwana; without it a failing row would be printed as raw bytes.
void PrintTo(const Oczekiwana& o, std::ostream* os) { *os << o.nazwa; }

class KazdaScena : public testing::TestWithParam<Oczekiwana> {};

TEST_P(KazdaScena, MaSwojKsztaltIDokladneZamkniecie) {
    const Oczekiwana& o = GetParam();
    const Scena& s = scena(o.nazwa);
    // Fatal on purpose of the indexing below: with a wrong line count the later subscripts could
    // run past the end of the scene.
    ASSERT_EQ(s.wiersze.size(), o.wiersze);
    for (std::size_t n = 1; n <= s.wiersze.size(); ++n) {
        const Text w = s.wiersze[n - 1];
        // Lines of the closing block match neither branch here; the last loop compares them.
        if (jest_separatorem(o, n)) {
            EXPECT_EQ(w, pusta) << "line " << n << " must be the separator";
        } else if (n < o.zamkniecie_od) {
            EXPECT_FALSE(w.empty()) << "line " << n << " is a prose line and may not be empty";
        }
    }
    ASSERT_EQ(o.zamkniecie_od - 1 + o.zamkniecie.size(), o.wiersze);
    for (std::size_t i = 0; i < o.zamkniecie.size(); ++i)
        EXPECT_EQ(s.wiersze[o.zamkniecie_od - 1 + i], o.zamkniecie.begin()[i])
            << "line " << o.zamkniecie_od + i;
}

TEST_P(KazdaScena, ProzaLamieSieMiedzySlowami) {
    const Scena& s = scena(GetParam().nazwa);
    for (const auto& [n, w] : proza(s)) {
        SCOPED_TRACE("line " + std::to_string(n) + ": \"" + std::string(w) + "\"");
        // back() and front() below need at least one byte.
        if (w.empty()) continue;  // the scene's shape test reports it
        EXPECT_NE(w.back(), ' ') << "a prose line never ends with a blank";
        EXPECT_EQ(w.find("  "), Text::npos) << "no two blanks in a row";
        const bool ciag_kwestii = s.nazwa == "piec" && n == 6;
        if (w.front() == ' ' && !ciag_kwestii) {
            EXPECT_TRUE(otwiera_kwestie(w)) << "a leading blank belongs only to the dash";
        }
    }
}

TEST_P(KazdaScena, RutynaPiszeDokladnieSwojeWiersze) {
    const Scena& s = scena(GetParam().nazwa);
    std::string oczekiwane_bajty;
    // Each line goes out as a record with one blank in front and a line end behind, so a separator
    // becomes a blank and a line end, not a bare line end.
    for (Text w : s.wiersze) oczekiwane_bajty += " " + std::string(w) + "\n";
    EXPECT_EQ(przechwyc_wyjscie(s.pokaz), oczekiwane_bajty);
}

// ValuesIn copies the rows, but a copied initializer_list still refers to the original array, so
// the table must outlive the tests. The names become parts of test names and must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Katalog, KazdaScena, testing::ValuesIn(oczekiwane),
                         [](const auto& info) { return std::string(info.param.nazwa); });

TEST(Katalog, ZnaKazdaScenePoImieniu) {
    std::set<std::string_view> nazwy;
    for (const Scena& s : katalog) nazwy.insert(s.nazwa);
    // The set drops repeated names, so this counts distinct ones. With as many table rows, each
    // found in the catalogue, the two lists cover the same scenes.
    EXPECT_EQ(nazwy.size(), 46u);
    EXPECT_EQ(std::size(oczekiwane), 46u);
    for (const Oczekiwana& o : oczekiwane) EXPECT_TRUE(nazwy.count(o.nazwa)) << o.nazwa;
}

TEST(Katalog, LiczbyCalegoKatalogu) {
    const std::vector<Text> w = wszystkie_wiersze();
    EXPECT_EQ(w.size(), 555u);
    // Follows from the table: three scenes have no separator, "poczatek" has three and the other
    // 42 have one each, 42 + 3 = 45.
    EXPECT_EQ(std::count(w.begin(), w.end(), pusta), 45);
    std::size_t najkrotszy = 99, najdluzszy = 0;
    for (const Scena& s : katalog) {
        EXPECT_GE(s.wiersze.size(), 3u) << s.nazwa;
        EXPECT_LE(s.wiersze.size(), 24u) << s.nazwa;
        for (Text l : s.wiersze) {
            najdluzszy = std::max(najdluzszy, l.size());
            // Separators are left out, or the minimum would always be 0; the starting value 99
            // lies above the longest line.
            if (!l.empty()) najkrotszy = std::min(najkrotszy, l.size());
        }
    }
    EXPECT_EQ(najdluzszy, 57u);
    EXPECT_EQ(najkrotszy, 6u);
}

// Which scenes hold the lines of a given length, one entry per line.
std::multiset<std::string_view> sceny_z_wierszami_dlugosci(std::size_t dlugosc) {
    // A multiset keeps repeats, so a scene with two such lines appears twice, as "trzy" does for
    // 57 bytes. It is also sorted, so the order of the expected names does not matter.
    std::multiset<std::string_view> wynik;
    for (const Scena& s : katalog)
        for (Text l : s.wiersze)
            if (l.size() == dlugosc) wynik.insert(s.nazwa);
    return wynik;
}

TEST(Katalog, NajdluzszeINajkrotszeWierszeStojaNaSwoichMiejscach) {
    EXPECT_EQ(sceny_z_wierszami_dlugosci(57),
              (std::multiset<std::string_view>{"trzy", "trzy", "ddwa", "dsiedem", "tjeden",
                                               "czterdziesci", "czjeden"}));
    EXPECT_EQ(sceny_z_wierszami_dlugosci(6),
              (std::multiset<std::string_view>{"dziesiec", "tjeden", "tdziewiec"}));
    EXPECT_EQ(scena("ddwa").wiersze[1].size(), 57u);
    EXPECT_EQ(scena("tjeden").wiersze[4].size(), 57u);
    EXPECT_EQ(scena("tjeden").wiersze[5].size(), 6u);
    EXPECT_EQ(scena("czterdziesci").wiersze[6].size(), 57u);
}

TEST(Katalog, ZnakiTylkoZTablicyGry) {
    const std::string znaki_ascii =
        " !\"'(),-./:?"
        "0123456789"
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::set<unsigned char> polskie_uzyte;
    for (Text l : wszystkie_wiersze())
        for (char c : l) {
            // Plain char may be signed; without the cast a Polish letter would be negative, pass
            // the test below 0x80 and be looked up among the ASCII characters.
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x80) {
                EXPECT_NE(znaki_ascii.find(c), std::string::npos) << "byte " << int(b);
            } else {
                polskie_uzyte.insert(b);
            }
        }
    std::set<unsigned char> polskie_oczekiwane;
    for (const cp852::Letter& l : cp852::polish_letters)
        if (l.letter != U'Ć') polskie_oczekiwane.insert(l.byte);
    // Equality works both ways: a high byte that is no Polish letter fails, and so does an
    // expected letter that no scene uses any more.
    EXPECT_EQ(polskie_uzyte, polskie_oczekiwane) << "every Polish letter but the capital Ć";
}

TEST(Katalog, KwestieOtwieraMyslnik) {
    std::size_t wiersze = 0;
    std::set<std::string_view> sceny_z_kwestiami;
    for (const Scena& s : katalog)
        for (Text l : s.wiersze)
            if (otwiera_kwestie(l)) {
                ++wiersze;
                sceny_z_kwestiami.insert(s.nazwa);
            }
    // All lines are scanned, not only prose, but menu entries begin with several blanks and so
    // never match the dash. Adding or removing a spoken line changes this figure.
    EXPECT_EQ(wiersze, 62u);
    EXPECT_EQ(sceny_z_kwestiami.size(), 22u);
    EXPECT_TRUE(otwiera_kwestie(scena("szesnascie").wiersze[6]));
    EXPECT_TRUE(otwiera_kwestie(scena("tjeden").wiersze[4]));
    EXPECT_TRUE(otwiera_kwestie(scena("siedemnascie").wiersze[0]));
}

TEST(Katalog, DlugosciWierszyProzy) {
    std::vector<std::size_t> dlugosci;
    for (const Scena& s : katalog)
        for (const auto& [n, w] : proza(s)) dlugosci.push_back(w.size());
    std::sort(dlugosci.begin(), dlugosci.end());
    const auto w_pasmie = std::count_if(dlugosci.begin(), dlugosci.end(),
                                        [](std::size_t d) { return d >= 44 && d <= 57; });
    const double udzial = double(w_pasmie) / double(dlugosci.size());
    EXPECT_GE(udzial, 0.70) << "about three quarters of the prose lines have 44 to 57 bytes";
    EXPECT_LE(udzial, 0.80) << "about three quarters of the prose lines have 44 to 57 bytes";
    // Both middle positions are checked so that an even count is covered as well; with 435 lines
    // they are the same index, 217.
    EXPECT_EQ(dlugosci[(dlugosci.size() - 1) / 2], 50u) << "the median prose line";
    EXPECT_EQ(dlugosci[dlugosci.size() / 2], 50u) << "the median prose line";
}

// Polish typesetting never leaves a one-letter conjunction or preposition
// hanging at the end of a line: it goes over to the next line with its word.
// No line that the game quotes exactly ends in one, so there are no exceptions.
TEST(Katalog, ZadenWierszProzyNieKonczySieJednoliterowymSlowem) {
    const std::string_view jednoliterowe = "aiouwzAIOUWZ";
    for (const Scena& s : katalog)
        for (const auto& [n, w] : proza(s)) {
            // In a line without a blank rfind gives npos, and npos + 1 wraps to 0, so the whole
            // line is taken as its last word. A letter followed by punctuation has two bytes and
            // is not caught.
            const Text ostatnie = w.substr(w.rfind(' ') + 1);
            EXPECT_FALSE(ostatnie.size() == 1 && jednoliterowe.find(ostatnie[0]) != Text::npos)
                << s.nazwa << " line " << n << ": \"" << w << "\"";
        }
}

TEST(Katalog, SzczegolneWierszeProzy) {
    // The hero's question in the Tiger's crypt runs on into a line of its own.
    const Text ciag = scena("piec").wiersze[5];
    EXPECT_EQ(ciag.size(), 9u);
    EXPECT_EQ(ciag[0], ' ');
    EXPECT_NE(ciag[1], ' ');
    EXPECT_FALSE(otwiera_kwestie(ciag));

    // The question in the exam room is set off in mid-line.
    const std::string okno(scena("dosiem").wiersze[1]);
    EXPECT_FALSE(otwiera_kwestie(okno));
    EXPECT_NE(okno.find(myslnik), std::string::npos);
    // Searching from one past the first match finds a second dash, so the line must hold two.
    EXPECT_NE(okno.find(myslnik, okno.find(myslnik) + 1), std::string::npos);

    // The professor's question is the same line at the exam and at the end.
    EXPECT_EQ(scena("dziewiec").wiersze[3], pytanie_o_orientacje);
    EXPECT_EQ(scena("czjeden").wiersze[11], pytanie_o_orientacje);

    // The corridor before the Tiger breaks off in an ellipsis.
    const Text ostatni = scena("trzynascie").wiersze[7];
    // Needs a line of at least three bytes; on a shorter one the subtraction wraps and substr
    // throws.
    EXPECT_EQ(ostatni.substr(ostatni.size() - 3), "...");
}

TEST(Katalog, TablicaPrzyBramie) {
    const Scena& s = scena("poczatek");
    // Decodes the byte first, because Polish letters lie outside a to z and code page 852 does not
    // keep their small forms in one range.
    const auto male = [](unsigned char b) {
        const char32_t c = cp852::letter_of(b);
        return (c >= U'a' && c <= U'z') || std::u32string_view(U"ąćęłńóśźż").find(c) != std::u32string_view::npos;
    };
    for (std::size_t n = 13; n <= 15; ++n) {
        const Text w = s.wiersze[n - 1];
        EXPECT_TRUE(std::none_of(w.begin(), w.end(), male)) << "line " << n << " is in capitals";
    }
    const Text dol = s.wiersze[15];
    EXPECT_TRUE(std::any_of(dol.begin(), dol.end(), male)) << "line 16 is in lower case";

    std::string inicjaly;
    const Text dzial = s.wiersze[14];
    // Takes each byte that starts the line or follows a blank, so extra blanks between words would
    // add nothing.
    for (std::size_t i = 0; i < dzial.size(); ++i)
        if (dzial[i] != ' ' && (i == 0 || dzial[i - 1] == ' ')) inicjaly += dzial[i];
    EXPECT_EQ(inicjaly, "WUDL");
}

// The quoted phrases of a scene, in order.
std::vector<std::string> cytaty(const Scena& s) {
    std::string calosc;
    // Joining the lines with a blank lets a phrase broken across two lines read the same as one
    // kept on a single line.
    for (Text l : s.wiersze) calosc += std::string(l) + " ";
    std::vector<std::string> wynik;
    for (std::size_t i = calosc.find('"'); i != std::string::npos;) {
        const std::size_t koniec_cytatu = calosc.find('"', i + 1);
        if (koniec_cytatu == std::string::npos) break;
        // For a "b c" d the marks stand at 2 and 6, so three bytes from index 3 are taken: b c,
        // without the marks.
        wynik.push_back(calosc.substr(i + 1, koniec_cytatu - i - 1));
        // The search resumes after the closing mark; otherwise that mark would open the next
        // phrase.
        i = calosc.find('"', koniec_cytatu + 1);
    }
    return wynik;
}

// The hero's favourite game goes by one title wherever it comes up: on both
// ways home, in the professor's offer and at the good ending.
TEST(Katalog, UlubionaGraMaTenSamTytul) {
    const auto w_jeden = cytaty(scena("jeden"));
    // With exactly one phrase required here, the comparisons below cannot pass by matching empty
    // lists.
    ASSERT_EQ(w_jeden.size(), 1u);
    for (std::string_view nazwa : {"dwa", "dziewietnascieipol", "czjeden"})
        EXPECT_EQ(cytaty(scena(nazwa)), w_jeden) << nazwa;
}

TEST(Katalog, JedenApostrofWCalymKatalogu) {
    std::map<std::string_view, int> apostrofy;
    // The subscript creates an entry even when the count is 0, so scenes without an apostrophe are
    // checked too.
    for (const Scena& s : katalog)
        for (Text l : s.wiersze) apostrofy[s.nazwa] += int(std::count(l.begin(), l.end(), '\''));
    for (const auto& [nazwa, ile] : apostrofy) EXPECT_EQ(ile, nazwa == "djeden" ? 1 : 0) << nazwa;
}

TEST(Katalog, WspolneWierszeSaTrzymaneRaz) {
    for (Text wspolny : {tekst::pusta, tekst::dalej, tekst::koniec, tekst::k_orientacji,
                         tekst::dwie_orientacje, tekst::osiem_spacji, tekst::pytanie_o_orientacje})
        for (Text l : wszystkie_wiersze())
            if (l == wspolny && !l.empty()) {
                // Equal bytes are not enough: the pointers must match, so a scene that spells a
                // shared line out again may fail even though it reads the same.
                EXPECT_EQ(l.data(), wspolny.data()) << wspolny;
            }
}

}  // namespace
}  // namespace tajemnice
