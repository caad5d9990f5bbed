// Prints the C library's description of the system error code given, as the
// C library this program is built with words it: the tests expect the game,
// built with the same library, to report an input error in those words.
//
//   opis_bledu 5   ->  Input/output error   (glibc)
//                      I/O error            (musl)
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::printf("%s\n", std::strerror(std::atoi(argv[1])));
    return 0;
}
