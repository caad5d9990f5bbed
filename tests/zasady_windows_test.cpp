// The Windows console layer's decisions about Ctrl+C, tried here, since Wine
// does not deliver Ctrl+C with Windows' timing.
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "console/windows_rules.hpp"

namespace tajemnice::platform {
namespace {

TEST(ZasadyWindows, OdczytKtoryCtrlCKonczyPustym) {
    // Ctrl+C ends a console read as an empty one, before or after its
    // handler has noted it; an empty read of a file or a pipe is its end.
    struct Przypadek {
        long n;
        bool konsola, sygnal, czekano;
        ReadVerdict werdykt;
    };
    const std::vector<Przypadek> przypadki = {
        {0, true, false, false, ReadVerdict::wait_for_handler},
        {-5, true, false, false, ReadVerdict::wait_for_handler},  // a failed console read
        {0, true, true, false, ReadVerdict::interrupted},
        {0, true, false, true, ReadVerdict::result},             // no Ctrl+C after all: the end (Ctrl+Z)
        {0, true, true, true, ReadVerdict::interrupted},
        {3, true, false, false, ReadVerdict::result},
        {3, true, true, false, ReadVerdict::interrupted},        // an answer, but a signal came
        {0, false, false, false, ReadVerdict::result},           // a file's end: no waiting
        {-5, false, false, false, ReadVerdict::result},
        {0, false, true, false, ReadVerdict::interrupted},
    };
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(judge_read(p.n, p.konsola, p.sygnal, p.czekano), p.werdykt)
            << p.n << " bytes, console " << p.konsola << ", signal " << p.sygnal << ", waited " << p.czekano;
}

TEST(ZasadyWindows, HandlerPoSygnale) {
    // On the main thread the process raised the signal itself: ended there.
    // From Ctrl+C's own thread the main thread ends it, and the interrupt's
    // handler, reset by Windows, is set again.
    struct Przypadek {
        int sygnal;
        bool glowny;
        bool tutaj, znowu;
    };
    const std::vector<Przypadek> przypadki = {
        {SIGINT, false, false, true},  {SIGINT, true, true, false},   {SIGABRT, true, true, false},
        {SIGFPE, true, true, false},   {SIGTERM, true, true, false},  {SIGTERM, false, false, false},
        {SIGABRT, false, false, false},
    };
    for (const Przypadek& p : przypadki) {
        const SignalDuty d = after_signal(p.sygnal, p.glowny);
        EXPECT_EQ(d.end_here, p.tutaj) << "signal " << p.sygnal << (p.glowny ? " on the main thread" : "");
        EXPECT_EQ(d.set_again, p.znowu) << "signal " << p.sygnal << (p.glowny ? " on the main thread" : "");
    }
}

TEST(ZasadyWindows, RaportCzekaNaKonsole) {
    // On a console the report follows what standard output was given, and
    // that wait lasts while the console takes bytes, half a second without.
    EXPECT_TRUE(report_waits_for_output(true));
    EXPECT_FALSE(report_waits_for_output(false));
    struct Przypadek {
        bool na_sygnal, sygnal, postep;
        unsigned long long cisza;
        WaitStep krok;
    };
    const std::vector<Przypadek> przypadki = {
        {false, false, false, 0, WaitStep::keep_waiting},
        {false, false, false, 499, WaitStep::keep_waiting},
        {false, false, false, 500, WaitStep::give_up},
        {false, false, true, 900, WaitStep::renew_patience},
        {false, true, false, 100, WaitStep::keep_waiting},  // an ending waits on, a signal or not
        {true, false, false, 100'000, WaitStep::keep_waiting},
        {true, true, false, 0, WaitStep::stop_for_signal},
        {true, true, true, 0, WaitStep::stop_for_signal},
    };
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(writer_wait_step(p.na_sygnal, p.sygnal, p.postep, p.cisza, 500), p.krok)
            << "for a signal " << p.na_sygnal << ", signal " << p.sygnal << ", taken " << p.postep << ", quiet "
            << p.cisza << " ms";
}

}  // namespace
}  // namespace tajemnice::platform
