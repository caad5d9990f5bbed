// The built game as a process: its start, its ends, its signals, and what it
// does with unusual standard streams.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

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

TEST(Proces, PusteWejsciePoEkranieTytulowymKonczyRaportem) {
    const Wynik w = uruchom("");
    EXPECT_EQ(w.wyjscie, ekran_tytulowy());
    EXPECT_EQ(w.bledy, raport("list in"));
    EXPECT_TRUE(w.przerwany_przez_abort());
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

TEST(Proces, PrzerwanieZignorowaneNaStarcieZostajeZignorowane) {
    Opcje opcje;
    opcje.przerwanie_ignorowane = true;
    Gra gra(opcje);
    ASSERT_TRUE(gra.czekaj_na(ekran_tytulowy()));
    gra.sygnal(SIGINT);
    gra.pisz("x\nb\nq\nz\n");
    const Wynik w = gra.koniec();
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.bledy, "");
    EXPECT_EQ(w.wyjscie, zapis({"poczatek", "dwa"}));
}

TEST(Proces, ZakonczenieGdyWyjscieStoiPelne) {
    // The loop at the moment for the apples, with both apples eaten, writes
    // scenes 40 and 43 for as long as the player answers a: far more than a
    // pipe holds, when nobody reads it.
    std::string odpowiedzi = "x\na\na\na\nb\na\na\na\nb\na\nx\na\na\nx\na\na\nb\na\na\na\na\na\nd\n";
    for (int i = 0; i < 20'000; ++i) odpowiedzi += "a\n";
    char sciezka[] = "/tmp/tajemnice-petla-XXXXXX";
    const int fd = mkstemp(sciezka);
    ASSERT_EQ(write(fd, odpowiedzi.data(), odpowiedzi.size()), static_cast<ssize_t>(odpowiedzi.size()));
    close(fd);
    Opcje opcje;
    opcje.plik_wejscia = sciezka;
    Gra gra(opcje);
    gra.czekaj_az_potok_pelny();
    gra.sygnal(SIGTERM);
    const Wynik w = gra.koniec();
    unlink(sciezka);
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.bledy, "Killed\n");
    EXPECT_EQ(w.wyjscie.substr(0, ekran_tytulowy().size()), ekran_tytulowy());
}

TEST(Proces, NaTerminaluPolskieLiteryWUtf8) {
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(TAJEMNICE_EXE, TAJEMNICE_EXE, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::string ekran;
    const std::string zacheta = "(a potem Enter).";
    char buf[4096];
    while (ekran.find(zacheta) == std::string::npos) {
        const ssize_t n = read(terminal, buf, sizeof buf);
        if (n <= 0) break;
        ekran.append(buf, static_cast<std::size_t>(n));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(terminal);
    EXPECT_NE(ekran.find("W celu uzyskania trybu pe\xC5\x82nego ekranu"), std::string::npos);
    EXPECT_NE(ekran.find("Naci\xC5\x9Bnij dowolny klawisz"), std::string::npos);
    EXPECT_EQ(ekran.find('\x98'), std::string::npos) << "no code page 852 byte reaches the terminal";
}

}  // namespace
}  // namespace tajemnice::test
