// The module's own frame as a host drives it: the library loaded by the reference host and
// called through its table slots, the records stocked (a full bag, a party of eight, a guild,
// a full chat log, quests taken) and every window a player can have open together opened by
// its key. Measured in one run against one copy of an 800 x 600 x 2 frame: the module's logic
// (its window pass and draw list, with the soft back end writing no pixel), the whole frame
// with pixels, and the same screen built by Dear ImGui when it is installed. Also the heap
// allocations per frame once warmed up and the resident memory after init.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "bench/BenchTimings.h"
#include "host/HostPlatform.h"
#include "host/HostSession.h"
#include "platform/Surface.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftPlatform.h"
#include "tolvaren/HostCallbacks.h"

#if defined(TOLVAREN_HAVE_IMGUI)
#include <imgui.h>
#endif

// Every heap allocation of the process, the loaded module's included, passes through here.
namespace {
std::atomic<std::uint64_t> heapAllocations{0};
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}

namespace {

using namespace tolvaren;
using bench::printRatio;
using bench::timed;
namespace soft = tolvaren::platform::soft;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kChatLines = 50;
// The chat panel shows the newest lines of its log; the module writes them into the panel's own
// surface when they change, so they are not among the texts it draws every frame.
constexpr int kChatVisibleLines = 7;

// Resident memory in kB, from the kernel's account of this process.
long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// Host callbacks that only count: the reference host's recorder keeps every call, and its
// allocations are the host's, not the module's.
std::uint64_t hostCalls = 0;
#define TOLVAREN_BENCH_QUIET_(slot, name, Ret, params, args) \
    Ret quiet_##name params {                                \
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
        fillChatLog();
        session.mouseMove(790, 590);
        frames(30);
        openWindows();
        frames(90);  // every slide done
        return true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void frame() {
        host::HostPlatform::advanceClock(host::HostSession::kFrameMs);
        session.module().updateFrame();
        present();
    }
    // The host shows the finished frame: it reads the back buffer, so the frame's drawing is
    // all on it before the next one starts.
    void present() {
        platform::Surface* back = session.host().backBuffer();
        platform::LockedRect locked;
        if (back != nullptr && back->lock(nullptr, &locked, platform::kLockWait | platform::kLockReadOnly) == platform::kOk) {
            benchmark::DoNotOptimize(locked.bits);
            back->unlock();
        }
    }
    FrameCounts count(int n) {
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

    host::HostSession session;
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
    void fillChatLog() {
        for (int i = 0; i < kChatLines; ++i) {
            host::CallArgument text;
            text.kind = host::CallArgument::kText;
            text.text = "Arden: line " + std::to_string(i) + " of the evening's talk at the gate";
            host::CallArgument colour;
            colour.number = 0x00FFFFFF;
            session.call("showColouredText", {text, colour});
        }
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

Player* player = nullptr;
FrameCounts moduleCounts;
double allocationsPerFrame = -1;

void BM_FrameCopy(benchmark::State& state) {
    std::vector<std::uint16_t> from(static_cast<std::size_t>(kWidth) * kHeight, 0x1234), to(from.size());
    timed(state, "copy", [&] {
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}

void BM_ModuleLogic(benchmark::State& state) {
    soft::setPixelsDrawn(false);
    timed(state, "logic", [] { player->frame(); });
    soft::setPixelsDrawn(true);
}

void BM_ModuleFrame(benchmark::State& state) {
    timed(state, "frame", [] { player->frame(); });
}

#if defined(TOLVAREN_HAVE_IMGUI)
// The same screen in Dear ImGui: as many windows, with as many buttons (the module's cell and
// button sprites beyond one skin per window and the chat panel) and text rows as the module
// drew, spread over the windows, and a chat panel showing the lines the module's shows; built
// to its draw lists, its pixels left to a GPU.
struct ImGuiScreen {
    ImGuiScreen() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(kWidth, kHeight);
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~ImGuiScreen() { ImGui::DestroyContext(); }
    void build(int windows, int buttons, int texts) {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        char label[32];
        for (int w = 0; w < windows; ++w) {
            // Every button and text of the module's screen, the remainder to the first windows.
            const int perWindowButtons = buttons / windows + (w < buttons % windows ? 1 : 0);
            const int perWindowTexts = texts / windows + (w < texts % windows ? 1 : 0);
            std::snprintf(label, sizeof label, "Window %d", w);
            ImGui::SetNextWindowPos(ImVec2(static_cast<float>((w % 4) * 180), static_cast<float>((w / 4) * 90)),
                                    ImGuiCond_Always);
            ImGui::SetNextWindowSize(ImVec2(250, 380), ImGuiCond_Always);
            ImGui::Begin(label);
            for (int b = 0; b < perWindowButtons; ++b) {
                std::snprintf(label, sizeof label, "Slot %d", b);
                ImGui::Button(label);
                if (b % 5 != 4) ImGui::SameLine();
            }
            for (int t = 0; t < perWindowTexts; ++t) ImGui::Text("Strength %d", 100 + t);
            ImGui::End();
        }
        ImGui::SetNextWindowPos(ImVec2(4, 214), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(480, 262), ImGuiCond_Always);
        ImGui::Begin("Chat");
        for (int i = kChatLines - kChatVisibleLines; i < kChatLines; ++i)
            ImGui::Text("Arden: line %d of the evening's talk at the gate", i);
        ImGui::End();
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }
};

void BM_ImGuiBuild(benchmark::State& state) {
    ImGuiScreen screen;
    const int windows = player->windowsOpened + 3;
    // One skin per window and the chat panel's blit are not buttons.
    const int buttons = std::max(static_cast<int>(std::lround(moduleCounts.blits)) - windows - 1, 0);
    const int texts = static_cast<int>(std::lround(moduleCounts.texts));
    timed(state, "imgui", [&] { screen.build(windows, buttons, texts); });
    state.counters["windows"] = windows;
    state.counters["buttons"] = buttons;
    state.counters["texts"] = texts;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    soft::useBuiltinFont(true);
    static Player p;
    std::string error;
    if (!p.start(&error)) {
        std::fprintf(stderr, "ModuleFrameBench: %s\n", error.c_str());
        return 1;
    }
    player = &p;
    moduleCounts = p.count(10);
    // Allocations per frame once the first frames are past.
    p.frames(60);
    const std::uint64_t before = heapAllocations.load();
    constexpr int kCounted = 200;
    p.frames(kCounted);
    allocationsPerFrame = static_cast<double>(heapAllocations.load() - before) / kCounted;

    benchmark::RegisterBenchmark("BM_FrameCopy", BM_FrameCopy);
    benchmark::RegisterBenchmark("BM_ModuleLogic", BM_ModuleLogic);
    benchmark::RegisterBenchmark("BM_ModuleFrame", BM_ModuleFrame);
#if defined(TOLVAREN_HAVE_IMGUI)
    benchmark::RegisterBenchmark("BM_ImGuiBuild", BM_ImGuiBuild);
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("module frame: %d of %d windows opened by their keys (and the 3 fixed ones); per frame "
                "%.0f blits, %.0f texts (%.0f text writes), %.0f alpha boxes\n",
                p.windowsOpened, p.windowsTried, moduleCounts.blits, moduleCounts.texts, moduleCounts.textOuts,
                moduleCounts.quads);
    printRatio("module logic / frame copy", "logic", "copy", 44, 2);
    printRatio("module whole frame / frame copy", "frame", "copy", 44, 2);
#if defined(TOLVAREN_HAVE_IMGUI)
    printRatio("Dear ImGui build of the screen / frame copy", "imgui", "copy", 44, 2);
    printRatio("module logic / Dear ImGui build", "logic", "imgui", 44, 2);
    printRatio("module whole frame / Dear ImGui build", "frame", "imgui", 44, 2);
#else
    std::printf("Dear ImGui not found (libimgui-dev through pkg-config): its row is skipped\n");
#endif
    std::printf("heap allocations per frame after warm-up: %.2f\n", allocationsPerFrame);
    std::printf("resident memory: %ld kB before loading the module, %ld kB after init (+%ld kB)\n",
                p.residentBeforeLoad, p.residentAfterInit, p.residentAfterInit - p.residentBeforeLoad);
    p.session.shutdown();
    return 0;
}
