// The process entry: prepare the console, then play one game.
#include "console/delivery.hpp"
#include "story/gra.hpp"

int main(int argc, char** argv) {
    tajemnice::console::start(argc, argv);
    tajemnice::gra();
    return 0;
}
