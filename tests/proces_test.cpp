// The built game as a process: its start, its ends, its signals, and what it
// does with unusual standard streams.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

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
    gra.czekaj_az_stoi();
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
    // Answers at once: the game writes the scenes up to a fork in the
    // cellars, far more than the one-page pipe holds, and is blocked
    // delivering them when the termination request comes. A reader that
    // pauses shorter than the game's patience but far longer than it in all
    // still gets every one of them: one that takes a page at a time, and one
    // that takes less, so that the pipe has a whole page free only long after
    // the game's patience (each bite renews it).
    struct Przypadek {
        std::string odpowiedzi;
        int przerwa_ms;
        std::size_t po;
        std::string wyjscie;
    };
    for (const Przypadek& p : {
             Przypadek{"x\na\na\na\nb\na\na\na\nb\na\nx\na\na\nx\na\n", 300, 4096,
                       zapis({"poczatek", "szesc", "osiem", "dpiec", "dwanascie", "dosiem", "cztery", "osiemnascie",
                              "tdwa", "dziewietnascie", "dziewietnascieipol", "tdziewiec", "jedenascie",
                              "jedenascieipol", "trzydziesci"})},
             Przypadek{"x\na\na\na\nb\na\na\na\nb\na\n", 200, 1024,
                       zapis({"poczatek", "szesc", "osiem", "dpiec", "dwanascie", "dosiem", "cztery", "osiemnascie",
                              "tdwa", "dziewietnascie"})},
         }) {
        SCOPED_TRACE(std::to_string(p.po) + " bytes every " + std::to_string(p.przerwa_ms) + " ms");
        Opcje opcje;
        opcje.pojemnosc_wyjscia = 4096;
        Gra gra(opcje);
        ASSERT_TRUE(gra.czekaj_na(ekran_tytulowy()));
        gra.pisz(p.odpowiedzi);
        gra.czekaj_az_potok_pelny();
        gra.sygnal(SIGTERM);
        const Wynik w = gra.koniec_czytajac_powoli(p.przerwa_ms, p.po);
        EXPECT_EQ(w.status, 1);
        EXPECT_EQ(w.bledy, "Killed\n");
        EXPECT_EQ(w.wyjscie, p.wyjscie);
    }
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


