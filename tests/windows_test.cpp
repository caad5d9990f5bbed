// The Windows game, run under Wine: the same dialogue, with the line ends of
// the Windows console's text mode, into files and pipes; and on a console of
// its own, where the player sees the Polish letters right.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/strona_kodowa.hpp"
#include "tests/uruchom.hpp"
#include "tests/zasoby_pe.hpp"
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

TEST(Windows, NieudanyZapisNieKonczyGryIJejNieTrzyma) {
    // Standard output a pipe nobody reads any more, or closed: the records
    // are lost, the game is neither ended nor held by them.
    for (Wyjscie wyjscie : {Wyjscie::zamkniety_potok, Wyjscie::zamkniete}) {
        Opcje opcje;
        opcje.wyjscie = wyjscie;
        const Wynik w = uruchom("x\n" + do_dobrego_zakonczenia + "z\n", opcje);
        EXPECT_EQ(w.status, 0) << static_cast<int>(wyjscie);
        EXPECT_EQ(w.bledy, "") << static_cast<int>(wyjscie);
    }
}

// The game's resources, as the program file holds them.
std::map<std::pair<unsigned, unsigned>, pe::Zasob> zasoby_gry() {
    std::ifstream plik(TAJEMNICE_EXE, std::ios::binary);
    const std::string exe((std::istreambuf_iterator<char>(plik)), std::istreambuf_iterator<char>());
    return pe::zasoby(exe);
}

// What the file's properties show: the version resource (type 16, the
// first), filed under Polish (0x0415) as its strings are; its one table of
// strings named for Polish in UTF-16 (code page 1200), and its Translation,
// by which Windows picks that table, naming the same.
TEST(Windows, ZasobWersji) {
    const auto zasoby = zasoby_gry();
    const auto wersja = zasoby.find({16, 1});
    ASSERT_NE(wersja, zasoby.end()) << "no version resource";
    EXPECT_EQ(wersja->second.jezyk, 0x0415u);
    std::size_t koniec = 0;
    const pe::Wezel info = pe::wezel(wersja->second.dane, 0, &koniec);
    EXPECT_EQ(info.klucz, u"VS_VERSION_INFO");
    std::map<std::u16string, const pe::Wezel*> bloki;
    for (const pe::Wezel& d : info.dzieci) bloki[d.klucz] = &d;
    ASSERT_EQ(bloki.count(u"StringFileInfo"), 1u);
    ASSERT_EQ(bloki.count(u"VarFileInfo"), 1u);
    ASSERT_EQ(bloki[u"StringFileInfo"]->dzieci.size(), 1u) << "one table of strings";
    const pe::Wezel& tabela = bloki[u"StringFileInfo"]->dzieci[0];
    EXPECT_EQ(tabela.klucz, u"041504B0") << "Polish, in UTF-16";
    ASSERT_EQ(bloki[u"VarFileInfo"]->dzieci.size(), 1u);
    const pe::Wezel& tlumaczenie = bloki[u"VarFileInfo"]->dzieci[0];
    EXPECT_EQ(tlumaczenie.klucz, u"Translation");
    EXPECT_EQ(tlumaczenie.wartosc, std::string("\x15\x04\xB0\x04", 4)) << "Polish (0x0415), code page 1200";

    std::map<std::u16string, std::u16string> napisy;
    for (const pe::Wezel& n : tabela.dzieci) {
        std::u16string w;
        for (std::size_t i = 0; i + 1 < n.wartosc.size(); i += 2) w += static_cast<char16_t>(pe::u16le(n.wartosc, i));
        while (!w.empty() && w.back() == u'\0') w.pop_back();
        napisy[n.klucz] = w;
    }
    const std::u16string numer(TAJEMNICE_VERSION, TAJEMNICE_VERSION + sizeof TAJEMNICE_VERSION - 1);
    for (const auto& [nazwa, wartosc] : std::vector<std::pair<std::u16string, std::u16string>>{
             {u"CompanyName", u"Pracownia Tajemnic WUDL"},
             {u"ProductName", u"Tajemnice WUDL"},
             {u"FileDescription", u"Tajemnice WUDL – tekstowa gra przygodowa po polsku"},
             {u"FileVersion", numer},
             {u"ProductVersion", numer},
         })
        EXPECT_EQ(napisy[nazwa], wartosc) << std::string(nazwa.begin(), nazwa.end());
}

