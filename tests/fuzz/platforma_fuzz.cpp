/*
 * Keeps one game's input, output and ending flag in file-level variables that outlive the game.
 * podaj_wejscie resets the input and both outputs, while start clears the flag, so each new game
 * needs both calls. read_input then drains the buffer until an ending function throws.
 */
#include "tests/fuzz/platforma_fuzz.hpp"

#include <algorithm>
#include <cstring>

#include "console/platform.hpp"

namespace tajemnice {

namespace {
// Borrowed, not copied: the caller's bytes must outlive the game that reads them.
const std::uint8_t* wejscie = nullptr;
std::size_t zostalo = 0;
std::string standardowe_wyjscie;
std::string standardowe_bledy;
bool zajete = false;
}  // namespace

namespace fuzz {

void podaj_wejscie(const std::uint8_t* data, std::size_t size) {
    wejscie = data;
    zostalo = size;
    standardowe_wyjscie.clear();
    standardowe_bledy.clear();
}

const std::string& wyjscie() { return standardowe_wyjscie; }
const std::string& bledy() { return standardowe_bledy; }

}  // namespace fuzz

namespace platform {

void start(void (*)(Signal)) { zajete = false; }
Signal pending_signal() { return Signal::none; }
bool output_is_terminal() { return false; }
bool output_wants_utf8() { return false; }

void note_paragraph(bool) {}

WriteProgress write_output(const char* bytes, std::size_t n, bool) {
    standardowe_wyjscie.append(bytes, n);
    return {n, false};
}

void write_error(const char* bytes, std::size_t n) { standardowe_bledy.append(bytes, n); }

// With 20 bytes left and a large cap the pieces are 7, 7 and 6, the last cut from 7 by zostalo;
// after that it returns 0.
long read_input(unsigned char* buffer, std::size_t cap) {
    // Small, uneven pieces, as a pipe or a terminal would give them.
    const std::size_t n = std::min({cap, zostalo, std::size_t{1} + zostalo % 7});
    std::memcpy(buffer, wejscie, n);
    wejscie += n;
    zostalo -= n;
    return static_cast<long>(n);
}

const char* describe_error(int) { return "input error"; }

void abort_process() { throw fuzz::Koniec{0, true}; }
void exit_process(int status) { throw fuzz::Koniec{status, false}; }
void exit_now(int status) { throw fuzz::Koniec{status, false}; }

// Only the first call after start gets true.
bool claim_ending() {
    if (zajete) return false;
    zajete = true;
    return true;
}

}  // namespace platform
}  // namespace tajemnice
