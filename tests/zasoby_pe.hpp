// Reading a Windows program's resources as the file formats lay them down,
// without Windows: the resource tree of a PE file, the images of an icon (a
// 32-bit bitmap with its mask, or a PNG, whose zlib stream is inflated here)
// and the nodes of a version resource.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tajemnice::test::pe {

inline unsigned u16le(const std::string& b, std::size_t at) {
    if (at + 2 > b.size()) throw std::runtime_error("read past the end");
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
inline std::uint32_t u32le(const std::string& b, std::size_t at) {
    return u16le(b, at) | static_cast<std::uint32_t>(u16le(b, at + 2)) << 16;
}
inline std::uint32_t u32be(const std::string& b, std::size_t at) {
    if (at + 4 > b.size()) throw std::runtime_error("read past the end");
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// One resource: its data and the language it is filed under.
struct Zasob {
    unsigned jezyk = 0;
    std::string dane;
};

// Every resource with a number for its type and its name, by (type, name):
// the tree under the resource directory (type, name, language), each leaf's
// data found through the section that holds its address.
inline std::map<std::pair<unsigned, unsigned>, Zasob> zasoby(const std::string& exe) {
    const std::uint32_t pe = u32le(exe, 0x3C);
    if (exe.compare(pe, 4, std::string("PE\0\0", 4)) != 0) throw std::runtime_error("no PE signature");
    const unsigned sekcje = u16le(exe, pe + 6);
    const unsigned opcjonalny = u16le(exe, pe + 20);
    const std::size_t naglowek = pe + 24;
    if (u16le(exe, naglowek) != 0x20B) throw std::runtime_error("not a 64-bit program");
    const std::uint32_t katalog = u32le(exe, naglowek + 112 + 2 * 8);  // the third data directory
    struct Sekcja { std::uint32_t adres, rozmiar, w_pliku; };
    std::vector<Sekcja> tabela;
    for (unsigned i = 0; i < sekcje; ++i) {
        const std::size_t s = naglowek + opcjonalny + 40 * i;
        tabela.push_back({u32le(exe, s + 12), std::max(u32le(exe, s + 8), u32le(exe, s + 16)), u32le(exe, s + 20)});
    }
    const auto w_pliku = [&](std::uint32_t adres) -> std::size_t {
        for (const Sekcja& s : tabela)
            if (adres >= s.adres && adres < s.adres + s.rozmiar) return s.w_pliku + (adres - s.adres);
        throw std::runtime_error("an address outside every section");
    };
    const std::size_t korzen = w_pliku(katalog);
    // The entries of one directory: (number, offset from the root, a directory).
    const auto wpisy = [&](std::uint32_t od) {
        std::vector<std::array<std::uint32_t, 3>> w;
        const std::size_t d = korzen + od;
        const unsigned ile = u16le(exe, d + 12) + u16le(exe, d + 14);
        for (unsigned i = 0; i < ile; ++i) {
            const std::uint32_t nazwa = u32le(exe, d + 16 + 8 * i), dalej = u32le(exe, d + 20 + 8 * i);
            w.push_back({nazwa, dalej & 0x7FFFFFFF, dalej >> 31});
        }
        return w;
    };
    std::map<std::pair<unsigned, unsigned>, Zasob> wynik;
    for (const auto& [typ, od_typu, k1] : wpisy(0))
        for (const auto& [nazwa, od_nazwy, k2] : wpisy(od_typu))
            for (const auto& [jezyk, od_danych, k3] : wpisy(od_nazwy)) {
                if (!k1 || !k2 || k3 || (typ | nazwa) >> 31) throw std::runtime_error("a resource tree of another shape");
                const std::size_t wpis = korzen + od_danych;
                const std::size_t dane = w_pliku(u32le(exe, wpis));
                const std::uint32_t rozmiar = u32le(exe, wpis + 4);
                if (dane + rozmiar > exe.size()) throw std::runtime_error("resource data past the end");
                wynik[{typ, nazwa}] = {jezyk, exe.substr(dane, rozmiar)};
            }
    return wynik;
}

// Inflates a zlib stream (RFC 1950 and 1951): stored blocks and blocks with
// the fixed or their own Huffman codes; the Adler-32 at its end checked.
inline std::string inflate_zlib(const std::string& z) {
    if (z.size() < 6) throw std::runtime_error("zlib stream too short");
    const unsigned cmf = static_cast<unsigned char>(z[0]), flg = static_cast<unsigned char>(z[1]);
    if ((cmf & 15) != 8 || (cmf * 256 + flg) % 31 != 0 || (flg & 0x20)) throw std::runtime_error("bad zlib header");
    std::size_t bajt = 2;
    int bit = 0;
    const auto bity = [&](int n) {
        unsigned v = 0;
        for (int i = 0; i < n; ++i) {
            if (bajt >= z.size()) throw std::runtime_error("deflate stream ends early");
            v |= ((static_cast<unsigned char>(z[bajt]) >> bit) & 1u) << i;
            if (++bit == 8) bit = 0, ++bajt;
        }
        return v;
    };
    // A canonical Huffman code from its lengths: the count of each length,
    // the symbols in order of their codes.
    struct Kod { std::array<int, 16> ile{}; std::vector<int> symbole; };
    const auto kod = [](const std::vector<int>& dlugosci) {
        Kod k;
        for (int d : dlugosci) ++k.ile[d];
        k.ile[0] = 0;
        for (int d = 1; d < 16; ++d)
            for (std::size_t s = 0; s < dlugosci.size(); ++s)
                if (dlugosci[s] == d) k.symbole.push_back(static_cast<int>(s));
        return k;
    };
    const auto symbol = [&](const Kod& k) {
        int code = 0, first = 0, index = 0;
        for (int d = 1; d < 16; ++d) {
            code |= static_cast<int>(bity(1));
            if (code - first < k.ile[d]) return k.symbole[index + code - first];
            index += k.ile[d];
            first = (first + k.ile[d]) << 1;
            code <<= 1;
        }
        throw std::runtime_error("no such Huffman code");
    };
    static const int dl_baza[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                                  35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int dl_extra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int od_baza[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769,
                                  1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int od_extra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    std::string out;
    for (bool ostatni = false; !ostatni;) {
        ostatni = bity(1);
        const unsigned typ = bity(2);
        if (typ == 0) {
            if (bit) bit = 0, ++bajt;
            if (bajt + 4 > z.size()) throw std::runtime_error("stored block past the end");
            const unsigned len = u16le(z, bajt), nlen = u16le(z, bajt + 2);
            if ((len ^ 0xFFFF) != nlen || bajt + 4 + len > z.size()) throw std::runtime_error("bad stored block");
            out += z.substr(bajt + 4, len);
            bajt += 4 + len;
            continue;
        }
        if (typ == 3) throw std::runtime_error("block type 3");
        std::vector<int> litery(288), odleglosci(30);
        if (typ == 1) {
            for (int s = 0; s < 288; ++s) litery[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
            for (int& d : odleglosci) d = 5;
        } else {
            const unsigned hlit = bity(5) + 257, hdist = bity(5) + 1, hclen = bity(4) + 4;
            static const int porzadek[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
            std::vector<int> dl(19);
            for (unsigned i = 0; i < hclen; ++i) dl[porzadek[i]] = static_cast<int>(bity(3));
            const Kod kody_dlugosci = kod(dl);
            std::vector<int> wszystkie;
            while (wszystkie.size() < hlit + hdist) {
                const int s = symbol(kody_dlugosci);
                if (s < 16) { wszystkie.push_back(s); continue; }
                int powtorz = 0, wartosc = 0;
                if (s == 16) {
                    if (wszystkie.empty()) throw std::runtime_error("a repeat with nothing before it");
                    wartosc = wszystkie.back(), powtorz = 3 + static_cast<int>(bity(2));
                } else if (s == 17) {
                    powtorz = 3 + static_cast<int>(bity(3));
                } else {
                    powtorz = 11 + static_cast<int>(bity(7));
                }
                wszystkie.insert(wszystkie.end(), powtorz, wartosc);
            }
            if (wszystkie.size() != hlit + hdist) throw std::runtime_error("code lengths overrun");
            litery.assign(wszystkie.begin(), wszystkie.begin() + hlit);
            odleglosci.assign(wszystkie.begin() + hlit, wszystkie.end());
        }
        const Kod kl = kod(litery), kd = kod(odleglosci);
        for (;;) {
            const int s = symbol(kl);
            if (s < 256) { out += static_cast<char>(s); continue; }
            if (s == 256) break;
            if (s > 285) throw std::runtime_error("bad length symbol");
            const int dlugosc = dl_baza[s - 257] + static_cast<int>(bity(dl_extra[s - 257]));
            const int o = symbol(kd);
            if (o > 29) throw std::runtime_error("bad distance symbol");
            const std::size_t odleglosc = od_baza[o] + bity(od_extra[o]);
            if (odleglosc > out.size()) throw std::runtime_error("a copy from before the start");
            for (int i = 0; i < dlugosc; ++i) out += out[out.size() - odleglosc];
        }
    }
    if (bit) bit = 0, ++bajt;
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : out) a = (a + c) % 65521, b = (b + a) % 65521;
    if (bajt + 4 != z.size() || u32be(z, bajt) != (b << 16 | a)) throw std::runtime_error("Adler-32 does not match");
    return out;
}

// An image as the tests print it: one string a row, each pixel its red,
// green and blue in hex ("1A1A1A"), '.' where it is clear, its alpha after
// it where it is neither ("1A1A1A/80"), and '!' where a bitmap's mask and its
// alpha do not agree whether it is clear.
using Obraz = std::vector<std::string>;

inline std::string piksel(unsigned r, unsigned g, unsigned b, unsigned alfa) {
    if (alfa == 0) return ".";
    char s[16];
    std::snprintf(s, sizeof s, alfa == 255 ? "%02X%02X%02X" : "%02X%02X%02X/%02X", r, g, b, alfa);
    return s;
}

// A PNG of 8-bit red, green, blue and alpha (RFC 2083): each chunk's CRC-32
// checked, the image data inflated and each row unfiltered by its filter.
inline Obraz png(const std::string& p, unsigned* bok_out) {
    if (p.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0) throw std::runtime_error("no PNG signature");
    std::array<std::uint32_t, 256> tabela{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
        tabela[n] = c;
    }
    std::string idat, ihdr;
    bool koniec = false;
    for (std::size_t at = 8; at < p.size() && !koniec;) {
        const std::uint32_t n = u32be(p, at);
        if (at + 12 + n > p.size()) throw std::runtime_error("a chunk past the end");
        const std::string typ = p.substr(at + 4, 4), dane = p.substr(at + 8, n);
        std::uint32_t crc = 0xFFFFFFFF;
        for (unsigned char c : typ + dane) crc = tabela[(crc ^ c) & 255] ^ (crc >> 8);
        if ((crc ^ 0xFFFFFFFF) != u32be(p, at + 8 + n)) throw std::runtime_error("bad CRC in chunk " + typ);
        if (at == 8 && typ != "IHDR") throw std::runtime_error("the first chunk is not IHDR");
        if (typ == "IHDR") ihdr = dane;
        if (typ == "IDAT") idat += dane;
        if (typ == "IEND") koniec = true;
        at += 12 + n;
        if (koniec && at != p.size()) throw std::runtime_error("bytes after IEND");
    }
    if (!koniec || ihdr.size() != 13) throw std::runtime_error("no IEND or no IHDR");
    const std::uint32_t w = u32be(ihdr, 0), h = u32be(ihdr, 4);
    if (ihdr.substr(8) != std::string("\x08\x06\x00\x00\x00", 5))
        throw std::runtime_error("not 8-bit RGBA without interlace");
    const std::string surowe = inflate_zlib(idat);
    const std::size_t wiersz = 4 * static_cast<std::size_t>(w);
    if (surowe.size() != h * (wiersz + 1)) throw std::runtime_error("image data of the wrong size");
    std::vector<unsigned char> poprzedni(wiersz), biezacy(wiersz);
    Obraz obraz;
    for (std::uint32_t y = 0; y < h; ++y) {
        const unsigned filtr = static_cast<unsigned char>(surowe[y * (wiersz + 1)]);
        for (std::size_t i = 0; i < wiersz; ++i) {
            const int x = static_cast<unsigned char>(surowe[y * (wiersz + 1) + 1 + i]);
            const int a = i >= 4 ? biezacy[i - 4] : 0, b = poprzedni[i], c = i >= 4 ? poprzedni[i - 4] : 0;
            int dodaj = 0;
            switch (filtr) {
                case 0: break;
                case 1: dodaj = a; break;
                case 2: dodaj = b; break;
                case 3: dodaj = (a + b) / 2; break;
                case 4: {
                    const int pp = a + b - c, pa = std::abs(pp - a), pb = std::abs(pp - b), pc = std::abs(pp - c);
                    dodaj = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                    break;
                }
                default: throw std::runtime_error("bad filter type");
            }
            biezacy[i] = static_cast<unsigned char>(x + dodaj);
        }
        std::string r;
        for (std::size_t i = 0; i < wiersz; i += 4)
            r += (i ? " " : "") + piksel(biezacy[i], biezacy[i + 1], biezacy[i + 2], biezacy[i + 3]);
        obraz.push_back(r);
        poprzedni = biezacy;
    }
    if (w != h) throw std::runtime_error("not square");
    *bok_out = w;
    return obraz;
}

// An icon's bitmap: its header (40 bytes: the width, twice the height for
// the image and its mask, one plane, 32 bits, no compression), its pixels
// bottom row first, blue, green, red and alpha, then its mask, one bit a
// pixel, set where it is clear, each row padded to whole 32-bit units.
inline Obraz bitmapa(const std::string& d, unsigned* bok_out) {
    if (u32le(d, 0) != 40) throw std::runtime_error("not a 40-byte bitmap header");
    const std::uint32_t w = u32le(d, 4), h2 = u32le(d, 8);
    if (h2 != 2 * w || u16le(d, 12) != 1 || u16le(d, 14) != 32 || u32le(d, 16) != 0)
        throw std::runtime_error("not a square 32-bit bitmap with a mask, uncompressed");
    const std::size_t wiersz_maski = (w + 31) / 32 * 4, pikseli = 40 + 4 * std::size_t{w} * w;
    if (d.size() != pikseli + wiersz_maski * w) throw std::runtime_error("a bitmap of the wrong size");
    Obraz obraz(w);
    for (std::uint32_t y = 0; y < w; ++y) {
        const std::uint32_t od_dolu = w - 1 - y;
        std::string r;
        for (std::uint32_t x = 0; x < w; ++x) {
            const std::size_t at = 40 + 4 * (std::size_t{od_dolu} * w + x);
            const auto c = [&](int k) { return static_cast<unsigned char>(d[at + k]); };
            const bool w_masce = (static_cast<unsigned char>(d[pikseli + od_dolu * wiersz_maski + x / 8]) >> (7 - x % 8)) & 1;
            r += x ? " " : "";
            r += w_masce != (c(3) == 0) ? "!" : piksel(c(2), c(1), c(0), c(3));
        }
        obraz[y] = r;
    }
    *bok_out = w;
    return obraz;
}

// The nodes of a version resource: each its length, its value's length, its
// type (1 text, 0 binary), its key in UTF-16, its value and its children,
// all at four-byte boundaries from the start of the resource.
struct Wezel {
    std::u16string klucz;
    std::string wartosc;  // as it is stored: UTF-16 for text
    std::vector<Wezel> dzieci;
};

inline Wezel wezel(const std::string& d, std::size_t at, std::size_t* koniec_out) {
    const auto wyrownaj = [](std::size_t n) { return (n + 3) & ~std::size_t{3}; };
    const std::size_t dlugosc = u16le(d, at), koniec = at + dlugosc;
    if (dlugosc < 6 || koniec > d.size()) throw std::runtime_error("a version node past the end");
    const unsigned dlugosc_wartosci = u16le(d, at + 2), typ = u16le(d, at + 4);
    Wezel w;
    std::size_t p = at + 6;
    for (unsigned c; (c = u16le(d, p)) != 0; p += 2) w.klucz += static_cast<char16_t>(c);
    p = wyrownaj(p + 2);
    const std::size_t bajty_wartosci = typ == 1 ? 2 * std::size_t{dlugosc_wartosci} : dlugosc_wartosci;
    if (p + bajty_wartosci > koniec) throw std::runtime_error("a version value past its node");
    w.wartosc = d.substr(p, bajty_wartosci);
    p = wyrownaj(p + bajty_wartosci);
    while (p < koniec) {
        std::size_t nastepny = 0;
        w.dzieci.push_back(wezel(d, p, &nastepny));
        p = wyrownaj(nastepny);
    }
    *koniec_out = koniec;
    return w;
}

}  // namespace tajemnice::test::pe