// What the little program that loads the game's resources as Windows does
// prints for `co` (an icon's size, or "manifest"), line by line.
std::vector<std::string> zasob_gry(const std::string& co) {
    std::string program = "Z:" TAJEMNICE_EXE;
    for (char& c : program)
        if (c == '/') c = '\\';
    const std::string polecenie = "WINEPREFIX='" TAJEMNICE_WINEPREFIX "' WINEDEBUG=-all '" TAJEMNICE_LAUNCHER
                                  "' '" TAJEMNICE_POKAZ_IKONE "' '" + program + "' " + co;
    std::vector<std::string> wiersze;
    if (std::FILE* p = popen(polecenie.c_str(), "r")) {
        char wiersz[4096];
        std::string w;
        while (std::fgets(wiersz, sizeof wiersz, p)) {
            w += wiersz;
            if (w.back() != '\n') continue;  // a row longer than the buffer
            while (!w.empty() && (w.back() == '\n' || w.back() == '\r')) w.pop_back();
            wiersze.push_back(w);
            w.clear();
        }
        if (!w.empty()) wiersze.push_back(w);
        EXPECT_EQ(pclose(p), 0) << co;
    }
    return wiersze;
}

// The icon as drawn in the source, by size: each row as the tests print it,
// the sizes made from a smaller drawing with each of its pixels a square.
std::map<int, pe::Obraz> rysunki_ikony() {
    std::map<char, std::string> kolory{{'.', "."}};
    std::map<int, pe::Obraz> rysunki;
    std::map<int, std::pair<int, int>> powiekszone;    // size: (drawing, times)
    std::ifstream zrodlo(TAJEMNICE_IKONA);
    int rysowany = 0;
    for (std::string w; std::getline(zrodlo, w);) {
        if (w.empty() || w[0] == '#') continue;
        if (w[0] == '@') {
            int bok = 0, z = 0, razy = 0;
            if (std::sscanf(w.c_str(), "@%d = %d x %d", &bok, &z, &razy) == 3) {
                powiekszone[bok] = {z, razy};
                rysowany = 0;
            } else {
                rysowany = std::atoi(w.c_str() + 1);
                rysunki[rysowany];
            }
            continue;
        }
        if (w.size() == 8 && w[1] == ' ') {
            std::string rgb = w.substr(2);
            for (char& c : rgb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            kolory[w[0]] = rgb;
            continue;
        }
        EXPECT_NE(rysowany, 0) << "a row outside a drawing: " << w;
        std::string wiersz;
        for (char c : w) wiersz += (wiersz.empty() ? "" : " ") + (kolory.count(c) ? kolory[c] : "<" + std::string(1, c) + ">");
        rysunki[rysowany].push_back(wiersz);
    }
    for (const auto& [bok, skad] : powiekszone) {
        const auto& [z, razy] = skad;
        EXPECT_EQ(rysunki.count(z), 1u) << bok << " is made from a drawing of " << z << " that is not there";
        pe::Obraz duzy;
        for (const std::string& wiersz : rysunki[z]) {
            std::string szeroki;
            for (std::size_t p = 0; p < wiersz.size();) {
                const std::size_t koniec = std::min(wiersz.find(' ', p), wiersz.size());
                for (int k = 0; k < razy; ++k) szeroki += (szeroki.empty() ? "" : " ") + wiersz.substr(p, koniec - p);
                p = koniec + 1;
            }
            for (int k = 0; k < razy; ++k) duzy.push_back(szeroki);
        }
        rysunki[bok] = duzy;
    }
    for (const auto& [bok, rysunek] : rysunki)
        EXPECT_EQ(rysunek.size(), static_cast<std::size_t>(bok)) << "rows in the drawing of " << bok;
    return rysunki;
}

// The sizes Windows asks for: the small icon (16) and the usual one (32) at
// 100, 125, 150 and 200 % display scaling, and 256 for Explorer's largest
// views.
const std::vector<int> boki_ikony{16, 20, 24, 32, 40, 48, 64, 256};

// The icon as the program file holds it: its directory (resource type 14,
// the first) names an image of every size, each of them a resource of type 3
// of the size the directory gives, a bitmap with its mask or, for 256, a
// PNG; each image is the drawing of its size, pixel by pixel.
TEST(Windows, IkonaWPliku) {
    const auto rysunki = rysunki_ikony();
    const auto zasoby = zasoby_gry();
    const auto katalog = zasoby.find({14, 1});
    ASSERT_NE(katalog, zasoby.end()) << "no icon directory";
    const std::string& k = katalog->second.dane;
    ASSERT_GE(k.size(), 6u);
    EXPECT_EQ(pe::u16le(k, 0), 0u);
    EXPECT_EQ(pe::u16le(k, 2), 1u) << "an icon";
    const unsigned ile = pe::u16le(k, 4);
    ASSERT_EQ(k.size(), 6 + 14 * std::size_t{ile}) << "a directory of " << ile << " images";
    std::vector<int> boki;
    for (unsigned i = 0; i < ile; ++i) {
        const std::size_t w = 6 + 14 * i;
        const unsigned szerokosc = static_cast<unsigned char>(k[w]), wysokosc = static_cast<unsigned char>(k[w + 1]);
        const int bok = szerokosc == 0 ? 256 : static_cast<int>(szerokosc);
        boki.push_back(bok);
        EXPECT_EQ(wysokosc, szerokosc) << "image " << i;
        EXPECT_EQ(pe::u16le(k, w + 4), 1u) << "planes of " << bok;
        EXPECT_EQ(pe::u16le(k, w + 6), 32u) << "bits of " << bok;
        const auto obraz = zasoby.find({3, pe::u16le(k, w + 12)});
        ASSERT_NE(obraz, zasoby.end()) << "no image of " << bok;
        EXPECT_EQ(obraz->second.dane.size(), pe::u32le(k, w + 8)) << "the size the directory gives for " << bok;
        const bool png = obraz->second.dane.rfind("\x89PNG", 0) == 0;
        EXPECT_EQ(png, bok == 256) << "the image of " << bok << " a PNG";
        unsigned odczytany = 0;
        try {
            const pe::Obraz o = png ? pe::png(obraz->second.dane, &odczytany) : pe::bitmapa(obraz->second.dane, &odczytany);
            EXPECT_EQ(odczytany, static_cast<unsigned>(bok));
            ASSERT_EQ(rysunki.count(bok), 1u) << "no drawing of " << bok;
            EXPECT_EQ(o, rysunki.at(bok)) << "the icon of " << bok << " by " << bok;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the image of " << bok << ": " << e.what();
        }
    }
    std::sort(boki.begin(), boki.end());
    EXPECT_EQ(boki, boki_ikony);
}

// The icon Windows shows is the one drawn in the source, at every size it
// asks for: the picture as the system loads it from the program, pixel by
// pixel against the drawing of that size.
TEST(Windows, IkonaJakJaNarysowano) {
    const auto rysunki = rysunki_ikony();
    for (int bok : boki_ikony) {
        ASSERT_EQ(rysunki.count(bok), 1u) << "no drawing of " << bok;
        EXPECT_EQ(zasob_gry(std::to_string(bok)), rysunki.at(bok)) << "the icon of " << bok << " by " << bok;
    }
}

// The manifest Windows reads before the game starts: the game runs with the
// rights of whoever starts it, and is known to every system from Windows 7
// to Windows 11 (their identifiers as Windows documents them).
TEST(Windows, Manifest) {
    std::string manifest;
    for (const std::string& w : zasob_gry("manifest")) manifest += w + "\n";
    ASSERT_EQ(manifest.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u) << manifest;
    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"), std::string::npos);
    for (const char* system : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",    // Windows 7
                               "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",    // Windows 8
                               "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",    // Windows 8.1
                               "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})  // Windows 10 and 11
        EXPECT_NE(manifest.find(std::string("<supportedOS Id=\"") + system + "\"/>"), std::string::npos) << system;
    EXPECT_NE(manifest.find("version=\"" TAJEMNICE_VERSION ".0\""), std::string::npos) << "the game's version";
}

// A file of answers for standard input, gone with the test.
class PlikOdpowiedzi {
public:
    explicit PlikOdpowiedzi(const std::string& tresc) {
        const int fd = mkstemp(sciezka_);
        if (fd >= 0) {
            if (write(fd, tresc.data(), tresc.size()) != static_cast<ssize_t>(tresc.size())) sciezka_[0] = 0;
            close(fd);
        }
    }
    ~PlikOdpowiedzi() { unlink(sciezka_); }
    std::string sciezka() const { return sciezka_; }

private:
    char sciezka_[32] = "/tmp/tajemnice-windows-XXXXXX";
};

// Answers that reach the round from scene 40 to 43 and back, and `ile` lines
// of "a" that keep it going.
std::string runda(int ile) {
    std::string tresc = "t\na\na\na\nb\na\na\na\nb\na\nx\na\na\nx\na\na\nb\na\na\na\na\na\nd\n";
    for (int i = 0; i < ile; ++i) tresc += "a\n";
    return tresc;
}

// Options that give the game the file for standard input.
Opcje z_pliku(const PlikOdpowiedzi& plik) {
    Opcje opcje;
    opcje.plik_wejscia = plik.sciezka();
    return opcje;
}

// How many bytes a pipe holds, once it has stopped growing: its writer waits.
int gdy_potok_stanie(int fd) {
    for (int poprzednio = -1;;) {
        int teraz = 0;
        ioctl(fd, FIONREAD, &teraz);
        if (teraz == poprzednio && teraz >= 4096) return teraz;
        poprzednio = teraz;
        usleep(300'000);
    }
}

TEST(Windows, CtrlCGdyGraCzekaNaOdpowiedz) {
    // The answers come through a pipe that stays open and empty.
    Gra gra;
    ASSERT_TRUE(gra.czekaj_na(windows(ekran_tytulowy())));
    gra.sygnal(SIGINT);
    const Wynik w = gra.koniec();
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.bledy, "Interrupt\r\n");
    EXPECT_EQ(w.wyjscie, windows(ekran_tytulowy()));
}

TEST(Windows, DwaCtrlCNaraz) {
    // A second Ctrl+C right behind the first, while the game is ending on
    // it, is noted like the first: one line, the interrupt's status.
    Gra gra;
    ASSERT_TRUE(gra.czekaj_na(windows(ekran_tytulowy())));
    gra.sygnal(SIGINT);
    gra.sygnal(SIGINT);
    const Wynik w = gra.koniec();
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.bledy, "Interrupt\r\n");
}

TEST(Windows, CtrlCGdyNiktNieCzytaWyjscia) {
    // The game reads its answers from a file and fills a pipe that nobody
    // reads: the interrupt is taken, and the records that cannot be
    // delivered do not hold the game.
    const PlikOdpowiedzi odpowiedzi(runda(3000));
    const std::string calosc = uruchom("", z_pliku(odpowiedzi)).wyjscie;
    Gra gra(z_pliku(odpowiedzi));
    gra.czekaj_az_potok_pelny();
    gra.sygnal(SIGINT);
    const Wynik w = gra.koniec();
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.bledy, "Interrupt\r\n");
    EXPECT_GE(w.wyjscie.size(), 4096u);
    EXPECT_EQ(calosc.substr(0, w.wyjscie.size()), w.wyjscie);
    EXPECT_EQ(w.wyjscie.substr(w.wyjscie.size() - 2), "\r\n") << "what the pipe took is whole records";
}

