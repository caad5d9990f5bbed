// The Windows game, run under Wine: the same dialogue, with the line ends of
// the Windows console's text mode.
#include <gtest/gtest.h>

#include <string>

#include "tests/uruchom.hpp"
#include "tests/zapis.hpp"

namespace tajemnice::test {
namespace {

// What text mode makes of the game's line ends.
std::string windows(const std::string& bajty) {
    std::string wynik;
    for (char c : bajty) {
        if (c == '\n') wynik += '\r';
        wynik += c;
    }
    return wynik;
}

const std::string do_dobrego_zakonczenia =
    "a\na\na\nb\na\na\na\nb\na\nx\na\na\nx\na\nb\na\na\na\nb\na\n";

// The status the C runtime's abort leaves.
constexpr int status_abort = 3;

TEST(Windows, EkranTytulowyIKoniecWejscia) {
    const Wynik w = uruchom("");
    EXPECT_EQ(w.wyjscie, windows(ekran_tytulowy()));
    EXPECT_EQ(w.bledy, windows(raport("list in")));
    EXPECT_EQ(w.status, status_abort);
}

TEST(Windows, DobreZakonczenieZPliku) {
    for (const std::string& koniec_wiersza : {std::string("\n"), std::string("\r\n")}) {
        std::string odpowiedzi;
        for (char c : "x\n" + do_dobrego_zakonczenia + "z\n")
            odpowiedzi += c == '\n' ? koniec_wiersza : std::string(1, c);
        const Wynik w = uruchom(odpowiedzi);
        EXPECT_EQ(w.status, 0);
        EXPECT_EQ(w.bledy, "");
        EXPECT_EQ(w.wyjscie,
                  windows(zapis({"poczatek", "szesc", "osiem", "dpiec", "dwanascie", "dosiem", "cztery",
                                 "osiemnascie", "tdwa", "dziewietnascie", "dziewietnascieipol",
                                 "tdziewiec", "jedenascie", "jedenascieipol", "trzydziesci",
                                 "trzynascie", "ttrzy", "piec", "dsiedem", "tpiec", "czjeden"})));
    }
}

TEST(Windows, OstatniaOdpowiedzBezKoncaWiersza) {
    const Wynik w = uruchom("x\r\nb");
    EXPECT_EQ(w.wyjscie, windows(zapis({"poczatek", "dwa"})));
    EXPECT_EQ(w.bledy, windows(raport("read start")));
    EXPECT_EQ(w.status, status_abort);
}

}  // namespace
}  // namespace tajemnice::test
