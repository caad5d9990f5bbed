// The console's platform side for fuzzing a whole game in one process: input
// from a buffer, output kept in memory, and every end of the process thrown
// back to the fuzzer as a Koniec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tajemnice::fuzz {

// How the process would have ended.
struct Koniec {
    int status;    // the exit status, when it exits
    bool abort;    // ended through the abort facility
};

// The next game reads these bytes as its standard input.
void podaj_wejscie(const std::uint8_t* data, std::size_t size);

// What the game wrote on standard output and standard error.
const std::string& wyjscie();
const std::string& bledy();

}  // namespace tajemnice::fuzz
