// The Windows game, run under Wine: the same dialogue, with the line ends of
// the Windows console's text mode, into files and pipes; and on a console of
// its own, where the player sees the Polish letters right.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/strona_kodowa.hpp"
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

#ifdef TAJEMNICE_TMUX

// The game in a console: Wine gives a program started on a terminal a real
// console, and tmux is that terminal, 80 columns by 30 rows, typed into with
// send-keys and read with capture-pane. Each console has a tmux server of its
// own, gone with it.
class Konsola {
public:
    // Starts the game; `wejscie` is a file for standard input, or empty for
    // the keyboard.
    explicit Konsola(const std::string& wejscie = "") {
        static int numer = 0;
        gniazdo_ = "tajemnice-windows-" + std::to_string(getpid()) + "-" + std::to_string(++numer);
        plik_statusu_ = "/tmp/" + gniazdo_ + ".status";
        std::remove(plik_statusu_.c_str());
        // The terminal under the console would take Ctrl+Z for itself (to
        // suspend the job) and never pass it on: undefined, the key reaches
        // the console as it does on Windows. Wine writes to the terminal in
        // the terminal's character set: UTF-8.
        const std::string gra = "stty susp undef; LANG=C.UTF-8 WINEDEBUG=-all WINEPREFIX='" TAJEMNICE_WINEPREFIX
                                "' '" TAJEMNICE_LAUNCHER "' '" TAJEMNICE_EXE "'" +
                                (wejscie.empty() ? "" : " < '" + wejscie + "'") + "; echo \\$? > '" +
                                plik_statusu_ + "'; exec sleep 600";
        // The shell that runs tmux must leave $? to the shell in the console.
        tmux("new-session -d -s w -x 80 -y 30 \"" + gra + "\"");
    }
    ~Konsola() {
        tmux("kill-server");
        std::remove(plik_statusu_.c_str());
    }
    Konsola(const Konsola&) = delete;
    Konsola& operator=(const Konsola&) = delete;

    // Types the keys, in tmux's names: "x", "Enter", "C-c".
    void klawisze(const std::string& nazwy) { tmux("send-keys -t w " + nazwy); }

    // Everything the console has shown since it started, line by line, with
    // the blanks at line ends and the empty lines below the last one dropped
    // (the terminal keeps neither).
    std::vector<std::string> ekran() {
        std::vector<std::string> wiersze;
        std::string wiersz;
        for (char c : tmux("capture-pane -p -S - -E - -t w")) {
            if (c != '\n') {
                wiersz += c;
                continue;
            }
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
        while (!w.empty() && w.back() == ' ') w.pop_back();
        return w;
    }

private:
    std::string tmux(const std::string& polecenie) {
        std::string wynik;
        const std::string pelne = "tmux -u -L '" + gniazdo_ + "' " + polecenie + " 2>/dev/null";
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
    Konsola k;
    ASSERT_TRUE(k.czekaj_na(zacheta));
    EXPECT_EQ(k.ekran(), na_ekranie(ekran_tytulowy()));
    k.klawisze("x Enter");
    ASSERT_TRUE(k.czekaj_na(koniec_prologu));
    // The console echoes the answer on its own line.
    EXPECT_EQ(k.ekran(), razem(na_ekranie(ekran_tytulowy()), std::vector<std::string>{"x"},
                               na_ekranie(scena("poczatek"))));
    // The same lines written out as a reader sees them.
    for (const char* wiersz : {" WYDZIAŁOWY URZĄD DOCIEKAŃ LICZBOWYCH", " podwórze, oficyna po prawej stronie",
                               " Już masz wejść, gdy nagle ogarniają cię wątpliwości."})
        EXPECT_TRUE(k.czekaj_na(wiersz)) << wiersz;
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
    // These answers reach the round from scene 40 to 43 and back, which the
    // lines of "a" that follow keep going for much longer than the test runs.
    std::string tresc = "t\na\na\na\nb\na\na\na\nb\na\nx\na\na\nx\na\na\nb\na\na\na\na\na\nd\n";
    for (int i = 0; i < 1'000'000; ++i) tresc += "a\n";
    const PlikOdpowiedzi odpowiedzi(tresc);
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
