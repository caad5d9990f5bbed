// The built game as a process: its start, its ends, its signals, and what it
// does with unusual standard streams.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>

#include "tests/uruchom.hpp"
#include "tests/zapis.hpp"

namespace tajemnice::test {
namespace {

// Answers that play the shortest way to the good ending, with a value for the
// title screen before them and one for the closing wait after them.
const std::string dobre_zakonczenie =
    "x\n"
    "a\na\na\nb\na\na\na\nb\na\nx\na\na\nx\na\nb\na\na\na\nb\na\n"
    "z\n";

// The answers that reach the loop at the moment for the apples with both
// apples eaten (scenes 40 and 43 for as long as the player answers a), then
// that many answers a, in a file.
class PlikPetli {
public:
    explicit PlikPetli(int ile_a) {
        std::string odpowiedzi = "x\na\na\na\nb\na\na\na\nb\na\nx\na\na\nx\na\na\nb\na\na\na\na\na\nd\n";
        for (int i = 0; i < ile_a; ++i) odpowiedzi += "a\n";
        const int fd = mkstemp(sciezka_);
        if (write(fd, odpowiedzi.data(), odpowiedzi.size()) != static_cast<ssize_t>(odpowiedzi.size()))
            ADD_FAILURE() << "could not write the answers";
        close(fd);
    }
    ~PlikPetli() { unlink(sciezka_); }
    std::string sciezka() const { return sciezka_; }

