// The records as the page receives them: the console layer over a platform
// side of this test's own that, like the page's, shows each record as it
// comes and keeps what it is handed, each piece with the note of whether its
// paragraph goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/delivery.hpp"
#include "console/platform.hpp"
#include "scenes/sceny.hpp"
#include "story/ekran_tytulowy.hpp"
#include "story/gra.hpp"

namespace tajemnice {

namespace {

// One piece of standard output as handed over, and the note that came before
// it (none when no note came).
struct Kawalek {
    std::string bajty;
    std::optional<bool> dalej;
    bool operator==(const Kawalek&) const = default;
};

void PrintTo(const Kawalek& k, std::ostream* os) {
    *os << '"' << k.bajty << "\" " << (k.dalej ? (*k.dalej ? "goes on" : "ends") : "no note");
}

std::vector<Kawalek> przekazane;
std::optional<bool> notka;
std::string wejscie;

// How the game would have ended the process.
struct Koniec {
    int status;
};

}  // namespace

namespace platform {

void start(void (*)(Signal)) {}
Signal pending_signal() { return Signal::none; }
bool output_is_terminal() { return true; }
bool output_wants_utf8() { return false; }

void note_paragraph(bool goes_on) { notka = goes_on; }

WriteProgress write_output(const char* bytes, std::size_t n, bool) {
    if (n > 0) przekazane.push_back({std::string(bytes, n), notka});
    notka.reset();
    return {n, false};
}

void write_error(const char*, std::size_t) {}

long read_input(unsigned char* buffer, std::size_t cap) {
    const std::size_t n = std::min(cap, wejscie.size());
    std::memcpy(buffer, wejscie.data(), n);
    wejscie.erase(0, n);
    return static_cast<long>(n);
}

const char* describe_error(int) { return "input error"; }
void abort_process() { throw Koniec{-1}; }
void exit_process(int status) { throw Koniec{status}; }
void exit_now(int status) { throw Koniec{status}; }
bool claim_ending() { return true; }

}  // namespace platform

namespace {

Kawalek rekord(Text w) { return {" " + std::string(w) + "\n", w.goes_on()}; }

std::vector<Kawalek> scena(const sceny::Scena& s) {
    std::vector<Kawalek> k;
    for (Text w : s.wiersze) k.push_back(rekord(w));
    return k;
}

class Przekazanie : public testing::Test {
protected:
    void SetUp() override {
        console::start(0, nullptr);
        przekazane.clear();
        notka.reset();
    }
};

TEST_F(Przekazanie, KazdyWierszSceny) {
    for (const sceny::Scena& s : sceny::katalog) {
        przekazane.clear();
        s.pokaz();
        EXPECT_EQ(przekazane, scena(s)) << s.nazwa;
    }
}

TEST_F(Przekazanie, RekordBezTekstuIWierszPoAkapicie) {
    // Neither an empty record nor a line written without the mark carries
    // on the mark of the line before.
    write_line("a", 1, true);
    write_empty_record();
    write_line("b", 1, true);
    write_line("", 0);
    write_line("c", 1);
    const std::vector<Kawalek> oczekiwane{
        {" a\n", true}, {"\n", false}, {" b\n", true}, {" \n", false}, {" c\n", false}};
    EXPECT_EQ(przekazane, oczekiwane);
}

TEST_F(Przekazanie, CalaGraOdEkranuTytulowegoDoZlejOdpowiedzi) {
    // The title screen, the prologue, a letter it does not offer and the
    // closing wait: every record of the title and the game's message end
    // their paragraphs.
    wejscie = "x\nq\n\n";
    EXPECT_THROW(gra(), Koniec);
    std::vector<Kawalek> oczekiwane;
    for (const story::Rekord& r : story::ekran_tytulowy)
        oczekiwane.push_back(r.pusty ? Kawalek{"\n", false} : rekord(r.tekst));
    for (const Kawalek& k : scena(sceny::katalog[0])) oczekiwane.push_back(k);
    oczekiwane.push_back({" " + std::string("Zdecyduj się - albo grasz, albo wypisujesz głupoty."_t) + "\n", false});
    EXPECT_EQ(przekazane, oczekiwane);
}

}  // namespace
}  // namespace tajemnice