TEST(Windows, CtrlCGdyBledyStojaPelne) {
    // Standard error is a full pipe whose reader comes back only after a
    // while: the report waits for it, as it would for any slow reader, and
    // is not lost with the game's end.
    int bledy[2];
    ASSERT_EQ(pipe(bledy), 0);
    fcntl(bledy[1], F_SETFL, O_NONBLOCK);
    const std::string strona(4096, '#');
    std::string zapchane;
    for (ssize_t n; (n = write(bledy[1], strona.data(), strona.size())) > 0;)
        zapchane.append(strona, 0, static_cast<std::size_t>(n));
    fcntl(bledy[1], F_SETFL, 0);
    Opcje opcje;
    opcje.bledy_do = bledy[1];
    Gra gra(opcje);
    close(bledy[1]);
    ASSERT_TRUE(gra.czekaj_na(windows(ekran_tytulowy())));
    gra.sygnal(SIGINT);
    usleep(300'000);
    std::string odczyt;
    char buf[4096];
    for (ssize_t n; (n = read(bledy[0], buf, sizeof buf)) > 0;) odczyt.append(buf, static_cast<std::size_t>(n));
    close(bledy[0]);
    const Wynik w = gra.koniec();
    EXPECT_EQ(w.status, 1);
    EXPECT_TRUE(odczyt == zapchane + "Interrupt\r\n") << odczyt.size() - zapchane.size() << " bytes more";
}

TEST(Windows, DrugiCtrlCGdyGraSieKonczy) {
    // The game is ending on an interrupt, its output a full pipe that nobody
    // reads, when a second Ctrl+C comes: it is noted like the first and ends
    // nothing by itself; the game ends with one line and the interrupt's
    // status once it has given up on the reader.
    const PlikOdpowiedzi odpowiedzi(runda(3000));
    Gra gra(z_pliku(odpowiedzi));
    gra.czekaj_az_potok_pelny();
    gra.sygnal(SIGINT);
    usleep(200'000);
    gra.sygnal(SIGINT);
    const Wynik w = gra.koniec();
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.bledy, "Interrupt\r\n");
}

// The game with its answers from a file and both its output streams read by
// a slow reader, a tenth of a pipe twenty times a second. Standard error may
// be full already when the game starts; `w_trakcie` runs once the game waits
// with standard output full, and gets the game's process and how many bytes
// the pipe then held.
template <typename Dzialanie>
Wynik czytaj_powoli(const PlikOdpowiedzi& odpowiedzi, const std::string& zapchane_bledy, Dzialanie w_trakcie) {
    int wyjscie[2], bledy[2];
    if (pipe(wyjscie) != 0 || pipe(bledy) != 0) return {};
    fcntl(bledy[1], F_SETFL, O_NONBLOCK);
    const ssize_t zapchane = write(bledy[1], zapchane_bledy.data(), zapchane_bledy.size());
    fcntl(bledy[1], F_SETFL, 0);
    if (zapchane != static_cast<ssize_t>(zapchane_bledy.size())) return {};

    posix_spawn_file_actions_t akcje;
    posix_spawn_file_actions_init(&akcje);
    posix_spawn_file_actions_addopen(&akcje, 0, odpowiedzi.sciezka().c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&akcje, wyjscie[1], 1);
    posix_spawn_file_actions_adddup2(&akcje, bledy[1], 2);
    for (int fd : {wyjscie[0], wyjscie[1], bledy[0], bledy[1]}) posix_spawn_file_actions_addclose(&akcje, fd);
    const char* argv[] = {TAJEMNICE_LAUNCHER, TAJEMNICE_EXE, nullptr};
    const char* envp[] = {"WINEPREFIX=" TAJEMNICE_WINEPREFIX, "WINEDEBUG=-all", nullptr};
    pid_t pid = -1;
    const int uruchomiona = posix_spawn(&pid, TAJEMNICE_LAUNCHER, &akcje, nullptr, const_cast<char**>(argv),
                                        const_cast<char**>(envp));
    posix_spawn_file_actions_destroy(&akcje);
    close(wyjscie[1]);
    close(bledy[1]);
    if (uruchomiona != 0) return {};

    w_trakcie(pid, gdy_potok_stanie(wyjscie[0]));
    std::string odczyt[2];
    pollfd potoki[2] = {{wyjscie[0], POLLIN, 0}, {bledy[0], POLLIN, 0}};
    for (int otwarte = 2; otwarte > 0;) {
        usleep(50'000);
        poll(potoki, 2, 1000);
        for (int i = 0; i < 2; ++i) {
            if (potoki[i].fd < 0 || potoki[i].revents == 0) continue;
            char buf[4096];
            const ssize_t n = read(potoki[i].fd, buf, sizeof buf);
            if (n > 0) {
                odczyt[i].append(buf, static_cast<std::size_t>(n));
            } else {
                close(potoki[i].fd);
                potoki[i].fd = -1;
                --otwarte;
            }
        }
    }
    Wynik w;
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) w.status = WEXITSTATUS(status);
    w.wyjscie = odczyt[0];
    w.bledy = odczyt[1];
    return w;
}

TEST(Windows, PowolnyCzytelnikPoCtrlC) {
    // Standard error is full when the interrupt comes (a pipe holds 64 KiB
    // on Linux): the report waits for the reader, and so do the records the
    // game still held.
    const PlikOdpowiedzi odpowiedzi(runda(800));
    const std::string calosc = uruchom("", z_pliku(odpowiedzi)).wyjscie;
    const std::string zapchane(65'536, '#');
    int w_potoku = 0;
    const Wynik w = czytaj_powoli(odpowiedzi, zapchane, [&](pid_t gra, int bajty) {
        w_potoku = bajty;
        kill(gra, SIGINT);
    });
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.bledy, zapchane + "Interrupt\r\n");
    EXPECT_GT(w.wyjscie.size(), static_cast<std::size_t>(w_potoku));
    EXPECT_EQ(calosc.substr(0, w.wyjscie.size()), w.wyjscie);
}

TEST(Windows, RekordySprzedCtrlCDochodzaDoBardzoWolnegoCzytelnika) {
    // Fifteen answers at once fill the one-page pipe many times over, and the
    // interrupt comes while the game waits to deliver them. A reader that
    // takes a page at a time, pausing shorter than the game's patience but
    // far longer than it in all, still gets every record.
    Opcje opcje;
    opcje.pojemnosc_wyjscia = 4096;
    Gra gra(opcje);
    ASSERT_TRUE(gra.czekaj_na(windows(ekran_tytulowy())));
    gra.pisz("x\na\na\na\nb\na\na\na\nb\na\nx\na\na\nx\na\n");
    gra.czekaj_az_potok_pelny();
    gra.sygnal(SIGINT);
    const Wynik w = gra.koniec_czytajac_powoli(300);
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.bledy, "Interrupt\r\n");
    EXPECT_EQ(w.wyjscie, windows(zapis({"poczatek", "szesc", "osiem", "dpiec", "dwanascie", "dosiem", "cztery",
                                        "osiemnascie", "tdwa", "dziewietnascie", "dziewietnascieipol",
                                        "tdziewiec", "jedenascie", "jedenascieipol", "trzydziesci"})));
}

