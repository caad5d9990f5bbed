// Runs the built game as a separate process, with the standard streams the
// test chooses, and returns what it wrote and how it ended. Core dumps are off
// in the child unless the test allows them. A game that has not ended within
// a minute is killed, and the test sees it ended by SIGKILL.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tajemnice::test {

struct Wynik {
    std::string wyjscie;  // standard output (when caught)
    std::string bledy;    // standard error
    int status = -1;      // the exit status, when the game exited
    int sygnal = 0;       // the signal that ended it, when one did
    bool zrzut = false;   // it left a core dump

    bool przerwany_przez_abort() const;
};

// Where the child's standard output goes.
enum class Wyjscie { plik, zamkniety_potok, pelne_urzadzenie, zamkniete };

struct Opcje {
    std::vector<std::string> argumenty;
    Wyjscie wyjscie = Wyjscie::plik;
    std::string plik_wejscia;  // a path for standard input instead of the given text
    bool przerwanie_ignorowane = false;
    bool zrzut_dozwolony = false;  // the core size limit raised as far as it goes
    int bledy_do = -1;             // a descriptor for standard error instead of a file
    int pojemnosc_wyjscia = 0;     // for Gra: the bytes its output pipe holds, if not the usual
    int wyjscie_do = -1;           // for Gra: a descriptor for standard output instead of its pipe
    long najwiekszy_plik = 0;      // if set, the largest file the game may write
    std::vector<std::string> srodowisko;  // NAME=VALUE added to the game's environment
};

std::string przeczytaj_plik(const std::string& sciezka);
// What the game wrote on standard error (in a file, or as read), without
// what its launcher adds there of its own.
std::string bledy_gry(const std::string& sciezka);
std::string bez_uwagi_emulatora(std::string bledy);

// The game runs under qemu-user, which takes a SIGFPE sent while the game
// computes for a fault in its own code and dies of it (qemu 7.2), and which
// writes its own line on the game's standard error when the game dies of a
// signal, waiting for room there as the game would not.
#ifdef TAJEMNICE_QEMU
inline constexpr bool pod_qemu = true;
#else
inline constexpr bool pod_qemu = false;
#endif

// In a child just forked: becomes the game, under the launcher it needs (Wine,
// qemu-user) if any, with the standard streams as they are.
[[noreturn]] void wykonaj_gre(const std::vector<std::string>& argumenty = {});

// The description of a system error code in the words of the game's own C
// library, as its error printer writes it.
std::string opis_bledu(int kod);

// Plays the game with `wejscie` as standard input, to its end.
Wynik uruchom(const std::string& wejscie, const Opcje& opcje = {});

// A game running with pipes on standard input and output, for tests that act
// while it waits.
class Gra {
public:
    explicit Gra(const Opcje& opcje = {});
    ~Gra();
    Gra(const Gra&) = delete;
    Gra& operator=(const Gra&) = delete;

    void pisz(const std::string& bajty);
    // Closes standard input: the game's next read finds its end.
    void zamknij_wejscie();
    // Reads standard output until it holds `tekst` (false if the game closed
    // it first, or wrote nothing more for a minute).
    bool czekaj_na(const std::string& tekst);
    // Waits until the output pipe, not being read, is full.
    void czekaj_az_potok_pelny();
    void sygnal(int numer);
    pid_t pid() const { return pid_; }
    // Waits until the game sleeps, blocked in a wait for input or for room.
    void czekaj_az_czeka() { czekaj_na_stan(pid_); }
    // Waits until a stop sent to the game has taken it: a signal sent after
    // the stop has been sent may otherwise still come before it.
    void czekaj_az_stoi() { czekaj_na_stan(pid_, 'T'); }
    static void czekaj_na_stan(pid_t pid, char stan = 'S');
    // How many bytes the pipe of standard output holds.
    int pojemnosc_wyjscia() const;
    // Waits for the end and returns the output read so far and the rest.
    Wynik koniec();
    // Reads the rest of standard output a piece of at most `po` bytes at a
    // time, with a pause before each, then waits for the end.
    Wynik koniec_czytajac_powoli(int przerwa_ms, std::size_t po = 4096);

private:
    pid_t pid_ = -1;
    int wejscie_ = -1;
    int wyjscie_ = -1;
    std::string plik_bledow_;
    std::string przeczytane_;
};

}  // namespace tajemnice::test
