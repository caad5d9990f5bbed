// For the tests: prints what Windows loads from the program named on the
// command line. With a size, the game's icon at that size: one line a row,
// each pixel its red, green and blue in hex, '.' where it is clear, or '!'
// where its mask and its alpha do not agree whether it is clear. With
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
    // The mask, one bit a pixel, set where the icon is clear; its rows padded
    // to whole 32-bit units. Systems that draw without the alpha channel go
    // by it, so it must clear exactly the pixels the alpha does.
    struct {
        BITMAPINFOHEADER naglowek;
        RGBQUAD kolory[2];
    } format_maski{};
    format_maski.naglowek = format.bmiHeader;
    format_maski.naglowek.biBitCount = 1;
    const int wiersz_maski = (bok + 31) / 32 * 4;
    std::vector<unsigned char> maska(static_cast<std::size_t>(wiersz_maski) * bok);
    if (GetDIBits(dc, info.hbmMask, 0, bok, maska.data(), reinterpret_cast<BITMAPINFO*>(&format_maski),
                  DIB_RGB_COLORS) != bok)
        return 5;
    for (int y = 0; y < bok; ++y) {
        for (int x = 0; x < bok; ++x) {
            const unsigned p = pixels[static_cast<std::size_t>(bok) * y + x];
            const bool przezroczysty = (p >> 24) == 0;
            const bool w_masce = (maska[static_cast<std::size_t>(wiersz_maski) * y + x / 8] >> (7 - x % 8)) & 1;
            if (przezroczysty != w_masce)
                std::printf(x ? " !" : "!");  // the mask and the alpha disagree
            else if (przezroczysty)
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