TEST(Windows, PowolnyCzytelnikPoKoncuWejscia) {
    // The answers run out while much of the game's output still waits: all of
    // it reaches the reader, then the report.
    const PlikOdpowiedzi odpowiedzi(runda(800));
    const Wynik w = czytaj_powoli(odpowiedzi, "", [](pid_t, int) {});
    EXPECT_EQ(w.status, status_abort);
    EXPECT_EQ(w.bledy, windows(raport("list in")));
    EXPECT_EQ(w.wyjscie, uruchom("", z_pliku(odpowiedzi)).wyjscie);
}

#ifdef TAJEMNICE_TMUX

// The game in a console: Wine gives a program started on a terminal a real
// console, and tmux is that terminal, 80 columns by 30 rows, typed into with
// send-keys and read with capture-pane. Each console has a tmux server of its
// own, on a socket of its own, gone with it.
class Konsola {
public:
    // Starts the game; `wejscie` is a file for standard input, or empty for
    // the keyboard. With a `strona_kodowa`, the console is set to that code
    // page first, and the game started from the command interpreter.
    explicit Konsola(const std::string& wejscie = "", int strona_kodowa = 0) {
        static int numer = 0;
        const std::string nazwa = "/tmp/tajemnice-windows-" + std::to_string(getpid()) + "-" + std::to_string(++numer);
        gniazdo_ = nazwa + ".tmux";
        plik_statusu_ = nazwa + ".status";
        std::remove(plik_statusu_.c_str());
        // The terminal under the console would take Ctrl+Z for itself (to
        // suspend the job) and never pass it on: undefined, the key reaches
        // the console as it does on Windows. Wine writes to the terminal in
        // the terminal's character set: UTF-8.
        std::string program = "'" TAJEMNICE_EXE "'";
        if (strona_kodowa != 0) {
            std::string sciezka = "Z:" TAJEMNICE_EXE;
            for (char& c : sciezka)
                if (c == '/') c = '\\';
            program = "cmd /c 'chcp " + std::to_string(strona_kodowa) + " >nul & " + sciezka + "'";
        }
        const std::string gra = "stty susp undef; LANG=C.UTF-8 WINEDEBUG=-all WINEPREFIX='" TAJEMNICE_WINEPREFIX
                                "' '" TAJEMNICE_LAUNCHER "' " +
                                program + (wejscie.empty() ? "" : " < '" + wejscie + "'") + "; echo \\$? > '" +
                                plik_statusu_ + "'; exec sleep 600";
        // The shell that runs tmux must leave $? to the shell in the console.
        tmux("new-session -d -s w -x 80 -y 30 \"" + gra + "\"");
    }
    ~Konsola() {
        tmux("kill-server");
        std::remove(gniazdo_.c_str());
        std::remove(plik_statusu_.c_str());
    }
    Konsola(const Konsola&) = delete;
    Konsola& operator=(const Konsola&) = delete;

