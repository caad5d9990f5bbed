// The spelling of every word the scenes show, read by hunspell with its
// Polish dictionary. The words are taken from the scene data, turned from
// code page 852 into UTF-8 with the game's own table, and given to hunspell
// one per line; whatever it does not know must be one of the game's own names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/text.hpp"
#include "scenes/sceny.hpp"

namespace tajemnice {
namespace {

// The game's own names and coinages, which no dictionary holds.
const std::map<std::string, std::string> wlasne_slowa = {
    {"WUDL", "the initials of the department, Wydziałowy Urząd Dociekań Liczbowych"},
    {"Hiperkuli", "from \"Oblężenie Hiperkuli\", the title of the hero's favourite game"},
    {"Hospital", "de l'Hospital, of the rule for limits, scrawled on the waste bin"},
    {"czteroelementowy", "four-element, a correct compound the dictionary lacks"},
};

// A line of the game as UTF-8, by the same table the game writes with.
std::string utf8(std::string_view wiersz) {
    std::string wynik;
    for (char c : wiersz) {
        char bajty[3];
        wynik.append(bajty, cp852::to_utf8(static_cast<unsigned char>(c), bajty));
    }
    return wynik;
}

// The words of a line: runs of letters, ASCII or Polish. Digits, marks and
// blanks part them, so "k-powierzchnia" gives "k" and "powierzchnia".
std::vector<std::string> slowa(std::string_view wiersz) {
    std::vector<std::string> wynik;
    std::string slowo;
    for (char c : wiersz) {
        const char32_t litera = cp852::letter_of(static_cast<unsigned char>(c));
        const bool jest_litera = (litera >= U'a' && litera <= U'z') ||
                                 (litera >= U'A' && litera <= U'Z') || litera > 0x7F;
        if (jest_litera) {
            slowo += c;
        } else if (!slowo.empty()) {
            wynik.push_back(utf8(slowo));
            slowo.clear();
        }
    }
    if (!slowo.empty()) wynik.push_back(utf8(slowo));
    return wynik;
}

// The words that hunspell's Polish dictionary does not know, of those given.
std::set<std::string> nieznane(const std::vector<std::string>& dane) {
    char sciezka[] = "/tmp/tajemnice-pisownia-XXXXXX";
    const int fd = mkstemp(sciezka);
    if (fd < 0) throw std::runtime_error("mkstemp");
    std::string tresc;
    for (const std::string& s : dane) tresc += s + "\n";
    const bool zapisane = write(fd, tresc.data(), tresc.size()) == ssize_t(tresc.size());
    close(fd);
    if (!zapisane) throw std::runtime_error("write");

    const std::string polecenie = std::string("'") + TAJEMNICE_HUNSPELL + "' -d '" +
                                  TAJEMNICE_SLOWNIK + "' -i UTF-8 -l < '" + sciezka + "'";
    std::set<std::string> wynik;
    std::FILE* potok = popen(polecenie.c_str(), "r");
    if (!potok) throw std::runtime_error("popen");
    std::string wiersz;
    for (int c; (c = std::fgetc(potok)) != EOF;) {
        if (c != '\n') {
            wiersz += char(c);
        } else {
            wynik.insert(wiersz);
            wiersz.clear();
        }
    }
    const int status = pclose(potok);
    unlink(sciezka);
    if (status != 0) throw std::runtime_error("hunspell failed: " + polecenie);
    return wynik;
}

// Every word of the catalogue, with the scenes it stands in.
std::map<std::string, std::set<std::string_view>> slowa_katalogu() {
    std::map<std::string, std::set<std::string_view>> wynik;
    for (const sceny::Scena& s : sceny::katalog)
        for (Text wiersz : s.wiersze)
            for (const std::string& slowo : slowa(wiersz)) wynik[slowo].insert(s.nazwa);
    return wynik;
}

std::vector<std::string> klucze(const std::map<std::string, std::set<std::string_view>>& m) {
    std::vector<std::string> wynik;
    for (const auto& [slowo, sceny] : m) wynik.push_back(slowo);
    return wynik;
}

// What the dictionary rejects among the given words, less the game's names.
std::set<std::string> bledy(const std::vector<std::string>& dane) {
    std::set<std::string> wynik;
    for (const std::string& s : nieznane(dane))
        if (!wlasne_slowa.count(s)) wynik.insert(s);
    return wynik;
}

TEST(Pisownia, KazdeSlowoScenJestWSlowniku) {
    const auto katalog = slowa_katalogu();
    ASSERT_GT(katalog.size(), 1000u) << "the words of 46 scenes";
    for (const std::string& s : bledy(klucze(katalog))) {
        std::string gdzie;
        for (std::string_view nazwa : katalog.at(s)) gdzie += " " + std::string(nazwa);
        ADD_FAILURE() << "\"" << s << "\" is no word the dictionary knows; in:" << gdzie;
    }
}

// The table holds only what the scenes say and the dictionary does not know.
TEST(Pisownia, WlasneSlowaStojaWScenachIChybiajaSlownika) {
    const auto katalog = slowa_katalogu();
    std::vector<std::string> wlasne;
    for (const auto& [slowo, opis] : wlasne_slowa) {
        EXPECT_TRUE(katalog.count(slowo)) << slowo << " stands in no scene";
        wlasne.push_back(slowo);
    }
    const std::set<std::string> odrzucone = nieznane(wlasne);
    for (const std::string& s : wlasne)
        EXPECT_TRUE(odrzucone.count(s)) << s << " is known to the dictionary: drop it from the table";
}

// Each of the 18 Polish letters reaches the dictionary as the letter it is:
// a word with it, written as the game writes it, is accepted.
TEST(Pisownia, PolskieLiteryPrzechodzaPrzezSlownik) {
    static constexpr Text wyrazy[] = {
        "mąka"_t, "MĄKA"_t, "ćma"_t, "Ćma"_t, "gęś"_t, "GĘŚ"_t, "łąka"_t, "Łąka"_t, "koń"_t,
        "KOŃ"_t, "róża"_t, "ÓSMY"_t, "śnieg"_t, "Śnieg"_t, "źródło"_t, "Źródło"_t, "żaba"_t, "Żaba"_t,
    };
    std::set<char32_t> litery;
    std::vector<std::string> dane;
    for (Text w : wyrazy) {
        ASSERT_EQ(slowa(w).size(), 1u) << utf8(w) << " is one word";
        dane.push_back(slowa(w)[0]);
        for (char c : w)
            if (static_cast<unsigned char>(c) > 0x7F)
                litery.insert(cp852::letter_of(static_cast<unsigned char>(c)));
    }
    const std::u32string_view polskie = U"ąĄćĆęĘłŁńŃóÓśŚźŹżŻ";
    EXPECT_EQ(litery, std::set<char32_t>(polskie.begin(), polskie.end()));
    EXPECT_EQ(nieznane(dane), std::set<std::string>{});
}

// One letter changed in one word of the scenes is caught, and only that word:
// the check reads the scenes' own words and does not pass by seeing nothing.
TEST(Pisownia, ZmienionaLiteraJestBledem) {
    const struct {
        std::string slowo, zmienione;
    } przypadki[] = {
        {"egzamin", "egzamim"},
        {"źródło", "źródlo"},
        {"Prążkowany", "Prążkowamy"},
        {"zieją", "zieja"},
    };
    const auto katalog = slowa_katalogu();
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.zmienione);
        ASSERT_TRUE(katalog.count(p.slowo)) << p.slowo << " stands in a scene";
        std::vector<std::string> dane = klucze(katalog);
        for (std::string& s : dane)
            if (s == p.slowo) s = p.zmienione;
        EXPECT_EQ(bledy(dane), std::set<std::string>{p.zmienione});
    }
}

}  // namespace
}  // namespace tajemnice
