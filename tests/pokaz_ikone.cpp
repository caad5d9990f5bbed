// For the tests: prints the game's icon as Windows loads it from the program
// named on the command line, one line a row, each pixel its red, green and
// blue in hex, or '.' where it is clear.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const HMODULE program = LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (program == nullptr) return 3;
    const auto icon = static_cast<HICON>(LoadImageA(program, MAKEINTRESOURCEA(1), IMAGE_ICON, 32, 32, 0));
    ICONINFO info{};
    if (icon == nullptr || !GetIconInfo(icon, &info)) return 4;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = 32;
    format.bmiHeader.biHeight = -32;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    static unsigned pixels[32 * 32];
    const HDC dc = CreateCompatibleDC(nullptr);
    if (GetDIBits(dc, info.hbmColor, 0, 32, pixels, &format, DIB_RGB_COLORS) != 32) return 5;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const unsigned p = pixels[32 * y + x];
            if ((p >> 24) == 0)
                std::printf(x ? " ." : ".");
            else
                std::printf(x ? " %06X" : "%06X", p & 0xFFFFFF);
        }
        std::printf("\n");
    }
    return 0;
}
