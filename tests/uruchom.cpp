#include "tests/uruchom.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace tajemnice::test {

namespace {

std::string tymczasowy(const std::string& tresc) {
    char sciezka[] = "/tmp/tajemnice-test-XXXXXX";
    const int fd = mkstemp(sciezka);
    if (fd < 0) throw std::runtime_error("mkstemp");
    for (std::size_t n = 0; n < tresc.size();) {
        const ssize_t w = write(fd, tresc.data() + n, tresc.size() - n);
        if (w <= 0) throw std::runtime_error("write");
        n += static_cast<std::size_t>(w);
    }
    close(fd);
    return sciezka;
}

}  // namespace

std::string przeczytaj_plik(const std::string& sciezka) {
    std::string tresc;
    if (std::FILE* f = std::fopen(sciezka.c_str(), "rb")) {
        char buf[65536];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) tresc.append(buf, n);
        std::fclose(f);
    }
    return tresc;
}

std::string bez_uwagi_emulatora(std::string bledy) {
#ifdef TAJEMNICE_QEMU
    // qemu-user says on the game's standard error that the game died of a
    // signal ("qemu: uncaught target signal 6 (Aborted) - core dumped"), even
    // where no core is written: its line, not the game's.
    const std::string uwaga = "qemu: uncaught target signal ";
    const std::size_t gdzie = bledy.rfind(uwaga);
    if (gdzie != std::string::npos && (gdzie == 0 || bledy[gdzie - 1] == '\n') &&
        bledy.find('\n', gdzie) == bledy.size() - 1)
        bledy.erase(gdzie);
#endif
    return bledy;
}

std::string bledy_gry(const std::string& sciezka) { return bez_uwagi_emulatora(przeczytaj_plik(sciezka)); }

namespace {

void przenies(int z, int na) {
    if (z != na) {
        dup2(z, na);
        close(z);
    }
}

}  // namespace

namespace {

// Becomes `program`, under the launcher the game needs (Wine, qemu-user) if
// any, with the standard streams as they are.
[[noreturn]] void wykonaj(const char* program, const std::vector<std::string>& argumenty) {
    std::vector<char*> argv;
#ifdef TAJEMNICE_WINEPREFIX
    // The Windows game runs under Wine, in the tests' own prefix, quietly.
    setenv("WINEPREFIX", TAJEMNICE_WINEPREFIX, 1);
    setenv("WINEDEBUG", "-all", 1);
#endif
#ifdef TAJEMNICE_QEMU_LD_PREFIX
    // The ARM game runs under qemu-user, with the ARM C library it links to.
    setenv("QEMU_LD_PREFIX", TAJEMNICE_QEMU_LD_PREFIX, 1);
#endif
#ifdef TAJEMNICE_LAUNCHER
    argv.push_back(const_cast<char*>(TAJEMNICE_LAUNCHER));
#endif
    argv.push_back(const_cast<char*>(program));
    for (const std::string& a : argumenty) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

}  // namespace

void wykonaj_gre(const std::vector<std::string>& argumenty) { wykonaj(TAJEMNICE_EXE, argumenty); }

std::string opis_bledu(int kod) {
#ifdef TAJEMNICE_OPIS_BLEDU
    // The game's C library is not the one of the tests: its words come from
    // a small program built with it, which prints them.
    int potok[2];
    if (pipe(potok) != 0) throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(potok[1], STDOUT_FILENO);
        close(potok[0]);
        close(potok[1]);
        wykonaj(TAJEMNICE_OPIS_BLEDU, {std::to_string(kod)});
    }
    close(potok[1]);
    std::string opis;
    char buf[256];
    for (ssize_t n; (n = read(potok[0], buf, sizeof buf)) > 0;) opis.append(buf, static_cast<std::size_t>(n));
    close(potok[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || opis.empty() || opis.back() != '\n')
        throw std::runtime_error(TAJEMNICE_OPIS_BLEDU " printed no description of " + std::to_string(kod));
    opis.pop_back();
    return opis;
#else
    return std::strerror(kod);
#endif
}

namespace {

// In the child: the rest of the set-up, then the game.
[[noreturn]] void uruchom_gre(const Opcje& opcje) {
    if (opcje.zrzut_dozwolony) {
        rlimit zrzut{};
        getrlimit(RLIMIT_CORE, &zrzut);
        zrzut.rlim_cur = zrzut.rlim_max;
        setrlimit(RLIMIT_CORE, &zrzut);
        if (chdir("/tmp") != 0) _exit(126);  // where a core file would go
    } else {
        rlimit bez_zrzutu{0, 0};
        setrlimit(RLIMIT_CORE, &bez_zrzutu);
    }
    if (opcje.bledy_do >= 0) dup2(opcje.bledy_do, STDERR_FILENO);
    if (opcje.najwiekszy_plik > 0) {
        const rlimit plik{static_cast<rlim_t>(opcje.najwiekszy_plik), static_cast<rlim_t>(opcje.najwiekszy_plik)};
        setrlimit(RLIMIT_FSIZE, &plik);
    }
    for (const std::string& z : opcje.srodowisko) putenv(const_cast<char*>(z.c_str()));
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    signal(SIGINT, opcje.przerwanie_ignorowane ? SIG_IGN : SIG_DFL);
    sigset_t pusty;
    sigemptyset(&pusty);
    sigprocmask(SIG_SETMASK, &pusty, nullptr);
    wykonaj_gre(opcje.argumenty);
}

Wynik zakonczenie(pid_t pid) {
    Wynik w;
    int status = 0;
    for (int tysieczne = 0;; ++tysieczne) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR)) break;
        if (tysieczne == 60'000) kill(pid, SIGKILL);  // it would never end
        usleep(1000);
    }
    if (WIFEXITED(status)) w.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) {
        w.sygnal = WTERMSIG(status);
        w.zrzut = WCOREDUMP(status);
    }
    return w;
}

}  // namespace

