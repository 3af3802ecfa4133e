// What the module benchmarks share: the real module loaded by the reference host and driven
// through its table slots, with the records a busy player has (a full bag, a party of eight, a
// guild, quests taken), a full chat log and every window a player can have open together
// opened by its key; the host's callbacks only count. Also each frame's processor time, and
// the heap allocations of the whole process (the loaded module's included) when the program
// includes BenchAllocations.h.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "host/HostPlatform.h"
#include "host/HostSession.h"
#include "platform/Surface.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftPlatform.h"
#include "tolvaren/HostCallbacks.h"

namespace tolvaren::bench {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kChatLines = 50;
constexpr std::uint16_t kWorld = 0x29EA;  // the reference host's scene colour

// Resident memory in kB, from the kernel's account of this process.
inline long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// This thread's processor time in microseconds: what one frame costs, whatever else the
// machine runs meanwhile.
inline double threadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// The value below which a share q (0..1) of the samples lie.
inline double quantile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(i, samples.size() - 1)];
}

// Host callbacks that only count: the reference host's recorder keeps every call, and its
// allocations are the host's, not the module's.
inline std::uint64_t hostCalls = 0;
#define TOLVAREN_BENCH_QUIET_(slot, name, Ret, params, args) \
    inline Ret quiet_##name params {                         \
        ++hostCalls;                                         \
        return 0;                                            \
    }
TOLVAREN_HOST_CALLBACKS(TOLVAREN_BENCH_QUIET_)
#undef TOLVAREN_BENCH_QUIET_

// What one frame of the module puts on the screen, as the soft back end counted it.
struct FrameCounts {
    double blits = 0;
    double texts = 0;      // texts drawn (an outlined one counts once)
    double textOuts = 0;   // text writes (an outlined one writes nine)
    double quads = 0;
};