    // The console window's title, as the terminal shows it.
    std::string tytul() { return bez_blankow_na_koncu(tmux("display-message -p -t w '#{pane_title}'")); }

    // Types the keys, in tmux's names: "x", "Enter", "C-c".
    void klawisze(const std::string& nazwy) { tmux("send-keys -t w " + nazwy); }

    // Everything the console has shown since it started, line by line, with
    // the blanks at line ends and the empty lines below the last one dropped
    // (the terminal keeps neither), and without the terminal's own echo of
    // Ctrl+C ("^C"), which lands wherever the cursor stands.
    std::vector<std::string> ekran() {
        std::vector<std::string> wiersze;
        std::string wiersz;
        for (char c : tmux("capture-pane -p -S - -E - -t w")) {
            if (c != '\n') {
                wiersz += c;
                continue;
            }
            for (std::size_t at; (at = wiersz.find("^C")) != std::string::npos;) wiersz.erase(at, 2);
            wiersze.push_back(bez_blankow_na_koncu(wiersz));
            wiersz.clear();
        }
        while (!wiersze.empty() && wiersze.back().empty()) wiersze.pop_back();
        return wiersze;
    }

    // Waits until the console shows the line; false if it never does.
    bool czekaj_na(const std::string& wiersz) {
        return czekaj([&] {
            for (const std::string& w : ekran())
                if (w == wiersz) return true;
            return false;
        });
    }

