// Benchmarks of the built game, run by hand (`cmake --build build --target
// benchmark`), never as a test:
//
// - the answer reader on 1 GiB inputs of every shape a read can take (one
//   answer line, empty lines ending in LF or in CR LF, blanks and tabs, a run
//   of digits, a repeat count before a long value, a quoted value of doubled
//   quotes, a quoted value over many lines, a CR LF line holding blanks before
//   its answer), read from a file in the page cache, against `wc -l` on the
//   same file, with the game's peak memory for each against a 1 KiB answer;
// - answer lines ending in LF and in CR LF, each answered with a scene;
// - a whole scripted game (the shortest way to the good ending) against `cat`
//   writing the same transcript to the same place;
// - a termination request to a game whose pipe a slow reader drains (4 KiB
//   every 100 to 300 ms): the time from the signal to the end, and the bytes
//   the game still held when it came, which reach the reader after it; each
//   transcript checked to end on a whole record (`wydajnosc sygnal` measures
//   this alone).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/ioctl.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Pomiar {
    double sekundy;
    long szczyt_kib;  // peak resident memory of the child
};

// Starts the command with standard input and output redirected.
pid_t uruchom(const std::vector<std::string>& polecenie, const std::string& wejscie,
              const std::string& wyjscie) {
    const pid_t pid = fork();
    if (pid == 0) {
        rlimit bez_zrzutu{0, 0};
        setrlimit(RLIMIT_CORE, &bez_zrzutu);
        const int we = open(wejscie.c_str(), O_RDONLY);
        const int wy = open(wyjscie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nic = open("/dev/null", O_WRONLY);
        dup2(we, 0);
        dup2(wy, 1);
        dup2(nic, 2);
        std::vector<char*> argv;
        for (const std::string& s : polecenie) argv.push_back(const_cast<char*>(s.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The peak resident memory of the running command, read from the system while
// it runs (the peak that the kernel reports at its end also counts the memory
// of this benchmark, which the child shares until its exec).
long szczyt_pamieci(const std::vector<std::string>& polecenie, const std::string& wejscie,
                    const std::string& wyjscie) {
    const pid_t pid = uruchom(polecenie, wejscie, wyjscie);
    long szczyt = 0;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r")) {
            char linia[256];
            while (std::fgets(linia, sizeof linia, f))
                if (std::sscanf(linia, "VmHWM: %ld", &szczyt) == 1) break;
            std::fclose(f);
        }
        usleep(2000);
    }
    return szczyt;
}

// The peak resident memory of the game once it has read `odpowiedz` (no line
// end) from a pipe and waits for the rest of the line.
long szczyt_przy_czekaniu(const std::string& gra, const std::string& odpowiedz) {
    int potok[2];
    if (pipe(potok) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(potok[0], 0);
        close(potok[0]);
        close(potok[1]);
        const int nic = open("/dev/null", O_WRONLY);
        dup2(nic, 1);
        dup2(nic, 2);
        execl(gra.c_str(), gra.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(potok[0]);
    if (write(potok[1], odpowiedz.data(), odpowiedz.size()) < 0) return -1;
    usleep(300'000);
    long szczyt = 0;
    if (std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r")) {
        char linia[256];
        while (std::fgets(linia, sizeof linia, f))
            if (std::sscanf(linia, "VmHWM: %ld", &szczyt) == 1) break;
        std::fclose(f);
    }
    close(potok[1]);
    waitpid(pid, nullptr, 0);
    return szczyt;
}

// The best time of `razy` runs.
double najlepszy_czas(const std::vector<std::string>& polecenie, const std::string& wejscie,
                      const std::string& wyjscie, int razy) {
    double najlepszy = 1e9;
    for (int i = 0; i < razy; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = uruchom(polecenie, wejscie, wyjscie);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::chrono::duration<double> czas = std::chrono::steady_clock::now() - start;
        najlepszy = std::min(najlepszy, czas.count());
    }
    return najlepszy;
}

// The best time of `razy` runs, and the peak memory of one more.
Pomiar zmierz(const std::vector<std::string>& polecenie, const std::string& wejscie,
              const std::string& wyjscie, int razy) {
    return {najlepszy_czas(polecenie, wejscie, wyjscie, razy), szczyt_pamieci(polecenie, wejscie, wyjscie)};
}

// Writes `poczatek`, then `wzor` repeated up to `ile` bytes, then `koniec`.
void zapisz(const std::string& sciezka, const std::string& poczatek, const std::string& wzor,
            std::size_t ile, const std::string& koniec) {
    std::FILE* f = std::fopen(sciezka.c_str(), "wb");
    std::fwrite(poczatek.data(), 1, poczatek.size(), f);
    std::string kawalek;
    while (kawalek.size() < (std::size_t{1} << 20)) kawalek += wzor;
    kawalek.resize((std::size_t{1} << 20) / wzor.size() * wzor.size());
    for (std::size_t n = 0; n < ile; n += kawalek.size())
        std::fwrite(kawalek.data(), 1, std::min(kawalek.size(), ile - n), f);
    std::fwrite(koniec.data(), 1, koniec.size(), f);
    std::fclose(f);
}

// One shape of input: the bytes before, the pattern repeated, the bytes after.
struct Ksztalt {
    const char* nazwa;
    std::string poczatek, wzor, koniec;
};

}  // namespace

// One game ended by a termination request while a slow reader drains its
// pipe.
struct Konczenie {
    double sekundy;        // from the signal to the end of the process
    long zatrzymane;       // bytes the game held at the signal, delivered after it
    bool cale_rekordy;
};

Konczenie zakoncz_przy_wolnym_czytelniku(const std::string& gra, const std::string& odpowiedzi, unsigned ziarno) {
    int potok[2];
    if (pipe(potok) != 0) return {0, 0, false};
    const pid_t pid = fork();
    if (pid == 0) {
        rlimit bez_zrzutu{0, 0};
        setrlimit(RLIMIT_CORE, &bez_zrzutu);
        const int we = open(odpowiedzi.c_str(), O_RDONLY);
        const int nic = open("/dev/null", O_WRONLY);
        dup2(we, 0);
        dup2(potok[1], 1);
        dup2(nic, 2);
        close(potok[0]);
        close(potok[1]);
        execl(gra.c_str(), gra.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(potok[1]);
    std::mt19937 los(ziarno);
    std::uniform_int_distribution<int> przerwa_ms(100, 300);
    using zegar = std::chrono::steady_clock;
    const auto start = zegar::now();
    const auto sygnal_po = std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 900)(los));
    bool wyslany = false;
    zegar::time_point wyslany_o{};
    long przed = 0;  // read before the signal, and in the pipe at it
    long razem = 0;
    char ostatni = 0;
    char buf[4096];
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(przerwa_ms(los)));
        if (!wyslany && zegar::now() - start >= sygnal_po) {
            int w_potoku = 0;
            ioctl(potok[0], FIONREAD, &w_potoku);
            przed = razem + w_potoku;
            wyslany_o = zegar::now();
            kill(pid, SIGTERM);
            wyslany = true;
        }
        const ssize_t n = read(potok[0], buf, sizeof buf);
        if (n <= 0) break;
        razem += n;
        ostatni = buf[n - 1];
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double sekundy = std::chrono::duration<double>(zegar::now() - wyslany_o).count();
    close(potok[0]);
    return {sekundy, razem - przed, ostatni == '\n'};
}

// The ending under a slow reader, from a file of answers that loops at the
// apples.
void zmierz_konczenie(const std::string& gra, const std::string& katalog);

int main(int argc, char** argv) {
    const std::string gra = TAJEMNICE_EXE;
    const std::string katalog = "/tmp/tajemnice-benchmark";
    if (std::system(("mkdir -p " + katalog).c_str()) != 0) {
        std::fprintf(stderr, "cannot make %s\n", katalog.c_str());
        return 1;
    }
    const std::size_t gib = std::size_t{1} << 30;
    const std::string plik = katalog + "/ksztalt-1GiB";
    if (argc > 1 && std::string(argv[1]) == "sygnal") {
        zmierz_konczenie(gra, katalog);
        return 0;
    }

    const std::string wiersz_odpowiedzi(62, 'x');
    const std::vector<Ksztalt> ksztalty = {
        {"one answer line", "", "a", "\n"},
        {"LF empty lines", "", "\n", "b\n"},
        {"CR LF empty lines", "", "\r\n", "b\r\n"},
        {"blanks and tabs", "", " \t", "b\n"},
        {"a run of digits", "", "7", "\n"},
        {"repeat count, long value", "3*", "a", "\n"},
        {"quoted, doubled quotes", "'", "''", "'\n"},
        {"quoted, many lines", "'", wiersz_odpowiedzi + "\n", "'\n"},
        {"quoted, many CR LF lines", "'", wiersz_odpowiedzi + "\r\n", "'\r\n"},
        {"CR LF blank lines, blanks", "", "  \t \r\n", "b\r\n"},
    };

    std::printf("The answer reader, best of 3 runs, 1 GiB from a file:\n");
    std::printf("%-28s %10s %10s %8s %12s\n", "input", "game s", "wc -l s", "ratio", "peak KiB");
    const long szczyt_maly = szczyt_przy_czekaniu(gra, std::string(1024, 'a'));
    long najwiekszy_przyrost = 0;
    bool cel = true;
    for (const Ksztalt& k : ksztalty) {
        zapisz(plik, k.poczatek, k.wzor, gib, k.koniec);
        const Pomiar g = zmierz({gra}, plik, "/dev/null", 3);
        const Pomiar w = zmierz({"wc", "-l", plik}, "/dev/null", "/dev/null", 3);
        const double stosunek = g.sekundy / w.sekundy;
        std::printf("%-28s %10.3f %10.3f %8.2f %12ld\n", k.nazwa, g.sekundy, w.sekundy, stosunek,
                    g.szczyt_kib);
        najwiekszy_przyrost = std::max(najwiekszy_przyrost, g.szczyt_kib - szczyt_maly);
        if (stosunek > 1.5) cel = false;
    }
    std::printf("peak memory while a 1 KiB answer is read: %ld KiB; most any shape adds: %ld KiB (target: within 256)\n",
                szczyt_maly, najwiekszy_przyrost);
    std::printf("time target (at most 1.5x wc -l): %s\n", cel ? "met" : "MISSED");

    // Answer lines, one answer each: the loop at the apples with both apples
    // eaten answers every line with a scene, so the game's own output, not
    // the reader, sets the pace; CR LF line ends must cost no more than LF.
    const std::string do_petli = "x\na\na\na\nb\na\na\na\nb\na\nx\na\na\nx\na\na\nb\na\na\na\na\na\nd\n";
    const std::size_t mib_32 = std::size_t{32} << 20;
    std::printf("\nAnswer lines in the loop at the apples, 32 MiB, best of 3, output to /dev/null:\n");
    std::printf("%-28s %10s %10s %12s %12s\n", "input", "game s", "wc -l s", "ns/answer", "peak KiB");
    for (const std::string& koniec_wiersza : {std::string("\n"), std::string("\r\n")}) {
        zapisz(plik, do_petli, "a" + koniec_wiersza, mib_32, "");
        const Pomiar g = zmierz({gra}, plik, "/dev/null", 3);
        const double w = najlepszy_czas({"wc", "-l", plik}, "/dev/null", "/dev/null", 3);
        const double odpowiedzi = double(mib_32) / double(1 + koniec_wiersza.size());
        std::printf("%-28s %10.3f %10.3f %12.0f %12ld\n",
                    koniec_wiersza == "\n" ? "LF answer lines" : "CR LF answer lines", g.sekundy, w,
                    1e9 * g.sekundy / odpowiedzi, g.szczyt_kib);
    }
    unlink(plik.c_str());

    // A whole game from a file of answers, written to a file, against cat
    // writing the transcript the game wrote.
    const std::string odpowiedzi = katalog + "/dobre-zakonczenie";
    const std::string zapis = katalog + "/zapis";
    {
        std::FILE* f = std::fopen(odpowiedzi.c_str(), "wb");
        std::fputs("x\na\na\na\nb\na\na\na\nb\na\nx\na\na\nx\na\nb\na\na\na\nb\na\nz\n", f);
        std::fclose(f);
    }
    najlepszy_czas({gra}, odpowiedzi, zapis, 1);
    const std::string cel_zapisu = katalog + "/wyjscie";
    const int razy = 300;
    double gra_s = 0, cat_s = 0;
    for (int i = 0; i < razy; ++i) {
        gra_s += najlepszy_czas({gra}, odpowiedzi, cel_zapisu, 1);
        cat_s += najlepszy_czas({"cat", zapis}, "/dev/null", cel_zapisu, 1);
    }
    std::printf("\nA whole scripted game (shortest good ending), mean of %d runs:\n", razy);
    std::printf("game %.3f ms, cat of its transcript %.3f ms, ratio %.2f (target: at most 2)\n",
                1e3 * gra_s / razy, 1e3 * cat_s / razy, gra_s / cat_s);
    zmierz_konczenie(gra, katalog);
    return 0;
}

void zmierz_konczenie(const std::string& gra, const std::string& katalog) {
    const std::string plik = katalog + "/petla-jablka";
    // Eight games at a time, each in the loop at the apples, which writes far
    // more than a pipe holds.
    zapisz(plik, "x\na\na\na\nb\na\na\na\nb\na\nx\na\na\nx\na\na\nb\na\na\na\na\na\nd\n", "a\n",
           std::size_t{32} << 20, "");
    const int konczen = 240;
    std::vector<Konczenie> wyniki(konczen);
    for (int od = 0; od < konczen; od += 8) {
        std::vector<std::thread> watki;
        for (int i = od; i < std::min(konczen, od + 8); ++i)
            watki.emplace_back([&, i] { wyniki[i] = zakoncz_przy_wolnym_czytelniku(gra, plik, 1000u + i); });
        for (std::thread& t : watki) t.join();
    }
    unlink(plik.c_str());
    std::vector<double> czasy;
    long najwiecej = 0;
    int cale = 0;
    for (const Konczenie& k : wyniki) {
        czasy.push_back(k.sekundy);
        najwiecej = std::max(najwiecej, k.zatrzymane);
        cale += k.cale_rekordy ? 1 : 0;
    }
    std::sort(czasy.begin(), czasy.end());
    std::printf("\nA termination request, the reader taking 4 KiB every 100 to 300 ms, %d runs:\n", konczen);
    std::printf("signal to exit: median %.0f ms, p99 %.0f ms, worst %.0f ms\n", 1e3 * czasy[czasy.size() / 2],
                1e3 * czasy[czasy.size() * 99 / 100], 1e3 * czasy.back());
    std::printf("bytes held by the game at the signal, delivered after it: at most %ld\n", najwiecej);
    std::printf("transcripts ending on a whole record: %d of %d\n", cale, konczen);
}
