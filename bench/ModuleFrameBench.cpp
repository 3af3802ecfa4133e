// The module's own frame as a host drives it (bench/BenchPlayer.h): every window a player can
// have open together, a full chat log. Measured in one run against one copy of an 800 x 600 x 2
// frame: the module's logic (its window pass, its draw list and the layout of every text, with
// the soft back end writing no pixel), the whole frame with pixels, each on the built-in font
// and on the FreeType face a host draws with, and the same screen built by Dear ImGui on its
// own font and on the same face when it is installed. Also the heap allocations per frame once
// warmed up and the resident memory after init.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchAllocations.h"
#include "bench/BenchPlayer.h"
#include "bench/BenchTimings.h"
#include "bench/ImGuiScreen.h"
#include "platform/soft/SoftPlatform.h"

namespace {

using namespace tolvaren;
using bench::FrameCounts;
using bench::kChatLines;
using bench::kHeight;
using bench::kWidth;
using bench::Player;
using bench::printRatio;
using bench::timed;
namespace soft = tolvaren::platform::soft;

// The chat panel shows the newest lines of its log.
constexpr int kChatVisibleLines = 7;
constexpr const char* kFaceName = "WenQuanYi Zen Hei Mono";

Player* player = nullptr;
FrameCounts moduleCounts;
double allocationsPerFrame = -1;
bool faceInstalled = false;

// Frames on one font: the built-in one, or the FreeType face.
class FontChoice {
public:
    explicit FontChoice(bool face) : before_(soft::builtinFontInUse()) { soft::useBuiltinFont(!face); }
    ~FontChoice() { soft::useBuiltinFont(before_); }
    FontChoice(const FontChoice&) = delete;
    FontChoice& operator=(const FontChoice&) = delete;

private:
    bool before_;
};

void BM_FrameCopy(benchmark::State& state) {
    std::vector<std::uint16_t> from(static_cast<std::size_t>(kWidth) * kHeight, 0x1234), to(from.size());
    timed(state, "copy", [&] {
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}

void moduleRow(benchmark::State& state, const char* name, bool face, bool pixels) {
    const FontChoice font(face);
    soft::setPixelsDrawn(pixels);
    timed(state, name, [] { player->frame(); });
    soft::setPixelsDrawn(true);
}

void BM_ModuleLogic(benchmark::State& state) { moduleRow(state, "logic", false, false); }
void BM_ModuleFrame(benchmark::State& state) { moduleRow(state, "frame", false, true); }
void BM_ModuleLogicFace(benchmark::State& state) { moduleRow(state, "logic_face", true, false); }
void BM_ModuleFrameFace(benchmark::State& state) { moduleRow(state, "frame_face", true, true); }

#if defined(TOLVAREN_HAVE_IMGUI)
// The face file and its index in a collection, found as the soft back end finds it.
std::string faceFile;
int faceIndex = 0;

void imguiRow(benchmark::State& state, const char* name, bool face) {
    bench::ImGuiScreen screen(kWidth, kHeight, face ? faceFile : std::string(), faceIndex, {});
    const int windows = player->windowsOpened + 3;
    // One skin per window and the chat panel's blit are not buttons.
    const int buttons = std::max(static_cast<int>(std::lround(moduleCounts.blits)) - windows - 1, 0);
    const int texts = static_cast<int>(std::lround(moduleCounts.texts));
    std::vector<std::string> chat;
    for (int i = 0; i < kChatLines; ++i) chat.push_back("Arden: line " + std::to_string(i) + " of the evening's talk at the gate");
    const std::vector<bench::ImGuiScreen::Tag> tags;
    timed(state, name, [&] { screen.build(windows, buttons, texts, chat, kChatVisibleLines, tags); });
    state.counters["windows"] = windows;
    state.counters["buttons"] = buttons;
    state.counters["texts"] = texts;
}

void BM_ImGuiBuild(benchmark::State& state) { imguiRow(state, "imgui", false); }
void BM_ImGuiBuildFace(benchmark::State& state) { imguiRow(state, "imgui_face", true); }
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
    p.openEverything();
    player = &p;
    moduleCounts = p.count(10);
    faceInstalled = !soft::fontFileFor(kFaceName).empty();
    if (faceInstalled) {
        // Every glyph of the screen drawn once on the face too.
        const FontChoice face(true);
        p.frames(10);
    }
    // Allocations per frame once the first frames are past.
    p.frames(60);
    const std::uint64_t before = bench::heapAllocations().load();
    constexpr int kCounted = 200;
    p.frames(kCounted);
    allocationsPerFrame = static_cast<double>(bench::heapAllocations().load() - before) / kCounted;

    benchmark::RegisterBenchmark("BM_FrameCopy", BM_FrameCopy);
    benchmark::RegisterBenchmark("BM_ModuleLogic", BM_ModuleLogic);
    benchmark::RegisterBenchmark("BM_ModuleFrame", BM_ModuleFrame);
    if (faceInstalled) {
        benchmark::RegisterBenchmark("BM_ModuleLogicFace", BM_ModuleLogicFace);
        benchmark::RegisterBenchmark("BM_ModuleFrameFace", BM_ModuleFrameFace);
    }
#if defined(TOLVAREN_HAVE_IMGUI)
    benchmark::RegisterBenchmark("BM_ImGuiBuild", BM_ImGuiBuild);
    if (faceInstalled) {
        faceFile = soft::fontFileFor(kFaceName);
        faceIndex = soft::fontFaceIndexFor(kFaceName);
        benchmark::RegisterBenchmark("BM_ImGuiBuildFace", BM_ImGuiBuildFace);
    }
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("module frame: %d of %d windows opened by their keys (and the 3 fixed ones); per frame "
                "%.0f blits, %.0f texts (%.0f text writes), %.0f alpha boxes\n",
                p.windowsOpened, p.windowsTried, moduleCounts.blits, moduleCounts.texts, moduleCounts.textOuts,
                moduleCounts.quads);
    if (!faceInstalled) std::printf("the face \"%s\" is not installed: its rows are skipped\n", kFaceName);
    printRatio("module logic / frame copy", "logic", "copy", 48, 2);
    printRatio("module whole frame / frame copy", "frame", "copy", 48, 2);
    printRatio("module logic, FreeType face / frame copy", "logic_face", "copy", 48, 2);
    printRatio("module whole frame, FreeType face / frame copy", "frame_face", "copy", 48, 2);
#if defined(TOLVAREN_HAVE_IMGUI)
    printRatio("Dear ImGui build of the screen / frame copy", "imgui", "copy", 48, 2);
    printRatio("module logic / Dear ImGui build", "logic", "imgui", 48, 2);
    printRatio("module whole frame / Dear ImGui build", "frame", "imgui", 48, 2);
    printRatio("Dear ImGui build, FreeType face / frame copy", "imgui_face", "copy", 48, 2);
    printRatio("module logic / Dear ImGui build, FreeType face", "logic_face", "imgui_face", 48, 2);
    printRatio("module frame / Dear ImGui build, FreeType face", "frame_face", "imgui_face", 48, 2);
#else
    std::printf("Dear ImGui not found (libimgui-dev through pkg-config): its rows are skipped\n");
#endif
    std::printf("heap allocations per frame after warm-up: %.2f\n", allocationsPerFrame);
    std::printf("resident memory: %ld kB before loading the module, %ld kB after init (+%ld kB)\n",
                p.residentBeforeLoad, p.residentAfterInit, p.residentAfterInit - p.residentBeforeLoad);
    p.session.shutdown();
    return 0;
}
