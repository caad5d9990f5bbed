// The scene graph walked through the real table: every way on, every refusal,
// the apples, and the graph's properties computed from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "story/tabela.hpp"

namespace tajemnice::story {
namespace {

constexpr std::size_t nr(Scena s) { return static_cast<std::size_t>(s); }

std::string_view nazwa(Scena s) { return sceny::katalog[nr(s)].nazwa; }

bool czytana(Scena s) {
    const Rodzaj r = wiersz(s).rodzaj;
    return r == Rodzaj::menu || r == Rodzaj::odczyt_bez_porownania;
}

// Every state the story can reach from the prologue, with what each answer
// (a to d, and one byte no scene accepts) leads to.
std::map<std::tuple<Scena, int, int>, std::vector<Stan>> przejscia() {
    std::map<std::tuple<Scena, int, int>, std::vector<Stan>> wynik;
    std::queue<Stan> kolejka;
    kolejka.push({Scena::poczatek, 1, 1});
    while (!kolejka.empty()) {
        const Stan s = kolejka.front();
        kolejka.pop();
        auto [it, nowy] = wynik.try_emplace({s.scena, s.zlote, s.srebrne});
        if (!nowy) continue;
        std::set<std::tuple<Scena, int, int>> widziane;
        for (unsigned char wybor : {'a', 'b', 'c', 'd', 'x'})
            if (const auto d = po_odpowiedzi(s, wybor))
                if (widziane.insert({d->scena, d->zlote, d->srebrne}).second) {
                    it->second.push_back(*d);
                    kolejka.push(*d);
                }
    }
    return wynik;
}

// The answers that lead on from the states in `sciezka`, one per step.
Stan idz(Stan s, const std::string& odpowiedzi) {
    for (char c : odpowiedzi) {
        const auto d = po_odpowiedzi(s, static_cast<unsigned char>(c));
        if (!d) {
            ADD_FAILURE() << "answer " << c << " refused at " << nazwa(s.scena);
            return s;
        }
        s = *d;
    }
    return s;
}

TEST(Graf, KazdaLiteraProwadziTamGdzieMowiHistoria) {
    // Where each letter of each menu leads, as the story has it (a to d in
    // order), with the golden apple held and the silver one eaten, so that
    // the moment for the apples leads on to "not enough".
    using enum Scena;
    const std::vector<std::pair<Scena, std::vector<Scena>>> drogi = {
        {poczatek, {szesc, dwa}},
        {trzy, {trzynascie, dszesc}},
        {cztery, {osiemnascie, siedem, pietnascie}},
        {piec, {dsiedem, dcztery}},
        {szesc, {osiem, dwadziescia}},
        {siedem, {jeden, ddwa}},
        {osiem, {dpiec}},
        {dziewiec, {jeden, ddwa}},
        {dziesiec, {djeden, dpiec}},
        {jedenascieipol, {trzydziesci, tszesc}},
        {dwanascie, {dosiem, tjeden}},
        {trzynascie, {ttrzy}},
        {czternascie, {ttrzy}},
        {pietnascie, {dziewiec, siedem}},
        {szesnascie, {djeden, dziesiec}},
        {siedemnascie, {dcztery}},
        {osiemnascie, {jeden, tdwa}},
        {dziewietnascieipol, {tdziewiec, tsiedem}},
        {dwadziescia, {tosiem, osiem}},
        {djeden, {dpiec}},
        {ddwa, {dziewietnascie}},
        {dtrzy, {dcztery}},
        {dcztery, {ddziewiec}},
        {dpiec, {dwa, dwanascie}},
        {dszesc, {tcztery, trzynascie}},
        {dsiedem, {siedemnascie, tpiec, dtrzy, czterdziesci}},
        {dosiem, {cztery}},
        {trzydziesci, {trzy, trzynascie}},
        {tjeden, {cztery}},
        {tdwa, {dziewietnascie}},
        {ttrzy, {piec, dcztery}},
        {tcztery, {czternascie, trzynascie}},
        {tpiec, {czjeden}},
        {tszesc, {ddziewiec}},
        {tsiedem, {ddziewiec}},
        {tosiem, {szesnascie, osiem}},
        {tdziewiec, {jedenascie}},
        {czterdziesci, {czdwa, siedemnascie}},
        {czdwa, {czterdziesci}},
        {cztrzy, {czterdziesci}},
    };
    for (const auto& [z, cele] : drogi)
        for (std::size_t i = 0; i < cele.size(); ++i) {
            const auto d = po_odpowiedzi({z, 1, 0}, static_cast<unsigned char>('a' + i));
            ASSERT_TRUE(d) << nazwa(z) << " " << char('a' + i);
            EXPECT_EQ(nazwa(d->scena), nazwa(cele[i])) << nazwa(z) << " " << char('a' + i);
        }
}

TEST(Graf, KazdaDrogaDalejJestKiedysWybrana) {
    std::set<std::pair<Scena, char>> wybrane;
    for (const auto& [stan, dalej] : przejscia())
        for (char c : std::string("abcd"))
            if (po_odpowiedzi({std::get<0>(stan), std::get<1>(stan), std::get<2>(stan)},
                              static_cast<unsigned char>(c)))
                wybrane.insert({std::get<0>(stan), c});
    for (const Wiersz& w : tabela)
        for (std::size_t i = 0; i < w.litery.size(); ++i)
            if (w.litery[i]) {
                EXPECT_TRUE(wybrane.count({w.scena, char('a' + i)})) << nazwa(w.scena);
            }
}

// The letters a scene's menu shows, read off its lines: a letter, a full stop
// and a blank, after at least five blanks ("     a. Dalej", and both choices
// of the one-line menu at the fork).
std::string litery_menu(Scena s) {
    std::string litery;
    for (Text w : sceny::katalog[nr(s)].wiersze)
        for (std::size_t i = 5; i + 2 < w.size(); ++i)
            if (w[i] >= 'a' && w[i] <= 'd' && w.substr(i + 1, 2) == ". " &&
                w.substr(i - 5, 5) == "     ")
                litery += w[i];
    return litery;
}

TEST(Graf, MenuPrzyjmujeDokladnieLiteryKtorePokazuje) {
    for (const Wiersz& w : tabela) {
        if (w.rodzaj != Rodzaj::menu) continue;
        std::string przyjete;
        for (std::size_t i = 0; i < w.litery.size(); ++i)
            if (w.litery[i]) przyjete += char('a' + i);
        EXPECT_EQ(przyjete, litery_menu(w.scena)) << nazwa(w.scena);
    }
}

TEST(Graf, OdmawiaLiterKtorychNiePokazujeWielkichICyfr) {
    for (const Wiersz& w : tabela) {
        if (w.rodzaj != Rodzaj::menu) continue;
        for (int zlote : {0, 1})
            for (int srebrne : {0, 1}) {
                const Stan s{w.scena, zlote, srebrne};
                for (std::size_t i = 0; i < w.litery.size(); ++i) {
                    EXPECT_EQ(po_odpowiedzi(s, static_cast<unsigned char>('a' + i)).has_value(),
                              w.litery[i].has_value());
                    EXPECT_FALSE(po_odpowiedzi(s, static_cast<unsigned char>('A' + i)))
                        << nazwa(w.scena);
                }
                for (int inny : {int{'0'}, int{'1'}, int{'e'}, int{' '}, int{'\n'}, 0xA5})
                    EXPECT_FALSE(po_odpowiedzi(s, static_cast<unsigned char>(inny))) << nazwa(w.scena);
            }
    }
}

TEST(Graf, PoScenach11I19OdpowiedziNikNiePorownuje) {
    for (int znak : {int{'x'}, int{'A'}, int{'7'}, int{','}, 0xFF}) {
        const auto wybor = static_cast<unsigned char>(znak);
        EXPECT_EQ(po_odpowiedzi({Scena::jedenascie, 1, 1}, wybor),
                  (Stan{Scena::jedenascieipol, 1, 1}));
        EXPECT_EQ(po_odpowiedzi({Scena::dziewietnascie, 1, 1}, wybor),
                  (Stan{Scena::dziewietnascieipol, 1, 1}));
    }
    for (Scena koniec : {Scena::jeden, Scena::dwa, Scena::ddziewiec, Scena::czjeden})
        EXPECT_FALSE(po_odpowiedzi({koniec, 1, 1}, 'a')) << nazwa(koniec);
}

const Stan na_poczatku{Scena::poczatek, 1, 1};
// From the prologue through the exam and the mission to the fork in the cellars.
const std::string do_rozwidlenia = "aaabaaabaxaaxa";

TEST(Graf, Jablka) {
    // Both apples held at the moment for them: the right answer.
    EXPECT_EQ(idz(na_poczatku, do_rozwidlenia + "baaad" + "a"), (Stan{Scena::tpiec, 1, 1}));
    // The silver one eaten at the wall, then back to the right tunnel.
    const Stan bez_srebrnego = idz(na_poczatku, do_rozwidlenia + "aba" + "b");
    EXPECT_EQ(bez_srebrnego, (Stan{Scena::trzynascie, 1, 0}));
    const Stan przy_zagadce = idz(bez_srebrnego, "aaad");
    EXPECT_EQ(przy_zagadce, (Stan{Scena::czterdziesci, 1, 0}));
    EXPECT_EQ(idz(przy_zagadce, "a"), (Stan{Scena::czdwa, 1, 0}));
    EXPECT_EQ(idz(przy_zagadce, "aa"), (Stan{Scena::czterdziesci, 0, 0}));
    EXPECT_EQ(idz(przy_zagadce, "aaa"), (Stan{Scena::cztrzy, 0, 0}));
    EXPECT_EQ(idz(przy_zagadce, "aaaaaaa"), (Stan{Scena::cztrzy, 0, 0}));
    EXPECT_EQ(idz(przy_zagadce, "aaaaaab"), (Stan{Scena::siedemnascie, 0, 0}));
    EXPECT_EQ(idz(przy_zagadce, "aaaaaabaa"), (Stan{Scena::ddziewiec, 0, 0}));
    // Both eaten at the wall: through the opened mosaic, and no apple left.
    const Stan oba_zjedzone = idz(na_poczatku, do_rozwidlenia + "abaa");
    EXPECT_EQ(oba_zjedzone, (Stan{Scena::czternascie, 0, 0}));
    EXPECT_EQ(idz(oba_zjedzone, "aaada"), (Stan{Scena::cztrzy, 0, 0}));
}

TEST(Graf, KazdaScenaOsiagalnaIZadnaDrogaNieWracaDoPoczatku) {
    std::set<Scena> osiagalne;
    for (const auto& [stan, dalej] : przejscia()) {
        osiagalne.insert(std::get<0>(stan));
        for (const Stan& d : dalej) EXPECT_NE(d.scena, Scena::poczatek);
    }
    EXPECT_EQ(osiagalne.size(), liczba_scen);
    // The apples only ever fall, and the golden is never eaten before the silver.
    for (const auto& [stan, dalej] : przejscia())
        EXPECT_FALSE(std::get<1>(stan) == 0 && std::get<2>(stan) == 1);
}

TEST(Graf, KazdyCyklPrzechodziPrzezScene40) {
    // Without scene 40 the scenes form no cycle: a depth-first search meets
    // no scene still on its path.
    std::vector<int> stan(liczba_scen, 0);  // 0 new, 1 on the path, 2 done
    std::function<bool(Scena)> bez_cyklu = [&](Scena s) {
        stan[nr(s)] = 1;
        for (const auto& k : wiersz(s).litery) {
            if (!k) continue;
            std::vector<Scena> cele{k->cel};
            if (k->po_jablkach) cele.assign(k->po_jablkach->begin(), k->po_jablkach->end());
            for (Scena c : cele) {
                if (c == Scena::czterdziesci) continue;
                if (stan[nr(c)] == 1) return false;
                if (stan[nr(c)] == 0 && !bez_cyklu(c)) return false;
            }
        }
        if (wiersz(s).rodzaj == Rodzaj::odczyt_bez_porownania && stan[nr(wiersz(s).polowa)] == 0)
            if (!bez_cyklu(wiersz(s).polowa)) return false;
        stan[nr(s)] = 2;
        return true;
    };
    for (const Wiersz& w : tabela)
        if (w.scena != Scena::czterdziesci && stan[nr(w.scena)] == 0) {
            EXPECT_TRUE(bez_cyklu(w.scena)) << nazwa(w.scena);
        }
}

TEST(Graf, NajkrotszaDrogaDoDobregoZakonczenia) {
    // Breadth first over the states, counting the shortest ways.
    const auto graf = przejscia();
    std::map<std::tuple<Scena, int, int>, std::pair<int, int>> odleglosc;  // answers, ways
    std::queue<Stan> kolejka;
    odleglosc[{Scena::poczatek, 1, 1}] = {0, 1};
    kolejka.push(na_poczatku);
    int odpowiedzi = -1, drogi = 0;
    while (!kolejka.empty()) {
        const Stan s = kolejka.front();
        kolejka.pop();
        const auto [d, ile] = odleglosc[{s.scena, s.zlote, s.srebrne}];
        if (s.scena == Scena::czjeden) {
            odpowiedzi = d;
            drogi = ile;
            break;
        }
        for (const Stan& n : graf.at({s.scena, s.zlote, s.srebrne})) {
            auto [it, nowy] = odleglosc.try_emplace({n.scena, n.zlote, n.srebrne}, d + 1, 0);
            if (it->second.first == d + 1) it->second.second += ile;
            if (nowy) kolejka.push(n);
        }
    }
    EXPECT_EQ(odpowiedzi, 20) << "answers after the title screen";
    EXPECT_EQ(drogi, 4) << "four ways are equally short";
    // One of them, scene by scene: the prologue and twenty more, none twice.
    std::set<Scena> pokazane{Scena::poczatek};
    Stan s = na_poczatku;
    for (char c : std::string("aaabaaabaxaaxabaaaba")) {
        s = idz(s, std::string(1, c));
        pokazane.insert(s.scena);
    }
    EXPECT_EQ(s.scena, Scena::czjeden);
    EXPECT_EQ(pokazane.size(), 21u) << "scenes shown";
}

TEST(Graf, NajdluzszaGraBezPetliPrzez43) {
    const auto graf = przejscia();
    std::map<std::tuple<Scena, int, int>, int> najdluzsza;
    std::function<int(const Stan&)> sceny_od = [&](const Stan& s) {
        const auto klucz = std::make_tuple(s.scena, s.zlote, s.srebrne);
        if (auto it = najdluzsza.find(klucz); it != najdluzsza.end()) return it->second;
        int dalej = 0;
        for (const Stan& n : graf.at(klucz))
            if (n.scena != Scena::cztrzy) dalej = std::max(dalej, sceny_od(n));
        return najdluzsza[klucz] = 1 + dalej;
    };
    EXPECT_EQ(sceny_od(na_poczatku), 33);
}

TEST(Graf, Zakonczenia) {
    std::set<Scena> zakonczenia;
    for (const Wiersz& w : tabela)
        if (!czytana(w.scena)) zakonczenia.insert(w.scena);
    EXPECT_EQ(zakonczenia, (std::set<Scena>{Scena::jeden, Scena::dwa, Scena::ddziewiec, Scena::czjeden}));
    EXPECT_EQ(wiersz(Scena::dwa).rodzaj, Rodzaj::zakonczenie_z_odczytem);
    // The good ending is reached only from the right answer.
    for (const auto& [stan, dalej] : przejscia())
        for (const Stan& d : dalej)
            if (d.scena == Scena::czjeden) {
                EXPECT_EQ(std::get<0>(stan), Scena::tpiec);
            }
}

}  // namespace
}  // namespace tajemnice::story