bool Wynik::przerwany_przez_abort() const { return sygnal == SIGABRT; }

Wynik uruchom(const std::string& wejscie, const Opcje& opcje) {
    const std::string plik_wejscia = opcje.plik_wejscia.empty() ? tymczasowy(wejscie) : "";
    const std::string plik_wyjscia = tymczasowy("");
    const std::string plik_bledow = tymczasowy("");
    int potok[2] = {-1, -1};
    if (opcje.wyjscie == Wyjscie::zamkniety_potok) {
        if (pipe(potok) != 0) throw std::runtime_error("pipe");
        close(potok[0]);  // nobody will ever read it
    }
    const pid_t pid = fork();
    if (pid == 0) {
        przenies(open(opcje.plik_wejscia.empty() ? plik_wejscia.c_str() : opcje.plik_wejscia.c_str(),
                      O_RDONLY),
                 STDIN_FILENO);
        switch (opcje.wyjscie) {
            case Wyjscie::plik: przenies(open(plik_wyjscia.c_str(), O_WRONLY), STDOUT_FILENO); break;
            case Wyjscie::zamkniety_potok: przenies(potok[1], STDOUT_FILENO); break;
            case Wyjscie::pelne_urzadzenie: przenies(open("/dev/full", O_WRONLY), STDOUT_FILENO); break;
            case Wyjscie::zamkniete: close(STDOUT_FILENO); break;
        }
        przenies(open(plik_bledow.c_str(), O_WRONLY), STDERR_FILENO);
        uruchom_gre(opcje);
    }
    if (potok[1] >= 0) close(potok[1]);
    Wynik w = zakonczenie(pid);
    w.wyjscie = przeczytaj_plik(plik_wyjscia);
    w.bledy = bledy_gry(plik_bledow);
    for (const std::string& p : {plik_wejscia, plik_wyjscia, plik_bledow})
        if (!p.empty()) unlink(p.c_str());
    return w;
}

