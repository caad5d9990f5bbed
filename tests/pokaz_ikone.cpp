// For the tests: prints what Windows loads from the program named on the
// command line. With a size, the game's icon at that size: one line a row,
// each pixel its red, green and blue in hex, or '.' where it is clear. With
// "manifest", the application manifest, as it is stored.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int pokaz_manifest(HMODULE program) {
    const HRSRC zasob = FindResourceA(program, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    if (zasob == nullptr) return 6;
    const HGLOBAL dane = LoadResource(program, zasob);
    const DWORD rozmiar = SizeofResource(program, zasob);
    if (dane == nullptr || rozmiar == 0) return 7;
    std::fwrite(LockResource(dane), 1, rozmiar, stdout);
    return 0;
}

int pokaz_ikone(HMODULE program, int bok) {
    const auto icon = static_cast<HICON>(LoadImageA(program, MAKEINTRESOURCEA(1), IMAGE_ICON, bok, bok, 0));
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return 4;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bok;
    format.bmiHeader.biHeight = -bok;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned> pixels(static_cast<std::size_t>(bok) * bok);
    const HDC dc = CreateCompatibleDC(nullptr);
    if (GetDIBits(dc, info.hbmColor, 0, bok, pixels.data(), &format, DIB_RGB_COLORS) != bok) return 5;
    for (int y = 0; y < bok; ++y) {
        for (int x = 0; x < bok; ++x) {
            const unsigned p = pixels[static_cast<std::size_t>(bok) * y + x];
            if ((p >> 24) == 0)
                std::printf(x ? " ." : ".");
            else
                std::printf(x ? " %06X" : "%06X", p & 0xFFFFFF);
        }
        std::printf("\n");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const HMODULE program = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (program == nullptr) return 3;
    if (std::strcmp(argv[2], "manifest") == 0) return pokaz_manifest(program);
    return pokaz_ikone(program, std::atoi(argv[2]));
}