class Player {
public:
    // Loads the module and starts it with the stocked records and counting callbacks; no frame
    // has run yet.
    bool start(std::string* error) {
        residentBeforeLoad = residentKb();
        if (!session.load(TOLVAREN_MODULE_PATH, error)) return false;
        stockRecords();
        if (session.start() != 0) {
            *error = "init failed";
            return false;
        }
        residentAfterInit = residentKb();
#define TOLVAREN_BENCH_REGISTER_(slot, name, Ret, params, args) \
    session.module().TOLVAREN_CALLBACK_SETTER(name)(&quiet_##name);
        TOLVAREN_HOST_CALLBACKS(TOLVAREN_BENCH_REGISTER_)
#undef TOLVAREN_BENCH_REGISTER_
        return true;
    }
    // The busy screen: the chat log full, the start-up frames run, every window opened and
    // done sliding.
    void openEverything() {
        fillChatLog(kChatLines, "Arden: line ", " of the evening's talk at the gate");
        session.mouseMove(790, 590);
        frames(30);
        openWindows();
        frames(90);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void frame() {
        host::HostPlatform::advanceClock(host::HostSession::kFrameMs);
        if (beforeFrame) beforeFrame();
        session.module().updateFrame();
        present();
    }
    // The host shows the finished frame: it reads the back buffer, so the frame's drawing is
    // all on it before the next one starts.
    void present() {
        platform::Surface* back = session.host().backBuffer();
        platform::LockedRect locked;
        if (back != nullptr &&
            back->lock(nullptr, &locked, platform::kLockWait | platform::kLockReadOnly) == platform::kOk) {
            benchmark::DoNotOptimize(locked.bits);
            back->unlock();
        }
    }
    // The game's world under the interface, as the reference host draws it (a plain fill).
    void drawWorld() {
        platform::Surface* back = session.host().backBuffer();
        platform::LockedRect locked;
        if (back == nullptr || back->lock(nullptr, &locked, platform::kLockWait) != platform::kOk) return;
        auto* row = static_cast<std::uint8_t*>(locked.bits);
        for (int y = 0; y < kHeight; ++y, row += locked.pitch) {
            auto* px = reinterpret_cast<std::uint16_t*>(row);
            std::fill(px, px + kWidth, kWorld);
        }
        back->unlock();
    }
    // The processor time of one frame, in microseconds.
    double timedFrame() {
        const double start = threadMicros();
        frame();
        return threadMicros() - start;
    }
    FrameCounts count(int n) {
        namespace soft = platform::soft;
        const std::uint64_t b = soft::blitCount(), t = soft::textOutCount(), q = soft::quadCount();
        const std::uint64_t repeats = soft::textRepeatCount();
        frames(n);
        FrameCounts c;
        c.blits = static_cast<double>(soft::blitCount() - b) / n;
        c.textOuts = static_cast<double>(soft::textOutCount() - t) / n;
        c.texts = c.textOuts - static_cast<double>(soft::textRepeatCount() - repeats) / n;
        c.quads = static_cast<double>(soft::quadCount() - q) / n;
        return c;
    }
    // A line in the chat log, as the host sends it.
    void chatLine(const char* text, std::uint32_t colour = 0x00FFFFFF) {
        session.module().showColouredText(text, colour);
    }
    void fillChatLog(int lines, const std::string& before, const std::string& after) {
        for (int i = 0; i < lines; ++i) chatLine((before + std::to_string(i) + after).c_str());
    }
    // The whole back buffer as it stands.
    std::vector<std::uint16_t> screen() {
        std::vector<std::uint16_t> pixels;
        int w = 0, h = 0;
        session.copyBackBuffer(&pixels, &w, &h);
        return pixels;
    }

    host::HostSession session;
    // Called before each frame's updateFrame, after the world is drawn: the host's own texts.
    void (*beforeFrame)() = nullptr;
    long residentBeforeLoad = -1;
    long residentAfterInit = -1;
    int windowsOpened = 0;
    int windowsTried = 0;

private:
    void stockRecords() {
        host::HostRecords& r = session.records();
        host::CharacterFields p = r.character(0);
        r.setSelectedCharacter(0);
        p.setName("Benchmarker");
        p.setLevel(80);
        p.setClassLevel(3);
        p.setMaxHp(3200);
        p.setHp(2900);
        p.setMaxMp(1400);
        p.setMp(1100);
        p.setExperience(123456);
        p.setExperienceNeeded(200000);
        p.setMoney(9876543);
        p.setWorldX(15000);  // zone 1: the area map opens without a map item
        p.setWorldZ(30000);
        p.setGuildRole(2);   // a member, not the leader
        // A full bag: one piece of a different item in every cell.
        for (int k = 15; k <= 64; ++k) p.setItemAt(k, static_cast<std::uint16_t>(200 + 7 * k), 0, 1);
        static const char* const names[8] = {"Benchmarker", "Arden", "Brisk", "Cael", "Dorn", "Esk", "Fenn", "Gale"};
        for (int k = 0; k < 8; ++k)
            r.setPartyMember(k, 1, names[k], static_cast<std::uint16_t>(100 + k), 0, 0);
        r.setGuildName("Lanterns");
        r.setGuildNotice("Muster at the north gate at dusk.");
        r.setGuildMemberCount(40);
        for (int i = 0; i < 40; ++i) r.setGuildMember(i, static_cast<std::uint8_t>(i % 3), "Member" + std::to_string(i));
        r.setGuildFunds(500000);
        host::ExtendedFields e = r.extended(0);
        for (int slot = 0; slot < 10; ++slot) e.setActiveQuest(slot, static_cast<std::uint32_t>(1 + slot));
        e.setSkillPoints(5);
        e.setMainSkillLevel(3);
    }
    void press(int vk, bool withCtrl) {
        if (withCtrl) {
            session.key(platform::kVkControl, true);
            frame();
        }
        session.key(vk, true);
        frame();
        session.key(vk, false);
        if (withCtrl) session.key(platform::kVkControl, false);
        frame();
    }
    // A key that opens a window counts when the frame then draws more than before.
    void open(int vk, bool withCtrl) {
        ++windowsTried;
        const double before = count(2).blits;
        press(vk, withCtrl);
        frames(40);
        if (count(2).blits > before) ++windowsOpened;
    }
    void openWindows() {
        open(platform::kVkTab, false);                  // inventory
        const char keys[] = {'C', 'P', 'A', 'K', 'I', 'H', 'E', 'M', 'Z', 'Q', 'G'};
        for (char k : keys) open(platform::vkLetter(k), true);
    }
};

}  // namespace tolvaren::bench
