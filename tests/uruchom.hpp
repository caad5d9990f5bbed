// Runs the built game as a separate process, with the standard streams the
// test chooses, and returns what it wrote and how it ended. Core dumps are off
// in the child.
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

    bool przerwany_przez_abort() const;
};

// Where the child's standard output goes.
enum class Wyjscie { plik, zamkniety_potok, pelne_urzadzenie, zamkniete };

struct Opcje {
    std::vector<std::string> argumenty;
    Wyjscie wyjscie = Wyjscie::plik;
    std::string plik_wejscia;  // a path for standard input instead of the given text
    bool przerwanie_ignorowane = false;
};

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
    // Reads standard output until it holds `tekst` (false if the game closed it first).
    bool czekaj_na(const std::string& tekst);
    // Waits until the output pipe, not being read, is full.
    void czekaj_az_potok_pelny();
    void sygnal(int numer);
    // Waits for the end and returns the output read so far and the rest.
    Wynik koniec();

private:
    pid_t pid_ = -1;
    int wejscie_ = -1;
    int wyjscie_ = -1;
    std::string plik_bledow_;
    std::string przeczytane_;
};

}  // namespace tajemnice::test