Gra::Gra(const Opcje& opcje) {
    int we[2], wy[2];
    if (pipe(we) != 0 || pipe(wy) != 0) throw std::runtime_error("pipe");
    if (opcje.pojemnosc_wyjscia > 0) fcntl(wy[1], F_SETPIPE_SZ, opcje.pojemnosc_wyjscia);
    plik_bledow_ = tymczasowy("");
    pid_ = fork();
    if (pid_ == 0) {
        close(we[1]);
        close(wy[0]);
        if (!opcje.plik_wejscia.empty()) {
            close(we[0]);
            przenies(open(opcje.plik_wejscia.c_str(), O_RDONLY), STDIN_FILENO);
        } else {
            przenies(we[0], STDIN_FILENO);
        }
        przenies(wy[1], STDOUT_FILENO);
        if (opcje.wyjscie_do >= 0) dup2(opcje.wyjscie_do, STDOUT_FILENO);
        przenies(open(plik_bledow_.c_str(), O_WRONLY), STDERR_FILENO);
        uruchom_gre(opcje);
    }
    close(we[0]);
    close(wy[1]);
    wejscie_ = we[1];
    wyjscie_ = wy[0];
}

Gra::~Gra() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        zakonczenie(pid_);
    }
    if (wejscie_ >= 0) close(wejscie_);
    if (wyjscie_ >= 0) close(wyjscie_);
    unlink(plik_bledow_.c_str());
}

void Gra::pisz(const std::string& bajty) {
    signal(SIGPIPE, SIG_IGN);
    if (write(wejscie_, bajty.data(), bajty.size()) != static_cast<ssize_t>(bajty.size()))
        throw std::runtime_error("write to the game");
}

void Gra::zamknij_wejscie() {
    close(wejscie_);
    wejscie_ = -1;
}

bool Gra::czekaj_na(const std::string& tekst) {
    while (przeczytane_.find(tekst) == std::string::npos) {
        // A game that keeps its output waits for ever: a minute is plenty.
        pollfd p{wyjscie_, POLLIN, 0};
        if (poll(&p, 1, 60'000) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(wyjscie_, buf, sizeof buf);
        if (n <= 0) return false;
        przeczytane_.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

void Gra::czekaj_az_potok_pelny() {
    // A full pipe refuses even one more byte from a non-blocking writer; the
    // test sees that as the game's bytes waiting in it and no more arriving.
    for (int poprzednio = -1;;) {
        int w_potoku = 0;
        ioctl(wyjscie_, FIONREAD, &w_potoku);
        if (w_potoku == poprzednio && w_potoku > 0) return;
        poprzednio = w_potoku;
        usleep(200'000);
    }
}

void Gra::sygnal(int numer) { kill(pid_, numer); }

void Gra::czekaj_na_stan(pid_t pid, char stan) {
    for (int setne = 0; setne < 600; ++setne) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string linia;
        std::getline(stat, linia);
        // The state follows the command name in parentheses.
        const std::size_t nawias = linia.rfind(')');
        if (nawias != std::string::npos && linia.size() > nawias + 2 && linia[nawias + 2] == stan) return;
        usleep(10'000);
    }
}

int Gra::pojemnosc_wyjscia() const { return fcntl(wyjscie_, F_GETPIPE_SZ); }

Wynik Gra::koniec_czytajac_powoli(int przerwa_ms, std::size_t po) {
    char buf[4096];
    po = std::min(po, sizeof buf);
    for (ssize_t n = 1; n > 0;) {
        usleep(static_cast<useconds_t>(przerwa_ms) * 1000);
        // A game that neither writes nor ends within a minute never will.
        pollfd p{wyjscie_, POLLIN, 0};
        if (poll(&p, 1, 60'000) <= 0) {
            kill(pid_, SIGKILL);
            break;
        }
        n = read(wyjscie_, buf, po);
        if (n > 0) przeczytane_.append(buf, static_cast<std::size_t>(n));
    }
    return koniec();
}

Wynik Gra::koniec() {
    Wynik w = zakonczenie(pid_);
    pid_ = -1;
    char buf[65536];
    for (ssize_t n; (n = read(wyjscie_, buf, sizeof buf)) > 0;) przeczytane_.append(buf, static_cast<std::size_t>(n));
    w.wyjscie = przeczytane_;
    w.bledy = bledy_gry(plik_bledow_);
    return w;
}

}  // namespace tajemnice::test
