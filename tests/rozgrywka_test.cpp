// Whole games played by the built game from a file of answers, compared with
// the transcript the scenes make.
#include <gtest/gtest.h>

#include <string>

#include "console/text.hpp"
#include "tests/uruchom.hpp"
#include "tests/zapis.hpp"

namespace tajemnice::test {
namespace {

// Pairs scripts of answers with the output each must produce, and runs the game on them through
// uruchom. Scripts and transcripts are put together from shared prefixes, so a change to the
// common route has to be made in both the answers and the scene lists. The table feeds one
// parameterized test that expects a quiet exit; the separate tests cover input that runs out and
// input with CR LF line ends. A wrong answer adds its own record after the last scene reached, and
// the game then still takes the closing wait.
const std::string zla_odpowiedz = rekord("Zdecyduj się - albo grasz, albo wypisujesz głupoty."_t);

// Inside this unnamed namespace the name hides the class Gra that tests/uruchom.hpp declares;
// moved out of it, the two would clash.
struct Gra {
    const char* nazwa;
    std::string odpowiedzi;  // every answer, the title screen's and the closing wait's included
    std::string zapis;       // the whole of standard output
};

// The way through the building and the exam to the start of the mission, and
// on to the fork in the cellars.
const std::string do_misji = "a\na\na\nb\na\na\na\nb\na\n";
// Strings at namespace scope in one file are built from top to bottom, so do_misji has to stay
// above this line. The five answers added here match the five scenes that zapis_przez_misje puts
// after the first nine.
const std::string do_rozwidlenia = do_misji + "x\na\na\nx\na\n";
// One scene for each of the nine answers in do_misji, in the order they are shown. The array
// behind a namespace-scope initializer_list lives as long as the list, so using it later is valid.
const std::initializer_list<std::string_view> sceny_do_misji = {
    "poczatek", "szesc", "osiem", "dpiec", "dwanascie", "dosiem", "cztery", "osiemnascie", "tdwa"};

// Builds the transcript of a game that accepts the mission; `dalej` starts with the scene that
// follows jedenascieipol, which is trzydziesci after "a" and tszesc after "b".
std::string zapis_przez_misje(std::initializer_list<std::string_view> dalej) {
    std::string z = zapis(sceny_do_misji);
    for (std::string_view n : {"dziewietnascie", "dziewietnascieipol", "tdziewiec", "jedenascie",
                               "jedenascieipol"})
        z += scena(n);
    for (std::string_view n : dalej) z += scena(n);
    return z;
}

// The first answer goes to the title screen and the last to the closing wait; the scene dwa takes
// one more answer before that wait, hence "q" and then "z". A lone comma keeps the previous
// answer: in "b", ",", "q", "z" the prologue gets the title screen's "b" and leads to dwa. With
// nothing entered before, as in ",", "/", "z", the prologue has no answer and the wrong-answer
// record follows. Of "abc", "a b" or "a,b" just the "a" counts, and a capital "A" is not taken for
// "a" in the prologue.
const std::vector<Gra> gry = {
    {"dobre_zakonczenie_najkrotsza_droga", "x\n" + do_rozwidlenia + "b\na\na\na\nb\na\nz\n",
     zapis_przez_misje({"trzydziesci", "trzynascie", "ttrzy", "piec", "dsiedem", "tpiec", "czjeden"})},
    {"oba_jablka_przy_zagadce", "x\n" + do_rozwidlenia + "b\na\na\na\nd\na\na\nz\n",
     zapis_przez_misje({"trzydziesci", "trzynascie", "ttrzy", "piec", "dsiedem", "czterdziesci", "tpiec",
                        "czjeden"})},
    {"powrot_do_domu", "x\nb\nq\nz\n", zapis({"poczatek", "dwa"})},
    {"k_orientacji", "x\na\na\na\nb\na\na\na\na\nz\n",
     zapis({"poczatek", "szesc", "osiem", "dpiec", "dwanascie", "dosiem", "cztery", "osiemnascie",
            "jeden"})},
    {"odmowa_misji", "x\n" + do_misji + "x\nb\na\nz\n",
     zapis(sceny_do_misji) + scena("dziewietnascie") + scena("dziewietnascieipol") + scena("tsiedem") +
         scena("ddziewiec")},
    {"winda_okno_i_pytanie_ratunkowe", "x\na\nb\na\na\nb\nb\nb\nb\na\nb\nb\na\nx\nb\na\nz\n",
     zapis({"poczatek", "szesc", "dwadziescia", "tosiem", "szesnascie", "dziesiec", "dpiec",
            "dwanascie", "tjeden", "cztery", "siedem", "ddwa", "dziewietnascie",
            "dziewietnascieipol", "tsiedem", "ddziewiec"})},
    {"podpowiedz_i_badanie_windy", "x\na\nb\na\na\na\na\nb\na\na\nc\na\na\nz\n",
     zapis({"poczatek", "szesc", "dwadziescia", "tosiem", "szesnascie", "djeden", "dpiec",
            "dwanascie", "dosiem", "cztery", "pietnascie", "dziewiec", "jeden"})},
    {"zla_litera_po_prologu", "x\nc\nz\n", zapis({"poczatek"}) + zla_odpowiedz},
    {"wielka_litera_po_prologu", "x\nA\nz\n", zapis({"poczatek"}) + zla_odpowiedz},
    {"b_przy_jedynym_wyborze", "x\na\na\nb\nz\n", zapis({"poczatek", "szesc", "osiem"}) + zla_odpowiedz},
    {"nadmiar_po_odpowiedzi", "x\nabc\na b\na,b\na\nq\nz\n",
     zapis({"poczatek", "szesc", "osiem", "dpiec", "dwa"})},
    {"przecinek_powtarza_poprzednia", "x\na\na\n,\na\nq\nz\n",
     zapis({"poczatek", "szesc", "osiem", "dpiec", "dwa"})},
    {"odpowiedz_z_ekranu_tytulowego", "b\n,\nq\nz\n", zapis({"poczatek", "dwa"})},
    {"bez_zadnej_odpowiedzi_to_zla_odpowiedz", ",\n/\nz\n", zapis({"poczatek"}) + zla_odpowiedz},
    {"po_11_i_19_cokolwiek", "x\n" + do_misji + "X\na\na\n7\nb\na\nz\n",
     zapis_przez_misje({"tszesc", "ddziewiec"})},
    {"srebrne_zjedzone_i_petla_przy_jablkach",
     "x\n" + do_rozwidlenia + "a\nb\na\nb\na\na\na\nd\na\na\na\na\na\na\nb\na\na\nz\n",
     zapis_przez_misje({"trzydziesci", "trzy", "dszesc", "tcztery", "trzynascie", "ttrzy", "piec",
                        "dsiedem", "czterdziesci", "czdwa", "czterdziesci", "cztrzy", "czterdziesci",
                        "cztrzy", "czterdziesci", "siedemnascie", "dcztery", "ddziewiec"})},
    {"oba_zjedzone_przy_scianie", "x\n" + do_rozwidlenia + "a\nb\na\na\na\na\na\nd\na\na\nb\na\na\nz\n",
     zapis_przez_misje({"trzydziesci", "trzy", "dszesc", "tcztery", "czternascie", "ttrzy", "piec",
                        "dsiedem", "czterdziesci", "cztrzy", "czterdziesci", "siedemnascie", "dcztery",
                        "ddziewiec"})},
    {"ucieczka_przed_tygrysem", "x\n" + do_rozwidlenia + "b\na\nb\na\na\nz\n",
     zapis_przez_misje({"trzydziesci", "trzynascie", "ttrzy", "dcztery", "ddziewiec"})},
    {"zla_liczba", "x\n" + do_rozwidlenia + "b\na\na\na\nc\na\na\na\nz\n",
     zapis_przez_misje({"trzydziesci", "trzynascie", "ttrzy", "piec", "dsiedem", "dtrzy", "dcztery",
                        "ddziewiec"})},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Gra;
// failures then show the case's name instead of a dump of the struct's bytes.
void PrintTo(const Gra& g, std::ostream* os) { *os << g.nazwa; }

class Rozgrywka : public testing::TestWithParam<Gra> {};

TEST_P(Rozgrywka, KonczySieCichoZeStatusem0) {
    const Wynik w = uruchom(GetParam().odpowiedzi);
    // Wynik::status stays -1 when a signal ends the game, so this also fails for a crash or a
    // timeout kill.
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.bledy, "");
    EXPECT_EQ(w.wyjscie, GetParam().zapis);
}

// The case name becomes the end of the test's name, so each must be unique and hold just ASCII
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Gry, Rozgrywka, testing::ValuesIn(gry),
                         [](const auto& info) { return std::string(info.param.nazwa); });

TEST(Rozgrywka, KoniecWejsciaWSrodkuGryIPrzyOstatnimCzekaniu) {
    struct Przypadek {
        std::string odpowiedzi, zapis, raport;
    };
    // What is reported depends on the last line end. After "q\n" the closing wait finds nothing
    // and reports "list in"; after "q" without a line end the answer is still taken, and the next
    // read reports "read start". In each case the output made before the end of input must be
    // complete.
    for (const Przypadek& p : {
             Przypadek{"x\na\n", zapis({"poczatek", "szesc"}), raport("list in")},
             Przypadek{"x\nb\nq\n", zapis({"poczatek", "dwa"}), raport("list in")},
             Przypadek{"x\nc\n", zapis({"poczatek"}) + zla_odpowiedz, raport("list in")},
             Przypadek{"x\nb\nq", zapis({"poczatek", "dwa"}), raport("read start")},
         }) {
        const Wynik w = uruchom(p.odpowiedzi);
        EXPECT_EQ(w.wyjscie, p.zapis);
        EXPECT_EQ(w.bledy, p.raport);
        EXPECT_TRUE(w.przerwany_przez_abort());
    }
}

// The carriage return must not count as part of an answer: "b\r\n" has to choose the way home just
// as "b\n" does.
TEST(Rozgrywka, OdpowiedziZCrLf) {
    const Wynik w = uruchom("x\r\nb\r\nq\r\nz\r\n");
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.wyjscie, zapis({"poczatek", "dwa"}));
}

}  // namespace
}  // namespace tajemnice::test