// A folder in memory (tmpfs) where there is one, for files the game writes
// as fast as it can.
std::string w_pamieci() { return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp"; }

// The records of the good ending, as the game writes them.
const std::string zapis_dobrego_zakonczenia =
    zapis({"poczatek", "szesc", "osiem", "dpiec", "dwanascie", "dosiem", "cztery", "osiemnascie", "tdwa",
           "dziewietnascie", "dziewietnascieipol", "tdziewiec", "jedenascie", "jedenascieipol", "trzydziesci",
           "trzynascie", "ttrzy", "piec", "dsiedem", "tpiec", "czjeden"});

// The whole records at the start of `zapis` that fit in `granica` bytes.
std::string cale_rekordy_do(const std::string& zapis, std::size_t granica) {
    const std::size_t koniec = zapis.rfind('\n', granica - 1);
    return koniec == std::string::npos ? "" : zapis.substr(0, koniec + 1);
}

#ifdef TAJEMNICE_PODGLAD
TEST(Proces, ZapisyDoPlikuNieSiegajaZaGraniceStrony) {
    // Every write to a file, as the game makes it: where it starts and how
    // long it is. A write that crosses the start of a page (4 KiB) is one
    // record alone, so that the system, stopping a write there for a kill,
    // cuts no other record. A file that already holds bytes, where the
    // game's writes begin within a page, and one opened to append.
    const PlikPetli petla(3000);
    struct Przypadek {
        std::size_t bylo;  // bytes in the file before the game
        bool dopisywany;   // opened to append (>>), not at its end (<>)
    };
    for (const Przypadek& p : {Przypadek{0, false}, Przypadek{1234, false}, Przypadek{3800, true}}) {
        SCOPED_TRACE(std::to_string(p.bylo) + " bytes before" + (p.dopisywany ? ", appended" : ""));
        const std::string folder = w_pamieci();
        std::string sciezka = folder + "/tajemnice-strony-XXXXXX", dziennik = folder + "/tajemnice-dziennik-XXXXXX";
        close(mkstemp(sciezka.data()));
        close(mkstemp(dziennik.data()));
        {
            std::ofstream(sciezka) << std::string(p.bylo, '#');
        }
        const int plik = open(sciezka.c_str(), O_WRONLY | (p.dopisywany ? O_APPEND : 0));
        if (!p.dopisywany) lseek(plik, static_cast<off_t>(p.bylo), SEEK_SET);
        Opcje opcje;
        opcje.plik_wejscia = petla.sciezka();
        opcje.wyjscie_do = plik;
        opcje.srodowisko = {"LD_PRELOAD=" TAJEMNICE_PODGLAD, "TAJEMNICE_PODGLAD_ZAPISOW=" + dziennik,
                            "ASAN_OPTIONS=verify_asan_link_order=0"};
        Gra gra(opcje);
        const Wynik w = gra.koniec();
        close(plik);
        EXPECT_TRUE(w.przerwany_przez_abort()) << "the answers run out";
        const std::string tresc = przeczytaj_plik(sciezka);
        ASSERT_GT(tresc.size(), p.bylo);
        const std::string rekordy = tresc.substr(p.bylo);
        EXPECT_TRUE(rekordy == PlikPetli::zapis_petli(rekordy.size()).substr(0, rekordy.size()));
        std::ifstream zapisy(dziennik);
        bool byly = false;
        for (long long gdzie = 0, ile = 0; zapisy >> gdzie >> ile;) {
            byly = true;
            ASSERT_LE(static_cast<std::size_t>(gdzie + ile), tresc.size());
            const std::string kawalek = tresc.substr(static_cast<std::size_t>(gdzie), static_cast<std::size_t>(ile));
            if (gdzie / 4096 != (gdzie + ile - 1) / 4096) {
                EXPECT_EQ(kawalek.find('\n'), kawalek.size() - 1)
                    << ile << " bytes at " << gdzie << " cross a page boundary, not one record alone";
            }
        }
        EXPECT_TRUE(byly) << "the writes were not seen";
        unlink(sciezka.c_str());
        unlink(dziennik.c_str());
    }
}

TEST(Proces, ObcyAlarmWPolowieZapisuNieRwieRekordu) {
    // An outside alarm while the game waits for its output to take the rest
    // of a write it has taken only in part (as a socket with a small send
    // buffer does): the game ends by the alarm, as the alarm's default action
    // would, but only once the record under way is whole.
    const PlikPetli petla(1'000'000);
    for (const char* po : {"20000", "50000"}) {
        SCOPED_TRACE(std::string("after ") + po + " bytes");
        Opcje opcje;
        opcje.plik_wejscia = petla.sciezka();
        opcje.najwiekszy_plik = 400'000'000;
        opcje.srodowisko = {"LD_PRELOAD=" TAJEMNICE_PODGLAD, std::string("TAJEMNICE_PODGLAD_ALARM_PO=") + po,
                            "ASAN_OPTIONS=verify_asan_link_order=0"};
        const Wynik w = uruchom("", opcje);
        EXPECT_EQ(w.sygnal, SIGALRM);
        EXPECT_EQ(w.bledy, "");
        ASSERT_FALSE(w.wyjscie.empty());
        EXPECT_EQ(w.wyjscie.back(), '\n') << "torn at " << w.wyjscie.size() << " bytes";
        EXPECT_TRUE(w.wyjscie == PlikPetli::zapis_petli(w.wyjscie.size()).substr(0, w.wyjscie.size()));
    }
}

TEST(Proces, ObcyAlarmGdyZapisSieKonczy) {
    // An outside alarm that comes as the title screen's write ends, the game
    // about to wait for the player: the alarm ends it then, not at some
    // later write.
    Opcje opcje;
    opcje.srodowisko = {"LD_PRELOAD=" TAJEMNICE_PODGLAD, "TAJEMNICE_PODGLAD_ALARM_PO=0",
                        "TAJEMNICE_PODGLAD_ALARM_CALY=1", "ASAN_OPTIONS=verify_asan_link_order=0"};
    Gra gra(opcje);
    const Wynik w = gra.koniec();
    EXPECT_EQ(w.sygnal, SIGALRM);
    EXPECT_EQ(w.wyjscie, ekran_tytulowy());
    EXPECT_EQ(w.bledy, "");
}

TEST(Proces, ZamierzonyAbortNieZostawiaZrzutu) {
    // The designed abort is no crash: at the abort the process may leave no
    // core, neither as a file nor through a handler that the system pipes
    // cores to (which the core size limit does not stop, but a process that
    // is not dumpable does).
    for (int sygnal : {0, SIGABRT}) {
        SCOPED_TRACE(sygnal == 0 ? "end of input" : "abort signal");
        std::string stan = w_pamieci() + "/tajemnice-abort-XXXXXX";
        close(mkstemp(stan.data()));
        Opcje opcje;
        opcje.zrzut_dozwolony = true;
        opcje.srodowisko = {"LD_PRELOAD=" TAJEMNICE_PODGLAD, "TAJEMNICE_PODGLAD_ABORTU=" + stan,
                            "ASAN_OPTIONS=verify_asan_link_order=0"};
        Gra gra(opcje);
        ASSERT_TRUE(gra.czekaj_na(ekran_tytulowy()));
        gra.czekaj_az_czeka();
        if (sygnal != 0)
            gra.sygnal(sygnal);
        else
            gra.zamknij_wejscie();
        const Wynik w = gra.koniec();
        EXPECT_TRUE(w.przerwany_przez_abort());
        EXPECT_FALSE(w.zrzut);
        EXPECT_EQ(przeczytaj_plik(stan), "dumpable 0 core 0\n");
        unlink(stan.c_str());
    }
}
#endif

TEST(Proces, ZabitaGraZostawiaWPlikuCaleRekordy) {
    // A kill the game cannot catch, at random moments while it writes a file
    // in memory as fast as it can. The system may stop a write to a file at
    // a page boundary once the kill is pending, and a record that crosses
    // one can be cut there; nothing else. So the file is the game's records
    // from the first, and ends on a whole record or at a page boundary; and
    // the writes that cross one being the shortest there can be, most kills
    // leave it whole (a write of many pages at once is cut far more often).
    const PlikPetli petla(1'000'000);
    std::srand(static_cast<unsigned>(getpid()));
    const int proby = 200;
    int porwane = 0;
    for (int proba = 0; proba < proby; ++proba) {
        std::string sciezka = w_pamieci() + "/tajemnice-zabita-XXXXXX";
        const int plik = mkstemp(sciezka.data());
        Opcje opcje;
        opcje.plik_wejscia = petla.sciezka();
        opcje.wyjscie_do = plik;
        opcje.najwiekszy_plik = 400'000'000;
        Gra gra(opcje);
        while (lseek(plik, 0, SEEK_END) < 20'000) usleep(200);
        usleep(static_cast<useconds_t>(std::rand() % 3000));
        gra.sygnal(SIGKILL);
        const Wynik w = gra.koniec();
        close(plik);
        const std::string tresc = przeczytaj_plik(sciezka);
        unlink(sciezka.c_str());
        EXPECT_EQ(w.sygnal, SIGKILL);
        ASSERT_FALSE(tresc.empty());
        ASSERT_TRUE(tresc == PlikPetli::zapis_petli(tresc.size()).substr(0, tresc.size()));
        if (tresc.back() != '\n') {
            ++porwane;
            EXPECT_EQ(tresc.size() % 4096, 0u) << "torn at " << tresc.size() << " bytes, not at a page boundary";
        }
    }
    // Here a kill in the middle of a write of four pages tore one file in
    // five, and the writes of a page at most tear one in two hundred: a
    // tenth tells the one from the other on a machine however loaded.
    EXPECT_LE(porwane, proby / 10) << porwane << " of " << proby << " files torn";
}

TEST(Proces, GranicaRozmiaruPlikuNieKonczyGryIRekordowNieRwie) {
    // A file the game may not write past a size (ulimit -f): the game plays
    // on to its end, and the file holds the whole records that fit.
    struct Przypadek {
        long granica;
        Wyjscie wyjscie;
        std::string wejscie, wyjscie_gry, bledy;
        int status;  // -1: ended by the abort
    };
    const std::string raport_wejscia = raport("list in");
    for (const Przypadek& p : {
             Przypadek{5000, Wyjscie::plik, dobre_zakonczenie, cale_rekordy_do(zapis_dobrego_zakonczenia, 5000), "", 0},
             Przypadek{4096, Wyjscie::plik, dobre_zakonczenie, cale_rekordy_do(zapis_dobrego_zakonczenia, 4096), "", 0},
             // A long game: far more than the game holds at once is refused.
             Przypadek{20'000, Wyjscie::plik, przeczytaj_plik(PlikPetli(3000).sciezka()), cale_rekordy_do(PlikPetli::zapis_petli(20'000), 20'000),
                       raport("list in"), -1},
             // The report on standard error, a line at a time.
             Przypadek{50, Wyjscie::pelne_urzadzenie, "", "", cale_rekordy_do(raport_wejscia, 50), -1},
         }) {
        // qemu-user's own line about the abort is cut at the limit too.
        if (pod_qemu && p.status < 0) continue;
        SCOPED_TRACE("at most " + std::to_string(p.granica) + " bytes");
        Opcje opcje;
        opcje.najwiekszy_plik = p.granica;
        opcje.wyjscie = p.wyjscie;
        opcje.zrzut_dozwolony = true;
        const Wynik w = uruchom(p.wejscie, opcje);
        EXPECT_EQ(w.wyjscie, p.wyjscie_gry);
        EXPECT_EQ(w.bledy, p.bledy);
        EXPECT_FALSE(w.zrzut);
        if (p.status < 0)
            EXPECT_TRUE(w.przerwany_przez_abort()) << "ended by signal " << w.sygnal;
        else
            EXPECT_EQ(w.status, p.status) << "ended by signal " << w.sygnal;
    }
}

// Waits for the game to end, ten seconds at most: long enough for a game
// that ends, however loaded the machine, and no more for one that would wait
// for ever (killed then). Returns whether it ended by itself.
bool skonczyla_sama(pid_t pid, int& status) {
    for (int setne = 0; setne < 1000; ++setne) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        usleep(10'000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

// Standard output a local socket with the smallest send buffer the system
// allows. Such a socket says it has room once what waits in it is small, but
// a write of a few records may then need more than it has, and the writer
// waits. The test brings that about at will: with the game waiting for room,
// it adds one byte of its own behind the game's (a small piece that stays),
// then takes exactly the game's bytes; the game's next write then waits.
class MaleGniazdo {
public:
    MaleGniazdo() {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, konce_) != 0) ADD_FAILURE() << "socketpair";
        const int najmniej = 1;  // the system makes it its smallest
        setsockopt(konce_[1], SOL_SOCKET, SO_SNDBUF, &najmniej, sizeof najmniej);
    }
    ~MaleGniazdo() {
        for (int fd : konce_)
            if (fd >= 0) close(fd);
    }
    int gry() const { return konce_[1]; }

    // Once the game waits for room: the test's byte behind the game's, as
    // soon as the socket takes it, then the game's bytes before it read, so
    // that the game's next write waits.
    void zatrzymaj_w_polowie_zapisu(pid_t gra) {
        Gra::czekaj_na_stan(gra);
        while (send(konce_[1], "#", 1, MSG_DONTWAIT) != 1) czytaj(64);
        int czeka = 0;
        ioctl(konce_[0], FIONREAD, &czeka);
        if (czeka > 1) czytaj(static_cast<std::size_t>(czeka - 1));
        usleep(50'000);
        Gra::czekaj_na_stan(gra);
    }

    // Reads n bytes, or to the end when n is 0.
    void czytaj(std::size_t n = 0) {
        if (n == 0 && konce_[1] >= 0) {
            close(konce_[1]);
            konce_[1] = -1;
        }
        char buf[4096];
        for (std::size_t k = 0; n == 0 || k < n;) {
            const ssize_t r = read(konce_[0], buf, n == 0 ? sizeof buf : std::min(sizeof buf, n - k));
            if (r <= 0) break;
            przeczytane_.append(buf, static_cast<std::size_t>(r));
            k += static_cast<std::size_t>(r);
        }
    }

private:
    int konce_[2] = {-1, -1};
    std::string przeczytane_;
};

TEST(Proces, WyjsciePrawiePelneTrzymaKoniecKrotko) {
    // At an ending, standard output says it has room, but the records the
    // game still holds do not fit, and its reader has stopped: the write is
    // cut short after the game's patience, and the game ends, rather than
    // wait for the reader for ever.
    const PlikPetli petla(1'000'000);
    MaleGniazdo gniazdo;
    Opcje opcje;
    opcje.plik_wejscia = petla.sciezka();
    opcje.wyjscie_do = gniazdo.gry();
    Gra gra(opcje);
    gniazdo.czytaj(20'000);
    Gra::czekaj_na_stan(gra.pid());
    gra.sygnal(SIGTERM);
    usleep(100'000);
    gniazdo.zatrzymaj_w_polowie_zapisu(gra.pid());
    int status = 0;
    const bool sama = skonczyla_sama(gra.pid(), status);
    EXPECT_TRUE(sama) << "the game did not end within ten seconds";
    if (sama) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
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