    // Waits for the game to end and gives its exit status.
    std::optional<int> status() {
        int s = -1;
        if (!czekaj([&] { return bool(std::ifstream(plik_statusu_) >> s); })) return std::nullopt;
        return s;
    }

    static std::string bez_blankow_na_koncu(std::string w) {
        while (!w.empty() && (w.back() == ' ' || w.back() == '\n')) w.pop_back();
        return w;
    }

private:
    std::string tmux(const std::string& polecenie) {
        std::string wynik;
        const std::string pelne = "tmux -u -S '" + gniazdo_ + "' " + polecenie + " 2>/dev/null";
        if (std::FILE* p = popen(pelne.c_str(), "r")) {
            char buf[4096];
            for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) wynik.append(buf, n);
            pclose(p);
        }
        return wynik;
    }

    // Generous: Wine is slow to start on a busy machine. Nothing is timed.
    template <typename Warunek>
    static bool czekaj(Warunek warunek) {
        const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (!warunek()) {
            if (std::chrono::steady_clock::now() > koniec) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

    std::string gniazdo_;
    std::string plik_statusu_;
};

// What the console shows for the game's code page 852 records: the letters
// of the code page in UTF-8, line by line as the terminal keeps them.
std::vector<std::string> na_ekranie(const std::string& bajty) {
    std::vector<std::string> wiersze(1);
    for (char c : bajty) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\n') {
            wiersze.back() = Konsola::bez_blankow_na_koncu(wiersze.back());
            wiersze.emplace_back();
        } else if (b < 0x80) {
            wiersze.back() += c;
        } else {
            std::string litera = "<byte " + std::to_string(b) + ">";
            for (const Litera852& l : litery852)
                if (l.bajt == b) litera = l.utf8;
            wiersze.back() += litera;
        }
    }
    wiersze.pop_back();  // the line after the last line end
    return wiersze;
}

