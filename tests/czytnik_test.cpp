// The answer reader over input that the test controls, chunk by chunk, with
// input errors where it wants them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "console/answer_reader.hpp"

namespace tajemnice {
namespace {

// A piece of input as the system would hand it over: some bytes, or an error.
struct Kawalek {
    std::string bajty;
    int blad = 0;
};

class Skrypt final : public ByteSource {
public:
    explicit Skrypt(std::vector<Kawalek> kawalki) : kawalki_(std::move(kawalki)) {}

    long fill(unsigned char* buf, std::size_t cap) override {
        ++wywolania_;
        if (nastepny_ == kawalki_.size()) return 0;
        Kawalek& k = kawalki_[nastepny_];
        if (k.blad != 0) {
            ++nastepny_;
            return -k.blad;
        }
        const std::size_t n = std::min(cap, k.bajty.size() - wydane_);
        std::memcpy(buf, k.bajty.data() + wydane_, n);
        wydane_ += n;
        if (wydane_ == k.bajty.size()) {
            ++nastepny_;
            wydane_ = 0;
        }
        return static_cast<long>(n);
    }

    int wywolania() const { return wywolania_; }

private:
    std::vector<Kawalek> kawalki_;
    std::size_t nastepny_ = 0;
    std::size_t wydane_ = 0;
    int wywolania_ = 0;
};

// One read's result, written compactly: "b" for a stored byte, "=" for the
// answer left unchanged, "EOF list in" / "EOF read start" for the end of the
// input, "ERR <code> list in" for an input error.
std::string opis(const ReadOutcome& r) {
    switch (r.kind) {
        case ReadOutcome::Kind::stored: return std::string(1, static_cast<char>(r.byte));
        case ReadOutcome::Kind::unchanged: return "=";
        case ReadOutcome::Kind::end_of_file: return std::string("EOF ") + r.context;
        case ReadOutcome::Kind::input_error:
            return "ERR " + std::to_string(r.error) + " " + r.context;
    }
    return "?";
}

struct Przypadek {
    const char* nazwa;
    std::vector<Kawalek> wejscie;
    std::vector<std::string> odczyty;  // the results of successive reads
};

const std::string eio = std::to_string(EIO);

std::string razy(int n, const std::string& wzor) {
    std::string w;
    for (int i = 0; i < n; ++i) w += wzor;
    return w;
}

const std::vector<Przypadek> przypadki = {
    // What a player types, then Enter.
    {"litera", {{"b\n"}}, {"b", "EOF list in"}},
    {"wielka_litera_bez_zmian", {{"B\n"}}, {"B"}},
    {"odstepy_przed", {{"  \t c\n"}}, {"c"}},
    {"slowo_daje_pierwsza_litere", {{"abc\n"}}, {"a"}},
    {"reszta_wiersza_odpada", {{"a,b\nd\n"}}, {"a", "d"}},
    {"dwie_wartosci_przez_odstep", {{"a b\nd\n"}}, {"a", "d"}},
    {"w_apostrofach", {{"'d'\n"}}, {"d"}},
    {"w_cudzyslowie", {{"\"d\"\n"}}, {"d"}},
    {"pusty_cytat_to_odstep", {{"''\n"}}, {" "}},
    {"cztery_apostrofy", {{"''''\n"}}, {"'"}},
    {"podwojny_cudzyslow_w_srodku", {{"'''a'\n\"\"\"\"\n"}}, {"'", "\""}},
    {"inny_cudzyslow_jest_zwyklym_znakiem", {{"'\"'\n"}}, {"\""}},
    {"cyfry", {{"12\n"}}, {"1"}},
    {"cyfry_i_litery", {{"12x\n"}}, {"1"}},
    {"krotnosc", {{"3*b\n"}}, {"b"}},
    {"krotnosc_i_cytat", {{"3*'q'\n"}}, {"q"}},
    {"krotnosc_bez_wartosci", {{"3* \n3*\t\n3*,\n3*/\n"}}, {"=", "=", "=", "="}},
    {"krotnosc_z_zerem_na_koncu", {{"10*b\n100*c\n"}}, {"b", "c"}},
    {"przecinek_i_ukosnik", {{",\n/\n"}}, {"=", "="}},
    {"zero_z_gwiazdka_to_wartosc", {{"0*x\n000*x\n"}}, {"0", "0"}},
    {"dluga_krotnosc_nie_przepelnia_sie",
     {{"00000000000000000000000000001*b\n99999999999999999999999*c\n"}}, {"b", "c"}},
    {"dlugi_ciag_zer", {{razy(100, "0") + "*x\n" + razy(100, "0") + "1*q\n"}}, {"0", "q"}},
    {"cyfry_przez_kawalki", {{"00"}, {"0*x\n00"}, {"01*q\n"}, {"7"}, {"7 z\n"}}, {"0", "q", "7"}},
    // Waiting over empty lines and blank lines.
    {"puste_wiersze_nie_koncza_czekania", {{"\n\n  \t\n"}, {"\n"}, {"x\n"}}, {"x"}},
    // Line ends.
    {"cr_lf_to_koniec_wiersza", {{"b\r\nc\r\n\r\n d\r\n"}}, {"b", "c", "d"}},
    {"cr_lf_rozdzielone", {{"b\r"}, {"\nc\n"}}, {"b", "c"}},
    {"cr_lf_rozdzielone_w_czasie_czekania", {{"\r"}, {"\nb\n"}}, {"b"}},
    {"wiele_pustych_wierszy_cr_lf", {{razy(40, "\r\n") + "b\r\n" + razy(40, " \t\r\n") + "\r \n"}},
     {"b", "\r"}},
    {"cr_na_granicy_bloku", {{razy(63, " ") + "\r\n" + razy(70, " ") + "b\n" + razy(63, " ") + "\r" + razy(70, " ") + "\n"}},
     {"b", "\r"}},
    {"samotny_cr_to_zwykly_znak", {{"\rx\n"}}, {"\r"}},
    {"cr_na_koncu_wejscia", {{"\r"}}, {"\r", "EOF read start"}},
    // Values over several lines.
    {"cytat_przez_wiersze", {{"'\n\nx'\ny\n"}}, {"x", "y"}},
    {"cytat_od_odstepu", {{"' x'\n\"\tq\"\n"}}, {" ", "\t"}},
    {"cytat_od_wielu_koncow_wiersza", {{"'" + razy(40, "\r\n") + razy(40, "\n") + "z'\n'" + razy(70, "\n") + "\r'\n"}},
     {"z", "\r"}},
    {"dlugi_ciag_podwojonych", {{"'" + razy(40, "''") + "'\nb\n"}}, {"'", "b"}},
    {"podwojone_przez_kawalki", {{"'" + razy(40, "''") + "'"}, {"'\nb\n"}}, {"=", "EOF read start"}},
    {"zamkniecie_przez_kawalki", {{"\"x" + razy(40, "\"\"")}, {"\"\nb\n"}}, {"x", "b"}},
    {"ukosnik_przed_koncem_wiersza", {{"'\\\n'\n"}}, {"\n"}},
    {"ukosnik_dalej_w_wartosci", {{"'a\\\nb'\n"}}, {"a"}},
    {"krotnosc_na_koncu_wiersza", {{"3*\nz w\nq\n"}}, {"\n", "q"}},
    {"krotnosc_na_koncu_wiersza_z_cr", {{"3*\r\nz\nq\n"}}, {"\n", "q"}},
    // Bytes outside ASCII and the zero byte.
    {"bajt_powyzej_127", {{"\xA5\n"}}, {"\xA5"}},
    {"krotnosc_i_bajt_powyzej_127", {{"2*\x88\n"}}, {"\x88"}},
    {"zero_na_poczatku_wartosci", {{std::string("\0x\n", 3)}, {std::string("'\0'\n", 4)}},
     {" ", " "}},
    // The end of the input.
    {"puste_wejscie", {}, {"EOF list in", "EOF read start"}},
    {"ostatni_wiersz_bez_konca", {{"x\nb"}}, {"x", "b", "EOF read start"}},
    {"same_puste_wiersze", {{"\n \n"}}, {"EOF list in"}},
    {"cytat_uciety", {{"'abc"}}, {"=", "EOF read start"}},
    {"krotnosc_na_koncu_wejscia", {{"3*"}}, {"=", "EOF read start"}},
    {"przecinek_na_koncu_wejscia", {{"a\n,"}}, {"a", "=", "EOF read start"}},
    // Input errors.
    {"blad_w_srodku_wartosci", {{"ab"}, {"", EIO}}, {"ERR " + eio + " list in"}},
    {"blad_w_cyfrach", {{"12"}, {"", EIO}}, {"ERR " + eio + " list in"}},
    {"blad_po_krotnosci", {{"2*"}, {"", EIO}}, {"ERR " + eio + " list in"}},
    {"blad_tuz_po_cytacie", {{"'a'"}, {"", EIO}}, {"ERR " + eio + " list in"}},
    {"blad_w_czasie_czekania_jak_koniec", {{"\n"}, {"", EIO}}, {"EOF list in"}},
    {"blad_w_cytacie_jak_koniec", {{"'ab"}, {"", EIO}}, {"=", "EOF read start"}},
    {"blad_po_wartosci_jak_koniec", {{"a "}, {"", EIO}}, {"a", "EOF read start"}},
};

void PrintTo(const Przypadek& p, std::ostream* os) { *os << p.nazwa; }

class Czytnik : public testing::TestWithParam<Przypadek> {};

TEST_P(Czytnik, OdczytujeJakMowiaReguly) {
    Skrypt zrodlo(GetParam().wejscie);
    AnswerReader czytnik(zrodlo);
    for (const std::string& oczekiwany : GetParam().odczyty)
        EXPECT_EQ(opis(czytnik.read()), oczekiwany);
}

INSTANTIATE_TEST_SUITE_P(Reguly, Czytnik, testing::ValuesIn(przypadki),
                         [](const auto& info) { return std::string(info.param.nazwa); });

TEST(Czytnik, DlugieWartosciIPustkiPrzezWieleKawalkow) {
    // Far more than the reader's buffer, split across chunks of odd sizes.
    const std::string dluga(300'001, 'q');
    const std::string pustka(300'003, '\n');
    const std::string odstepy(200'000, ' ');
    Skrypt zrodlo({{dluga.substr(0, 70'001)},
                   {dluga.substr(70'001) + " x\n" + pustka},
                   {odstepy + "'" + dluga + "' z\n"},
                   {"2*" + dluga + "\n"}});
    AnswerReader czytnik(zrodlo);
    EXPECT_EQ(opis(czytnik.read()), "q");
    EXPECT_EQ(opis(czytnik.read()), "q");
    EXPECT_EQ(opis(czytnik.read()), "q");
    EXPECT_EQ(opis(czytnik.read()), "EOF list in");
}

TEST(Czytnik, PoKoncuWejsciaNieCzytaJuzZrodla) {
    // A terminal may still deliver bytes after its end-of-file key; once the
    // end has been met, the reader asks nothing more of the input.
    Skrypt zrodlo({{"a"}});
    AnswerReader czytnik(zrodlo);
    EXPECT_EQ(opis(czytnik.read()), "a");
    const int przed = zrodlo.wywolania();
    EXPECT_EQ(opis(czytnik.read()), "EOF read start");
    EXPECT_EQ(zrodlo.wywolania(), przed);
}

}  // namespace
}  // namespace tajemnice
