// Lines that several scenes share, held once.
#pragma once

#include "console/text.hpp"

namespace tajemnice::tekst {

// The separator line between a scene's prose and its menu or ending.
inline constexpr Text pusta = ""_t;

// The menu of a scene with one way on.
inline constexpr Text dalej = "     a. Dalej"_t;

// The last line of every bad ending.
inline constexpr Text koniec = "KONIEC. SPRÓBUJ JESZCZE RAZ..."_t;

// The two answers to the professor's question about orientations.
inline constexpr Text k_orientacji = "     a. k orientacji"_t;
inline constexpr Text dwie_orientacje = "     b. 2 orientacje "_t;

// The professor's question itself, asked at the exam and again at the end.
inline constexpr Text pytanie_o_orientacje = "Ile orientacji ma k-powierzchnia?"_t;

// The blank line that closes the menus at the mosaic wall.
inline constexpr Text osiem_spacji = "        "_t;

}  // namespace tajemnice::tekst