template <typename... Czesci>
std::vector<std::string> razem(const std::vector<std::string>& pierwsza, const Czesci&... reszta) {
    std::vector<std::string> wynik = pierwsza;
    (wynik.insert(wynik.end(), reszta.begin(), reszta.end()), ...);
    return wynik;
}

const std::string zacheta = " Naciśnij dowolny klawisz (a potem Enter).";
const std::string koniec_prologu = "      b. Wracasz do domu";

// Starts the game at the keyboard and answers the title screen: the prologue's
// menu waits.
bool w_prologu(Konsola& k) {
    if (!k.czekaj_na(zacheta)) return false;
    k.klawisze("x Enter");
    return k.czekaj_na(koniec_prologu);
}

TEST(KonsolaWindows, EkranTytulowyIPrologZPolskimiLiterami) {
    // The console as the game finds it, then set to the code page of an
    // English console (437) and to UTF-8 (65001): the letters are right in all.
    for (int strona_kodowa : {0, 437, 65001}) {
        SCOPED_TRACE("code page " + std::to_string(strona_kodowa));
        Konsola k("", strona_kodowa);
        ASSERT_TRUE(k.czekaj_na(zacheta));
        EXPECT_EQ(k.ekran(), na_ekranie(ekran_tytulowy()));
        EXPECT_EQ(k.tytul(), "Tajemnice WUDL");
        k.klawisze("x Enter");
        ASSERT_TRUE(k.czekaj_na(koniec_prologu));
        // The console echoes the answer on its own line.
        EXPECT_EQ(k.ekran(), razem(na_ekranie(ekran_tytulowy()), std::vector<std::string>{"x"},
                                   na_ekranie(scena("poczatek"))));
        // The same lines written out as a reader sees them.
        for (const char* wiersz : {" WYDZIAŁOWY URZĄD DOCIEKAŃ LICZBOWYCH", " podwórze, oficyna po prawej stronie",
                                   "      a. Przechodzisz przez bramę"})
            EXPECT_TRUE(k.czekaj_na(wiersz)) << wiersz;
    }
}

