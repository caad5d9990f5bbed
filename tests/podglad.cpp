// Loaded into the built game (LD_PRELOAD) by the process tests, to see from
// outside what the game's own calls do. With TAJEMNICE_PODGLAD_ZAPISOW set
// to a path, every write to standard output is noted there as its offset in
// the file and its length, before it is made. With TAJEMNICE_PODGLAD_ABORTU
// set, the abort notes there whether the process may still leave a core (its
// dumpable state and its core size limit), then goes on as the abort does.
// With TAJEMNICE_PODGLAD_ALARM_PO set to a number of bytes, the first write
// to standard output after that many is taken only in half, as a socket may
// take it, and an alarm is sent to the game while it waits for the rest;
// with TAJEMNICE_PODGLAD_ALARM_CALY set too, it is taken whole, the alarm
// coming as it ends.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

int dziennik(const char* zmienna) {
    const char* sciezka = std::getenv(zmienna);
    return sciezka == nullptr ? -1 : open(sciezka, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}

void zapisz(int fd, const char* bajty, std::size_t n) {
    for (std::size_t k = 0; k < n;) {
        const long w = syscall(SYS_write, fd, bajty + k, n - k);
        if (w <= 0) return;
        k += static_cast<std::size_t>(w);
    }
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bajty, std::size_t n) {
    static const int zapisy = dziennik("TAJEMNICE_PODGLAD_ZAPISOW");
    static const char* alarm_po = std::getenv("TAJEMNICE_PODGLAD_ALARM_PO");
    static unsigned long long zapisane = 0;
    static const bool caly = std::getenv("TAJEMNICE_PODGLAD_ALARM_CALY") != nullptr;
    if (fd == STDOUT_FILENO && alarm_po != nullptr && zapisane >= std::strtoull(alarm_po, nullptr, 10) && n > 1) {
        alarm_po = nullptr;
        const long w = syscall(SYS_write, fd, bajty, caly ? n : n / 2);
        syscall(SYS_kill, getpid(), SIGALRM);
        return w;
    }
    if (fd == STDOUT_FILENO) zapisane += n;
    if (fd == STDOUT_FILENO && zapisy >= 0) {
        // A file opened to append is written at its end, wherever its offset is.
        struct stat st {};
        const int flagi = fcntl(fd, F_GETFL);
        const long long gdzie = flagi >= 0 && (flagi & O_APPEND) != 0 ? (fstat(fd, &st) == 0 ? st.st_size : -1)
                                                                      : lseek(fd, 0, SEEK_CUR);
        char wiersz[64];
        const int k = std::snprintf(wiersz, sizeof wiersz, "%lld %zu\n", gdzie, n);
        zapisz(zapisy, wiersz, static_cast<std::size_t>(k));
    }
    return syscall(SYS_write, fd, bajty, n);
}

// glibc declares it noreturn already.
extern "C" void abort() noexcept {
    const int fd = dziennik("TAJEMNICE_PODGLAD_ABORTU");
    if (fd >= 0) {
        rlimit zrzut{};
        getrlimit(RLIMIT_CORE, &zrzut);
        char wiersz[64];
        const int k = std::snprintf(wiersz, sizeof wiersz, "dumpable %d core %llu\n", prctl(PR_GET_DUMPABLE),
                                    static_cast<unsigned long long>(zrzut.rlim_cur));
        zapisz(fd, wiersz, static_cast<std::size_t>(k));
        close(fd);
    }
    using Abort = void (*)();
    reinterpret_cast<Abort>(dlsym(RTLD_NEXT, "abort"))();
    _exit(134);
}
