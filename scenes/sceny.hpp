// The scene routines: each writes its scene's lines, one record per line, and
// does nothing else. What follows a scene is the story's business.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "console/text.hpp"

namespace tajemnice::sceny {

void poczatek();
void jeden();
void dwa();
void trzy();
void cztery();
void piec();
void szesc();
void siedem();
void osiem();
void dziewiec();
void dziesiec();
void jedenascie();
void jedenascieipol();
void dwanascie();
void trzynascie();
void czternascie();
void pietnascie();
void szesnascie();
void siedemnascie();
void osiemnascie();
void dziewietnascie();
void dziewietnascieipol();
void dwadziescia();
void djeden();
void ddwa();
void dtrzy();
void dcztery();
void dpiec();
void dszesc();
void dsiedem();
void dosiem();
void ddziewiec();
void trzydziesci();
void tjeden();
void tdwa();
void ttrzy();
void tcztery();
void tpiec();
void tszesc();
void tsiedem();
void tosiem();
void tdziewiec();
void czterdziesci();
void czjeden();
void czdwa();
void cztrzy();

// One scene of the catalogue: its name, its lines in order, and the routine
// that writes them.
struct Scena {
    std::string_view nazwa;
    std::span<const Text> wiersze;
    void (*pokaz)();
};

// All 46 scenes, in the order of their numbers (11½ after 11, 19½ after 19).
extern const std::array<Scena, 46> katalog;

}  // namespace tajemnice::sceny