TEST(KonsolaWindows, CalaGraZPlikuNaKonsoli) {
    // The good ending has the capital letters the prologue lacks.
    const PlikOdpowiedzi odpowiedzi("x\n" + do_dobrego_zakonczenia + "z\n");
    Konsola k(odpowiedzi.sciezka());
    EXPECT_EQ(k.status(), 0);
    EXPECT_EQ(k.ekran(),
              na_ekranie(zapis({"poczatek", "szesc", "osiem", "dpiec", "dwanascie", "dosiem", "cztery",
                                "osiemnascie", "tdwa", "dziewietnascie", "dziewietnascieipol", "tdziewiec",
                                "jedenascie", "jedenascieipol", "trzydziesci", "trzynascie", "ttrzy", "piec",
                                "dsiedem", "tpiec", "czjeden"})));
    EXPECT_TRUE(k.czekaj_na(" ŻYLI DŁUGO I SZCZĘŚLIWIE (TYGRYS TEŻ)"));
}

TEST(KonsolaWindows, MenuZlaLiteraIZamkniecie) {
    Konsola k;
    ASSERT_TRUE(w_prologu(k));
    k.klawisze("a Enter");
    const std::vector<std::string> szesc = na_ekranie(scena("szesc"));
    ASSERT_TRUE(k.czekaj_na(szesc.back()));
    k.klawisze("e Enter");
    ASSERT_TRUE(k.czekaj_na(" Zdecyduj się - albo grasz, albo wypisujesz głupoty."));
    // The closing wait takes any answer, and the game ends quietly.
    k.klawisze("q Enter");
    EXPECT_EQ(k.status(), 0);
    EXPECT_EQ(k.ekran(),
              razem(na_ekranie(ekran_tytulowy()), std::vector<std::string>{"x"}, na_ekranie(scena("poczatek")),
                    std::vector<std::string>{"a"}, szesc,
                    std::vector<std::string>{"e", " Zdecyduj się - albo grasz, albo wypisujesz głupoty.", "q"}));
}

TEST(KonsolaWindows, CtrlCPrzyPytaniu) {
    Konsola k;
    ASSERT_TRUE(w_prologu(k));
    k.klawisze("C-c");
    EXPECT_EQ(k.status(), 1);
    EXPECT_TRUE(k.czekaj_na("Interrupt"));
}

TEST(KonsolaWindows, CtrlCGdyGraCzytaDlugiPlikOdpowiedzi) {
    // The round goes on for much longer than the test runs.
    const PlikOdpowiedzi odpowiedzi(runda(1'000'000));
    Konsola k(odpowiedzi.sciezka());
    ASSERT_TRUE(k.czekaj_na(na_ekranie(scena("czterdziesci")).back()));
    k.klawisze("C-c");
    EXPECT_EQ(k.status(), 1);
    EXPECT_TRUE(k.czekaj_na("Interrupt"));
}

TEST(KonsolaWindows, CtrlZIEnterKonczaWejscie) {
    Konsola k;
    ASSERT_TRUE(w_prologu(k));
    k.klawisze("C-z Enter");
    EXPECT_EQ(k.status(), status_abort);
    const std::vector<std::string> ekran = k.ekran();
    const std::vector<std::string> raport_wejscia = na_ekranie(raport("list in"));
    ASSERT_GE(ekran.size(), raport_wejscia.size());
    EXPECT_EQ(std::vector<std::string>(ekran.end() - raport_wejscia.size(), ekran.end()), raport_wejscia);
}

#endif  // TAJEMNICE_TMUX

}  // namespace
}  // namespace tajemnice::test
