// Runs a piece of the game with standard output caught, and returns the bytes
// it wrote there.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/delivery.hpp"

namespace tajemnice {

template <typename F>
std::string przechwyc_wyjscie(F&& f) {
    std::FILE* plik = std::tmpfile();
    const int zapas = dup(STDOUT_FILENO);
    dup2(fileno(plik), STDOUT_FILENO);
    f();
    console::flush_output();
    dup2(zapas, STDOUT_FILENO);
    close(zapas);
    std::string wynik;
    std::rewind(plik);
    for (int c; (c = std::fgetc(plik)) != EOF;) wynik += static_cast<char>(c);
    std::fclose(plik);
    return wynik;
}

}  // namespace tajemnice
