// Output records, the fatal input report and the title screen, byte for byte.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/alarm.hpp"
#include "console/pieces.hpp"
#include "console/console.hpp"
#include "console/delivery.hpp"
#include "console/fatal_report.hpp"
#include "console/text.hpp"
#include "story/ekran_tytulowy.hpp"
#include "tests/przechwyt.hpp"
#include "tests/strona_kodowa.hpp"

namespace tajemnice {
namespace {

std::string wiersz(const std::string& tekst) {
    return przechwyc_wyjscie([&] { write_line(tekst.data(), tekst.size()); });
}

TEST(Rekordy, BajtyJakieWychodza) {
    struct Przypadek {
        std::string tekst, bajty;
    };
    const std::vector<Przypadek> przypadki = {
        {"", " \n"},
        {"     b. Nie ", "      b. Nie \n"},
        {"it's \"so\"", " it's \"so\"\n"},
        {"\x80\xA5\xFF", " \x80\xA5\xFF\n"},
        {std::string(100, 'x'), " " + std::string(100, 'x') + "\n"},
        {std::string(20'000, 'y'), " " + std::string(20'000, 'y') + "\n"},
    };
    for (const Przypadek& p : przypadki) EXPECT_EQ(wiersz(p.tekst), p.bajty);
}

TEST(Rekordy, PustyRekordToSamKoniecWiersza) {
    EXPECT_EQ(przechwyc_wyjscie([] { write_empty_record(); }), "\n");
    EXPECT_EQ(przechwyc_wyjscie([] {
                  write_line("a", 1);
                  write_empty_record();
                  write_line("", 0);
                  write_line("b", 1);
              }),
              " a\n\n \n b\n");
}

TEST(Rekordy, PodlaczoneWyjscieZaczynaOdNiczego) {
    // Connecting standard output drops whatever waited for it: nothing of it
    // is handed over, and what follows goes out alone.
    EXPECT_EQ(przechwyc_wyjscie([] {
                  write_line("stare", 5);
                  console::connect_output();
              }),
              "");
    EXPECT_EQ(przechwyc_wyjscie([] {
                  write_line("stare", 5);
                  console::connect_output();
                  write_line("nowe", 4);
              }),
              " nowe\n");
}

TEST(Rekordy, PolskieLiteryWychodzaJakoJedenBajt) {
    // The eighteen letters, their bytes in code page 852 and their UTF-8 form
    // for a terminal, as the code page and Unicode give them.
    std::string bajty;
    for (const test::Litera852& l : test::litery852) {
        char utf8[3];
        EXPECT_EQ(std::string(utf8, cp852::to_utf8(l.bajt, utf8)), l.utf8) << int(l.bajt);
        EXPECT_EQ(cp852::letter_of(l.bajt), static_cast<char32_t>(l.utf16)) << int(l.bajt);
        bajty += static_cast<char>(l.bajt);
    }
    // The same letters in a line of the game's text, turned into bytes while
    // the game is compiled.
    EXPECT_EQ(std::string("ąĄćĆęĘłŁńŃóÓśŚźŹżŻ"_t), bajty);
    EXPECT_EQ(wiersz(std::string("ąĄćĆęĘłŁńŃóÓśŚźŹżŻ"_t)), " " + bajty + "\n");
}

TEST(RaportWejscia, CzteryWierszeBajtPoBajcie) {
    struct Przypadek {
        int kod;
        const char* kontekst;
        std::string pierwszy;
    };
    const std::vector<Przypadek> przypadki = {
        {end_of_file, "list in", "list in: end of file"},
        {end_of_file, "read start", "read start: end of file"},
        {EIO, "list in", std::string("list in: ") + std::strerror(EIO)},
    };
    for (const Przypadek& p : przypadki) {
        char raport[report_size];
        const std::size_t n = compose_io_report(p.kod, p.kontekst, raport);
        EXPECT_EQ(std::string(raport, n), p.pierwszy +
                                              "\n"
                                              "apparent state: unit 5 (unnamed)\n"
                                              "last format: list io\n"
                                              "lately reading sequential formatted external IO\n");
    }
}

TEST(Sygnaly, AbortZWnetrzaKonczySieWHandlerze) {
    // An abort from inside the runtime cannot wait for the game to wait: the
    // handler itself writes the line and ends the process abnormally.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            console::start(0, nullptr);
            std::abort();
        },
        testing::KilledBySignal(SIGABRT), "^IOT Trap\n$");
}