    // What the game writes for them, as far as `dlugosc` bytes at least.
    static std::string zapis_petli(std::size_t dlugosc) {
        std::string z = zapis({"poczatek", "szesc", "osiem", "dpiec", "dwanascie", "dosiem", "cztery",
                               "osiemnascie", "tdwa", "dziewietnascie", "dziewietnascieipol", "tdziewiec",
                               "jedenascie", "jedenascieipol", "trzydziesci", "trzy", "dszesc", "tcztery",
                               "czternascie", "ttrzy", "piec", "dsiedem", "czterdziesci"});
        const std::string runda = scena("cztrzy") + scena("czterdziesci");
        while (z.size() < dlugosc) z += runda;
        return z;
    }

private:
    char sciezka_[32] = "/tmp/tajemnice-petla-XXXXXX";
};

TEST(Proces, PusteWejsciePoEkranieTytulowymKonczyRaportem) {
    Opcje opcje;
    opcje.zrzut_dozwolony = true;
    const Wynik w = uruchom("", opcje);
    EXPECT_EQ(w.wyjscie, ekran_tytulowy());
    EXPECT_EQ(w.bledy, raport("list in"));
    EXPECT_TRUE(w.przerwany_przez_abort());
    EXPECT_FALSE(w.zrzut) << "the designed end is no crash: no core dump";
}

TEST(Proces, BladWejsciaTerminalaToNieKoniecWejscia) {
    // Standard input a pseudo-terminal whose other side closes in the middle
    // of a value: the read fails with the system's error (an input/output
    // error), not with the end of the input.
    char bledy[] = "/tmp/tajemnice-bledy-XXXXXX";
    close(mkstemp(bledy));
    int glowny = -1, drugi = -1;
    ASSERT_EQ(openpty(&glowny, &drugi, nullptr, nullptr, nullptr), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(glowny, STDIN_FILENO);
        close(glowny);
        close(drugi);
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        dup2(open(bledy, O_WRONLY), STDERR_FILENO);
        wykonaj_gre();
    }
    close(glowny);
    ASSERT_EQ(write(drugi, "abc", 3), 3);
    close(drugi);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string raport_bledu = raport("list in").replace(0, std::strlen("list in: end of file"),
                                                              "list in: " + opis_bledu(EIO));
    EXPECT_EQ(bledy_gry(bledy), raport_bledu);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
    unlink(bledy);
}

TEST(Proces, OstatniaOdpowiedzBezKoncaWiersza) {
    const Wynik w = uruchom("x\nb");
    EXPECT_EQ(w.wyjscie, zapis({"poczatek", "dwa"}));
    EXPECT_EQ(w.bledy, raport("read start"));
    EXPECT_TRUE(w.przerwany_przez_abort());
}

TEST(Proces, ArgumentyNiczegoNieZmieniaja) {
    Opcje z_argumentami;
    z_argumentami.argumenty = {"--help", "-v", "*", ""};
    const Wynik zwykly = uruchom(dobre_zakonczenie);
    const Wynik w = uruchom(dobre_zakonczenie, z_argumentami);
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.wyjscie, zwykly.wyjscie);
    EXPECT_EQ(w.bledy, "");
}

TEST(Proces, NieudanyZapisNieKonczyGry) {
    for (Wyjscie wyjscie : {Wyjscie::zamkniety_potok, Wyjscie::pelne_urzadzenie, Wyjscie::zamkniete}) {
        Opcje opcje;
        opcje.wyjscie = wyjscie;
        const Wynik w = uruchom(dobre_zakonczenie, opcje);
        EXPECT_EQ(w.status, 0) << static_cast<int>(wyjscie);
        EXPECT_EQ(w.sygnal, 0) << static_cast<int>(wyjscie);
        EXPECT_EQ(w.bledy, "") << static_cast<int>(wyjscie);
    }
}

TEST(Proces, KatalogJakoWejscieToKoniecWejscia) {
    Opcje opcje;
    opcje.plik_wejscia = "/";
    const Wynik w = uruchom("", opcje);
    EXPECT_EQ(w.wyjscie, ekran_tytulowy());
    EXPECT_EQ(w.bledy, raport("list in"));
    EXPECT_TRUE(w.przerwany_przez_abort());
}

TEST(Proces, SygnalyPodczasCzekaniaNaOdpowiedz) {
    struct Przypadek {
        int sygnal;
        std::string wiersz;
        int status;  // -1: ended by the abort
    };
    for (const Przypadek& p : {Przypadek{SIGINT, "Interrupt\n", 1}, Przypadek{SIGTERM, "Killed\n", 1},
                               Przypadek{SIGABRT, "IOT Trap\n", -1},
                               Przypadek{SIGFPE, "Floating Exception\n", -1}}) {
        Gra gra;
        gra.pisz("x\n");
        ASSERT_TRUE(gra.czekaj_na(scena("poczatek")));
        // qemu-user takes a SIGFPE that comes while the ARM game still runs
        // its own code for a fault of the game's and dies of it: under qemu
        // the signal waits until the game is asleep at the prompt.
        if (pod_qemu) gra.czekaj_az_czeka();
        gra.sygnal(p.sygnal);
        const Wynik w = gra.koniec();
        EXPECT_EQ(w.bledy, p.wiersz);
        EXPECT_EQ(w.wyjscie, zapis({"poczatek"})) << "every record written before is delivered";
        if (p.status < 0)
            EXPECT_TRUE(w.przerwany_przez_abort()) << p.wiersz;
        else
            EXPECT_EQ(w.status, p.status) << p.wiersz;
    }
}

TEST(Proces, DwaSygnalyNaraz) {
    // The game stopped while a termination request and an interrupt arrive,
    // then let go on at a prompt: both are there together, and the one the
    // system delivers first (the lower number, on Linux) makes the one line.
    Gra gra;
    ASSERT_TRUE(gra.czekaj_na(ekran_tytulowy()));
    gra.czekaj_az_czeka();
    gra.sygnal(SIGSTOP);
    gra.sygnal(SIGTERM);
    gra.sygnal(SIGINT);
    gra.sygnal(SIGCONT);
    const Wynik w = gra.koniec();
    EXPECT_EQ(w.bledy, "Interrupt\n");
    EXPECT_EQ(w.status, 1);
}

TEST(Proces, SygnalyGdyWejscieZawszeGotowe) {
    // Input that never makes the game wait: a file of answers in the loop at
    // the apples, and /dev/zero (one value that never ends).
    struct Przypadek {
        int sygnal;
        std::string wiersz;
        int status;  // -1: ended by the abort
    };
    const PlikPetli petla(1'000'000);
    for (const std::string& wejscie : {petla.sciezka(), std::string("/dev/zero")})
        for (const Przypadek& p : {Przypadek{SIGINT, "Interrupt\n", 1}, Przypadek{SIGTERM, "Killed\n", 1},
                                   Przypadek{SIGABRT, "IOT Trap\n", -1},
                                   Przypadek{SIGFPE, "Floating Exception\n", -1}}) {
            if (pod_qemu && p.sygnal == SIGFPE) continue;  // qemu's own end, not the game's
            SCOPED_TRACE(wejscie + ": " + p.wiersz);
            Opcje opcje;
            opcje.plik_wejscia = wejscie;
            Gra gra(opcje);
            ASSERT_TRUE(gra.czekaj_na(wejscie == petla.sciezka() ? scena("cztrzy") : ekran_tytulowy()));
            gra.sygnal(p.sygnal);
            const Wynik w = gra.koniec_czytajac_powoli(0);
            EXPECT_EQ(w.bledy, p.wiersz);
            if (p.status < 0)
                EXPECT_TRUE(w.przerwany_przez_abort());
            else
                EXPECT_EQ(w.status, p.status);
        }
}

TEST(Proces, RaportDochodziDoPozniejCzytanychBledow) {
    // Standard error a full pipe, drained a moment later or never: the line
    // or the report arrives whole after what was in the pipe, and a pipe
    // nobody drains does not hold the game.
    struct Przypadek {
        bool koniec_wejscia;  // else a termination request while the game waits
        bool czytany;
        std::string bledy;
        int status;  // -1: ended by the abort
    };
    for (const Przypadek& p : {Przypadek{true, true, raport("list in"), -1},
                               Przypadek{false, true, "Killed\n", 1},
                               Przypadek{true, false, "", -1}, Przypadek{false, false, "", 1}}) {
        if (pod_qemu && p.koniec_wejscia && !p.czytany) continue;  // qemu's line would wait for ever
        SCOPED_TRACE(p.bledy + (p.czytany ? "drained late" : "never drained"));
        int potok[2];
        ASSERT_EQ(pipe2(potok, O_CLOEXEC), 0);
        const int pojemnosc = fcntl(potok[1], F_SETPIPE_SZ, 4096);
        ASSERT_GT(pojemnosc, 0);
        const std::string zapchanie(static_cast<std::size_t>(pojemnosc), '#');
        ASSERT_EQ(write(potok[1], zapchanie.data(), zapchanie.size()), pojemnosc);
        Opcje opcje;
        opcje.bledy_do = potok[1];
        if (p.koniec_wejscia) opcje.plik_wejscia = "/dev/null";
        Gra gra(opcje);
        close(potok[1]);
        if (!p.koniec_wejscia) {
            gra.czekaj_az_czeka();
            gra.sygnal(SIGTERM);
        }
        std::string bledy;
        if (p.czytany) {
            usleep(200'000);
            char buf[4096];
            for (ssize_t n; (n = read(potok[0], buf, sizeof buf)) > 0;) bledy.append(buf, static_cast<std::size_t>(n));
            EXPECT_EQ(bez_uwagi_emulatora(bledy), zapchanie + p.bledy);
        }
        const Wynik w = gra.koniec();
        close(potok[0]);
        if (p.status < 0)
            EXPECT_TRUE(w.przerwany_przez_abort());
        else
            EXPECT_EQ(w.status, p.status);
    }
}

TEST(Proces, PrzerwanieZignorowaneNaStarcieZostajeZignorowane) {
    Opcje opcje;
    opcje.przerwanie_ignorowane = true;
    Gra gra(opcje);
    ASSERT_TRUE(gra.czekaj_na(ekran_tytulowy()));
    gra.czekaj_az_czeka();
    gra.sygnal(SIGINT);
    gra.czekaj_az_czeka();
    gra.pisz("x\nb\nq\nz\n");
    const Wynik w = gra.koniec();
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.bledy, "");
    EXPECT_EQ(w.wyjscie, zapis({"poczatek", "dwa"}));
}

TEST(Proces, PrzerwanieZignorowaneNaStarcieZostajeZignorowaneGdyGraPracuje) {
    // The game busy with a file of answers, never waiting: the interrupt
    // changes nothing, and a termination request later ends it as usual.
    const PlikPetli petla(1'000'000);
    char sciezka[] = "/tmp/tajemnice-zapis-XXXXXX";
    const int plik = mkstemp(sciezka);
    Opcje opcje;
    opcje.przerwanie_ignorowane = true;
    opcje.plik_wejscia = petla.sciezka();
    opcje.wyjscie_do = plik;
    opcje.najwiekszy_plik = 400'000'000;
    Gra gra(opcje);
    while (lseek(plik, 0, SEEK_END) < 100'000) usleep(1000);
    gra.sygnal(SIGINT);
    usleep(50'000);
    gra.sygnal(SIGTERM);
    const Wynik w = gra.koniec();
    EXPECT_EQ(w.bledy, "Killed\n");
    EXPECT_EQ(w.status, 1);
    close(plik);
    unlink(sciezka);
}

// Where a transcript cut short by a signal is read, and how.
enum class Odbior {
    plik,           // standard output a regular file
    potok,          // a pipe, read as fast as it fills
    potok_powoli,   // a pipe, a page taken every 20 ms
    razem_potok,    // both streams on one pipe (2>&1)
    razem_plik,     // both streams on one file (2>&1)
};

// A signal at some moment of a game fed from a file of answers that never
// runs out. Returns the ending, with both streams' bytes in `wyjscie` when
// they share one.
Wynik przerwana_petla(const PlikPetli& petla, Odbior odbior, int sygnal, int po_ms) {
    char sciezka[] = "/tmp/tajemnice-zapis-XXXXXX";
    const int plik = mkstemp(sciezka);
    int potok[2] = {-1, -1};
    Opcje opcje;
    opcje.plik_wejscia = petla.sciezka();
    opcje.najwiekszy_plik = 400'000'000;  // a game that never ends fills no disk
    if (odbior == Odbior::plik || odbior == Odbior::razem_plik) opcje.wyjscie_do = plik;
    if (odbior == Odbior::razem_plik) opcje.bledy_do = plik;
    if (odbior == Odbior::razem_potok) {
        if (pipe(potok) != 0) ADD_FAILURE() << "pipe";
        opcje.wyjscie_do = opcje.bledy_do = potok[1];
    }
    Gra gra(opcje);
    // The shared pipe is read as it fills, from the start to the end.
    std::string razem;
    std::atomic<std::size_t> przeczytane{0};
    std::thread czytelnik;
    if (potok[1] >= 0) {
        close(potok[1]);
        czytelnik = std::thread([&] {
            char buf[65536];
            for (ssize_t n; (n = read(potok[0], buf, sizeof buf)) > 0;) {
                razem.append(buf, static_cast<std::size_t>(n));
                przeczytane = razem.size();
            }
        });
    }
    // Once the game is in its loop, the moment of the test's choosing.
    if (opcje.wyjscie_do == plik)
        while (lseek(plik, 0, SEEK_END) < 100'000) usleep(1000);
    else if (potok[0] >= 0)
        while (przeczytane < 100'000) usleep(1000);
    else
        gra.czekaj_na(scena("cztrzy"));
    usleep(static_cast<useconds_t>(po_ms) * 1000);
    gra.sygnal(sygnal);
    Wynik w = gra.koniec_czytajac_powoli(odbior == Odbior::potok_powoli ? 20 : 0);
    if (opcje.wyjscie_do == plik) w.wyjscie = przeczytaj_plik(sciezka);
    if (czytelnik.joinable()) {
        czytelnik.join();
        close(potok[0]);
        w.wyjscie = razem;
    }
    if (odbior == Odbior::razem_plik || odbior == Odbior::razem_potok) w.bledy = "";
    close(plik);
    unlink(sciezka);
    return w;
}

TEST(Proces, KazdeZakonczenieZostawiaCaleRekordy) {
    // Whatever the signal and its moment, what reached standard output is a
    // true prefix of the uninterrupted game and ends on a line end; with both
    // streams on one file or pipe, the signal's line follows the records on
    // a line of its own.
    struct Przypadek {
        Odbior odbior;
        int sygnal;
        int po_ms;
    };
    const PlikPetli petla(1'000'000);
    for (const Przypadek& p : {
             Przypadek{Odbior::plik, SIGTERM, 0}, Przypadek{Odbior::plik, SIGINT, 7},
             Przypadek{Odbior::plik, SIGABRT, 13}, Przypadek{Odbior::plik, SIGFPE, 3},
             Przypadek{Odbior::potok, SIGINT, 5}, Przypadek{Odbior::potok, SIGTERM, 31},
             Przypadek{Odbior::potok_powoli, SIGTERM, 50}, Przypadek{Odbior::potok_powoli, SIGABRT, 10},
             Przypadek{Odbior::razem_potok, SIGINT, 20}, Przypadek{Odbior::razem_potok, SIGFPE, 3},
             Przypadek{Odbior::razem_plik, SIGTERM, 11}, Przypadek{Odbior::razem_plik, SIGINT, 2},
         }) {
        if (pod_qemu && p.sygnal == SIGFPE) continue;  // qemu's own end, not the game's
        for (int proba = 0; proba < 3; ++proba) {
            SCOPED_TRACE("output " + std::to_string(static_cast<int>(p.odbior)) + ", signal " +
                         std::to_string(p.sygnal) + " after " + std::to_string(p.po_ms + 17 * proba) + " ms");
            const Wynik w = przerwana_petla(petla, p.odbior, p.sygnal, p.po_ms + 17 * proba);
            const std::string wiersz = p.sygnal == SIGINT    ? "Interrupt\n"
                                       : p.sygnal == SIGTERM ? "Killed\n"
                                       : p.sygnal == SIGABRT ? "IOT Trap\n"
                                                             : "Floating Exception\n";
            std::string rekordy = w.wyjscie;
            if (p.odbior == Odbior::razem_potok || p.odbior == Odbior::razem_plik) {
                ASSERT_GE(rekordy.size(), wiersz.size());
                EXPECT_EQ(rekordy.substr(rekordy.size() - wiersz.size()), wiersz);
                rekordy.resize(rekordy.size() - wiersz.size());
            } else {
                EXPECT_EQ(w.bledy, wiersz);
            }
            ASSERT_FALSE(rekordy.empty());
            EXPECT_EQ(rekordy.back(), '\n') << "the last record is whole";
            EXPECT_TRUE(rekordy == PlikPetli::zapis_petli(rekordy.size()).substr(0, rekordy.size()))
                << "not the game's own records, from the first";
            if (p.sygnal == SIGINT || p.sygnal == SIGTERM)
                EXPECT_EQ(w.status, 1);
            else
                EXPECT_TRUE(w.przerwany_przez_abort());
        }
    }
}

TEST(Proces, DlugaGraNaWyjscieKtoreOdmawia) {
    // Far more than the game holds at once, to an output that refuses every
    // byte: what it refuses is dropped, and the game plays on to the end of
    // its answers and reports it, as with any output.
    const PlikPetli petla(3000);
    for (Wyjscie wyjscie : {Wyjscie::zamkniety_potok, Wyjscie::pelne_urzadzenie}) {
        Opcje opcje;
        opcje.wyjscie = wyjscie;
        opcje.plik_wejscia = petla.sciezka();
        const Wynik w = uruchom("", opcje);
        EXPECT_TRUE(w.przerwany_przez_abort()) << static_cast<int>(wyjscie);
        EXPECT_EQ(w.bledy.substr(0, 21), "list in: end of file\n") << static_cast<int>(wyjscie);
    }
}

TEST(Proces, NawetZabitaGraZostawiaCaleRekordy) {
    // Only whole records are ever handed over, so even a kill the game cannot
    // catch, at any moment, leaves a pipe ending on a line end. (A pipe takes
    // each piece whole; a write to a file, the system may cut short.)
    const PlikPetli petla(1'000'000);
    for (int proba = 0; proba < 10; ++proba)
        for (int po_ms : {0, 2, 5, 11, 23, 37}) {
            SCOPED_TRACE("killed after " + std::to_string(po_ms) + " ms");
            const Wynik w = przerwana_petla(petla, Odbior::potok, SIGKILL, po_ms);
            EXPECT_EQ(w.sygnal, SIGKILL);
            ASSERT_FALSE(w.wyjscie.empty());
            EXPECT_EQ(w.wyjscie.back(), '\n') << "the last record is whole";
            EXPECT_TRUE(w.wyjscie == PlikPetli::zapis_petli(w.wyjscie.size()).substr(0, w.wyjscie.size()));
        }
}

TEST(Proces, ObcyAlarmKonczyGreJakDomyslnie) {
    // An alarm the game did not set for itself ends it by the alarm, whether
    // it waits for an answer, reads /dev/zero or is busy with a file.
    const PlikPetli petla(1'000'000);
    for (const std::string& wejscie : {std::string(), std::string("/dev/zero"), petla.sciezka()}) {
        SCOPED_TRACE("input " + (wejscie.empty() ? std::string("a pipe") : wejscie));
        Opcje opcje;
        opcje.plik_wejscia = wejscie;
        Gra gra(opcje);
        ASSERT_TRUE(gra.czekaj_na(wejscie == petla.sciezka() ? scena("cztrzy") : ekran_tytulowy()));
        if (wejscie.empty()) gra.czekaj_az_czeka();
        gra.sygnal(SIGALRM);
        const Wynik w = gra.koniec_czytajac_powoli(0);
        EXPECT_EQ(w.sygnal, SIGALRM);
        EXPECT_EQ(w.bledy, "");
        EXPECT_EQ(w.wyjscie, PlikPetli::zapis_petli(w.wyjscie.size()).substr(0, w.wyjscie.size()));
    }
}

TEST(Proces, RekordySprzedSygnaluDochodzaDoWolnegoCzytelnika) {
    // Fifteen answers at once: the game writes the scenes up to the fork in
    // the cellars, far more than the one-page pipe holds, and is blocked
    // delivering them when the termination request comes. A reader that
    // takes a page at a time, pausing shorter than the game's patience but
    // longer than it in all, still gets every one of them.
    Opcje opcje;
    opcje.pojemnosc_wyjscia = 4096;
    Gra gra(opcje);
    ASSERT_TRUE(gra.czekaj_na(ekran_tytulowy()));
    gra.pisz("x\na\na\na\nb\na\na\na\nb\na\nx\na\na\nx\na\n");
    gra.czekaj_az_potok_pelny();
    gra.sygnal(SIGTERM);
    const Wynik w = gra.koniec_czytajac_powoli(300);
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.bledy, "Killed\n");
    EXPECT_EQ(w.wyjscie, zapis({"poczatek", "szesc", "osiem", "dpiec", "dwanascie", "dosiem", "cztery",
                                "osiemnascie", "tdwa", "dziewietnascie", "dziewietnascieipol", "tdziewiec",
                                "jedenascie", "jedenascieipol", "trzydziesci"}));
}

TEST(Proces, ZakonczenieGdyWyjscieStoiPelne) {
    // The loop at the apples writes far more than a pipe holds, and nobody
    // reads it: a termination request still ends the game, and what the pipe
    // took is whole records, however many pages it holds.
    const PlikPetli petla(20'000);
    for (int pojemnosc : {4096, 8192, 0}) {
        SCOPED_TRACE("a pipe of " + std::to_string(pojemnosc) + " bytes (0: the usual)");
        Opcje opcje;
        opcje.plik_wejscia = petla.sciezka();
        opcje.pojemnosc_wyjscia = pojemnosc;
        Gra gra(opcje);
        gra.czekaj_az_potok_pelny();
        gra.sygnal(SIGTERM);
        const Wynik w = gra.koniec();
        EXPECT_EQ(w.status, 1);
        EXPECT_EQ(w.bledy, "Killed\n");
        EXPECT_EQ(w.wyjscie, PlikPetli::zapis_petli(w.wyjscie.size()).substr(0, w.wyjscie.size()));
        ASSERT_FALSE(w.wyjscie.empty());
        EXPECT_EQ(w.wyjscie.back(), '\n');
    }
}

// The game started on a pseudo-terminal of its own, read until its title
// screen asks for the first key: the game's process, the terminal's master
// side and what the screen showed.
struct GraNaTerminalu {
    pid_t pid = -1;
    int terminal = -1;
    std::string ekran;
};

GraNaTerminalu gra_na_terminalu() {
    GraNaTerminalu g;
    g.pid = forkpty(&g.terminal, nullptr, nullptr, nullptr);
    if (g.pid == 0) wykonaj_gre();
    char buf[4096];
    while (g.pid > 0 && g.ekran.find("(a potem Enter).") == std::string::npos) {
        const ssize_t n = read(g.terminal, buf, sizeof buf);
        if (n <= 0) break;
        g.ekran.append(buf, static_cast<std::size_t>(n));
    }
    return g;
}

TEST(Proces, ZatrzymanyTerminalNieTrzymaGry) {
    // A terminal whose output is stopped (Ctrl+S) takes no byte: the line
    // is given up after the game's patience, and the game ends as a
    // termination request ends it.
    const auto [pid, terminal, ekran] = gra_na_terminalu();
    ASSERT_GE(pid, 0);
    Gra::czekaj_na_stan(pid);
    ASSERT_EQ(write(terminal, "\x13", 1), 1);  // Ctrl+S
    usleep(100'000);
    kill(pid, SIGTERM);
    int status = 0;
    for (int setne = 0; setne < 500 && waitpid(pid, &status, WNOHANG) == 0; ++setne) usleep(10'000);
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "the game did not end within five seconds";
    }
    close(terminal);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(Proces, NaTerminaluPolskieLiteryWUtf8) {
    const auto [pid, terminal, ekran] = gra_na_terminalu();
    ASSERT_GE(pid, 0);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(terminal);
    EXPECT_NE(ekran.find("W celu uzyskania trybu pe\xC5\x82nego ekranu"), std::string::npos);
    EXPECT_NE(ekran.find("Naci\xC5\x9Bnij dowolny klawisz"), std::string::npos);
    EXPECT_EQ(ekran.find('\x98'), std::string::npos) << "no code page 852 byte reaches the terminal";
}

}  // namespace
}  // namespace tajemnice::test