TEST(Sygnaly, RekordDluzszyNizBuforDochodziCaly) {
    // A record longer than all the game holds at once goes out in pieces. A
    // termination request while its pieces wait for a reader still leaves it
    // whole, the line after it; the game ends as soon as the record is
    // complete, before it writes another.
    int wy[2], we[2];
    ASSERT_EQ(pipe(wy), 0);
    ASSERT_EQ(pipe(we), 0);
    ASSERT_GT(fcntl(wy[1], F_SETPIPE_SZ, 4096), 0);
    std::FILE* bledy = std::tmpfile();
    const std::string tekst(40'000, 'y');
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(we[0], STDIN_FILENO);
        dup2(wy[1], STDOUT_FILENO);
        dup2(fileno(bledy), STDERR_FILENO);
        for (int fd : {wy[0], wy[1], we[0], we[1]}) close(fd);
        console::start(0, nullptr);
        write_line(tekst.data(), tekst.size());
        write_line("dalej", 5);
        unsigned char wybor = 0;
        read_answer(wybor);
        _exit(0);
    }
    close(wy[1]);
    close(we[0]);
    // The pipe full and nothing more coming: the game waits for its reader.
    for (int poprzednio = -1, teraz = 0;; poprzednio = teraz) {
        usleep(100'000);
        ioctl(wy[0], FIONREAD, &teraz);
        if (teraz == poprzednio && teraz > 0) break;
    }
    kill(pid, SIGTERM);
    std::string wyjscie;
    char buf[4096];
    for (ssize_t n; (n = read(wy[0], buf, sizeof buf)) > 0;) wyjscie.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    close(wy[0]);
    close(we[1]);
    std::string linia;
    std::rewind(bledy);
    for (int c; (c = std::fgetc(bledy)) != EOF;) linia += static_cast<char>(c);
    std::fclose(bledy);
    EXPECT_TRUE(wyjscie == " " + tekst + "\n") << wyjscie.size() << " bytes";
    EXPECT_EQ(linia, "Killed\n");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

TEST(Sygnaly, AbortZWnetrzaPoRekordachNaWspolnymStrumieniu) {
    // Both streams on one pipe: the records written before the abort come
    // first, then its line, on a line of its own.
    int potok[2];
    ASSERT_EQ(pipe(potok), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(potok[1], STDOUT_FILENO);
        dup2(potok[1], STDERR_FILENO);
        close(potok[0]);
        close(potok[1]);
        console::start(0, nullptr);
        write_line("jeden", 5);
        write_line("dwa", 3);
        std::abort();
    }
    close(potok[1]);
    std::string razem;
    char buf[4096];
    for (ssize_t n; (n = read(potok[0], buf, sizeof buf)) > 0;) razem.append(buf, static_cast<std::size_t>(n));
    close(potok[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Under qemu-user (the ARM build's tests) the emulator adds a line of its
    // own about the abort after the game's; it is not the game's to write.
    razem = razem.substr(0, razem.find("qemu: uncaught target signal "));
    EXPECT_EQ(razem, " jeden\n dwa\nIOT Trap\n");
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT);
}

TEST(Sygnaly, WlasnyAlarmGryOdObcego) {
    // The game's timer cuts a blocked write short; any other alarm ends the
    // game. An alarm is the game's own only while its timer is armed, once
    // the time it was set for has come, and when si_code names no process
    // that sent it. The codes as the systems deliver them: kill() gives
    // SI_USER, sigqueue() SI_QUEUE, tgkill() SI_TKILL (Linux); a timer's
    // expiry SI_KERNEL (Linux and FreeBSD) or SI_TIMER, and on macOS perhaps
    // 0, which is SI_USER on Linux alone.
    struct Przypadek {
        int kod;
        long termin, teraz;
        bool wlasny;
    };
    std::vector<Przypadek> przypadki = {
        {SI_USER, 500, 900, false}, {SI_USER, 0, 900, false},
        {SI_QUEUE, 500, 500, false}, {SI_QUEUE, 500, 10, false},
        {SI_TIMER, 500, 500, true}, {SI_TIMER, 500, 501, true},
        {SI_TIMER, 500, 499, false}, {SI_TIMER, 0, 900, false},
    };
#ifdef SI_TKILL
    przypadki.push_back({SI_TKILL, 500, 900, false});
    przypadki.push_back({SI_TKILL, 0, 900, false});
#endif
#ifdef SI_KERNEL
    przypadki.push_back({SI_KERNEL, 500, 500, true});
    przypadki.push_back({SI_KERNEL, 500, 100'000, true});
    przypadki.push_back({SI_KERNEL, 500, 499, false});
    przypadki.push_back({SI_KERNEL, 0, 900, false});
#endif
#ifdef __APPLE__
    przypadki.push_back({0, 500, 900, true});
    przypadki.push_back({0, 500, 100, false});
#endif
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(platform::own_alarm(p.kod, p.termin, p.teraz), p.wlasny)
            << "si_code " << p.kod << ", due " << p.termin << " ms, now " << p.teraz << " ms";
}

// Records of `dlugosc` bytes each, the last of them its line end, `ile` of them.
std::string rekordy(std::size_t ile, std::size_t dlugosc) {
    std::string r;
    for (std::size_t i = 0; i < ile; ++i) r += std::string(dlugosc - 1, 'r') + "\n";
    return r;
}

TEST(Kawalki, DoPlikuKonczaSiePrzedGranicaStrony) {
    // A file is written in pages of 4 KiB: one write never crosses the start
    // of a page unless its one record does, and never passes the size limit.
    struct Przypadek {
        std::string bajty;
        std::uint64_t przesuniecie, granica;
        std::size_t dlugosc;
    };
    constexpr std::uint64_t bez_granicy = UINT64_MAX;
    const std::vector<Przypadek> przypadki = {
        {rekordy(3, 10), 0, bez_granicy, 30},
        {rekordy(3, 10), 8192, bez_granicy, 30},          // at the start of a page
        {rekordy(256, 64), 0, bez_granicy, 4096},          // exactly one page
        {rekordy(100, 50), 100, bez_granicy, 3950},        // 79 records end before 4096
        {rekordy(3, 10), 4080, bez_granicy, 10},           // the first ends at 4090
        {rekordy(3, 10), 4090, bez_granicy, 10},           // the first crosses 4096: alone
        {rekordy(3, 10), 4086, bez_granicy, 10},           // the first ends on 4096
        {rekordy(1, 10'000) + rekordy(2, 10), 0, bez_granicy, 10'000},  // a record of more than two pages
        {rekordy(3, 10), 0, 25, 20},                       // two fit under the limit
        {rekordy(3, 10), 0, 30, 30},
        {rekordy(3, 10), 95, 100, 0},                      // none fits
        {rekordy(3, 10), 100, 100, 0},
        {rekordy(3, 10), 4090, 4105, 10},                  // the limit and a page boundary
        {std::string(50, 'r'), 0, bez_granicy, 50},        // a piece of a record with no end here
        {std::string(50, 'r'), 0, 40, 0},
    };
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(platform::file_piece(p.bajty.data(), p.bajty.size(), p.przesuniecie, p.granica), p.dlugosc)
            << p.bajty.size() << " bytes at " << p.przesuniecie << ", limit " << p.granica;
}

TEST(Kawalki, DoPotokuKonczaSieNaKoncuWiersza) {
    struct Przypadek {
        std::string bajty;
        std::size_t najwiecej, dlugosc;
    };
    const std::vector<Przypadek> przypadki = {
        {rekordy(3, 10), 4096, 30},
        {rekordy(3, 10), 30, 30},
        {rekordy(3, 10), 29, 20},
        {rekordy(3, 10), 9, 9},  // no line end within the piece: the record goes in pieces
        {rekordy(100, 50), 4096, 4050},
    };
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(platform::stream_piece(p.bajty.data(), p.bajty.size(), p.najwiecej), p.dlugosc)
            << p.bajty.size() << " bytes, at most " << p.najwiecej;
}

using story::ekran_tytulowy;

TEST(EkranTytulowy, DwadziesciaJedenRekordow) {
    std::string rodzaje;
    for (const story::Rekord& r : ekran_tytulowy) rodzaje += r.pusty ? '.' : 'T';
    EXPECT_EQ(rodzaje, ".TT...TTTTTTTTTTT...T");
    EXPECT_EQ(ekran_tytulowy[1].tekst, "W celu uzyskania trybu pełnego ekranu"_t);
    EXPECT_EQ(ekran_tytulowy[1].tekst.size(), 37u);
    EXPECT_EQ(ekran_tytulowy[2].tekst, "Naciśnij Alt+Enter."_t);
    EXPECT_EQ(ekran_tytulowy[2].tekst.size(), 19u);
    EXPECT_EQ(ekran_tytulowy[11].tekst.size(), 0u) << "a line holding one blank between the banners";
    EXPECT_EQ(ekran_tytulowy[20].tekst, "Naciśnij dowolny klawisz (a potem Enter)."_t);
    EXPECT_EQ(ekran_tytulowy[20].tekst.size(), 41u);
}

// The columns (from 1) that hold no mark in any row of a banner.
std::string puste_kolumny(std::size_t od, std::size_t szerokosc) {
    std::string puste;
    for (std::size_t k = 0; k < szerokosc; ++k) {
        bool pusta = true;
        for (std::size_t r = od; r < od + 5; ++r) pusta = pusta && ekran_tytulowy[r].tekst[k] == ' ';
        puste += pusta ? '|' : '.';
    }
    return puste;
}

TEST(EkranTytulowy, PierwszyBaner) {
    for (std::size_t r = 6; r <= 10; ++r) {
        const Text w = ekran_tytulowy[r].tekst;
        ASSERT_EQ(w.size(), 53u);
        EXPECT_EQ(w.find_first_not_of("* "), Text::npos);
    }
    // TAJEMNICE: T 1-5, A 7-13, J 15-18, E 20-24, M 26-32, N 34-39, I 41,
    // C 43-47, E 49-53, with one blank column between letters.
    EXPECT_EQ(puste_kolumny(6, 53), ".....|.......|....|.....|.......|......|.|.....|.....");
    EXPECT_EQ(ekran_tytulowy[6].tekst.front(), '*');
    EXPECT_EQ(ekran_tytulowy[6].tekst.back(), '*');
    EXPECT_EQ(ekran_tytulowy[10].tekst.back(), '*');
    for (std::size_t r : {7u, 8u, 9u, 10u}) EXPECT_EQ(ekran_tytulowy[r].tekst.substr(0, 3), "  *");
    EXPECT_EQ(ekran_tytulowy[7].tekst.substr(49), "    ");
    EXPECT_EQ(ekran_tytulowy[9].tekst.substr(49), "    ");
    EXPECT_EQ(ekran_tytulowy[8].tekst.substr(51), "  ");
    EXPECT_NE(ekran_tytulowy[8].tekst[50], ' ');
}

TEST(EkranTytulowy, DrugiBaner) {
    bool kolumna_42 = false;
    for (std::size_t r = 12; r <= 16; ++r) {
        const Text w = ekran_tytulowy[r].tekst;
        ASSERT_EQ(w.size(), 42u);
        EXPECT_EQ(w.find_first_not_of("I "), Text::npos);
        EXPECT_EQ(w.front(), 'I');
        kolumna_42 = kolumna_42 || w.back() == 'I';
    }
    EXPECT_TRUE(kolumna_42);
    // WUDL: four letters, one blank column between them.
    const std::string puste = puste_kolumny(12, 42);
    std::size_t litery = 0;
    for (std::size_t k = 0; k < puste.size(); ++k)
        if (puste[k] == '.' && (k == 0 || puste[k - 1] == '|')) ++litery;
    EXPECT_EQ(litery, 4u);
    EXPECT_EQ(puste.find("||"), std::string::npos);
}

}  // namespace
}  // namespace tajemnice
