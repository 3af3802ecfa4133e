// The per-frame window pass with every window open (67), against queueing the same draw
// entries directly, measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <memory>
#include <vector>

#include "platform/DisplayDevice.h"
#include "platform/Surface.h"
#include "platform/SurfaceDesc.h"
#include "platform/soft/SoftPlatform.h"
#include "toolkit/Button.h"
#include "toolkit/DisplayOps.h"
#include "toolkit/DisplaySurface.h"
#include "toolkit/ImageBank.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowBase.h"
#include "toolkit/WindowManager.h"

namespace {

using namespace tolvaren;
namespace pf = tolvaren::platform;
namespace soft = tolvaren::platform::soft;

// The ratio line in RatioReporter spells out 67 as plain text, so a change here must be made there
// too.
constexpr int kWindowCount = 67;
constexpr int kButtonsPerWindow = 2;

// Both source arguments of the blit are null because a colour fill takes its pixel from fx.
// Callers pass a null r to fill the whole surface and a rectangle to fill part of it.
void fill(pf::Surface* s, const pf::Rect* r, std::uint16_t value) {
    pf::BltFx fx;
    fx.fillColor = value;
    s->blt(r, nullptr, nullptr, pf::kBltColorFill | pf::kBltWait, &fx);
}

// A typical window: its skin, two standard buttons and a look-up of another window.
class BenchWindow final : public WindowBase {
public:
    // The window keeps the skin and the manager by pointer and owns neither, so both must outlive
    // it; Scene therefore declares its window list after them.
    BenchWindow(std::uint32_t id, DisplaySurface* skin, int x, int y, const WindowManager* wm)
        : WindowBase(skin, x, 600, x, y, 0.0f), id_(id), manager_(wm) {}
    std::uint32_t windowId() const override { return id_; }
    // Answers 0 without touching the buttons when the background reports 0, and 1 once both
    // buttons are queued.
    std::int32_t drawFrame(Renderer* renderer) override {
        if (drawBackground(renderer, 1) == 0) return 0;
        for (int i = 0; i < kButtonsPerWindow; ++i) {
            // The rectangles are worked out again on each call from the window's current position,
            // so buttons follow a moved window: button 1 lies at x_ + 70, 30 pixels above the
            // bottom edge. BM_QueueSameEntries repeats these offsets and must stay in step.
            buttons_[i].setRect(x_ + 10 + 60 * i, y_ + height_ - 30, 49, 18);
            drawStandardButton(i, renderer, this, buttons_[i]);
        }
        // Scene numbers its windows from 0xff010000 upwards, so this id belongs to none of them.
        // DoNotOptimize keeps the otherwise unused result from being optimised away.
        benchmark::DoNotOptimize(manager_->findWindow(0xff000000u));
        return 1;
    }

private:
    std::uint32_t id_;
    const WindowManager* manager_;
    Button buttons_[kButtonsPerWindow];
};

struct Scene {
    Scene() {
        // The clock is faked before anything that might read it is created, so that timing logic
        // does not follow real time during a run.
        soft::setFakeClock(true);
        soft::setTickCount(1000);
        display = soft::createDisplay(800, 600);
        device.directDraw = display.directDraw;
        device.backBuffer = display.backBuffer;
        device.d3dDevice = display.d3dDevice;
        renderer = std::make_unique<Renderer>(nullptr);
        DisplaySurface* buttonImage = renderer->imageSlot(101);
        // The sheet has room for 2 columns of 49 and 15 rows of 18 pixels (98 x 270), the cell
        // size used for the buttons. The reference benchmark takes its cells from this same slot
        // 101.
        DisplayOps::createOffscreenSurface(&device, buttonImage, 98, 270);
        fill(buttonImage->surface(), nullptr, 0x4208);
        DisplayOps::setColorKey(buttonImage, ImageBank::kTransparent);

        for (int i = 0; i < kWindowCount; ++i) {
            skins.push_back(std::make_unique<DisplaySurface>());
            DisplaySurface* s = skins.back().get();
            DisplayOps::createOffscreenSurface(&device, s, 240, 180);
            fill(s->surface(), nullptr, static_cast<std::uint16_t>(0x1000 + i));
            // A 40 x 40 patch in the top right corner of the 240 x 180 skin gets a pixel value of
            // its own, 0xF81F, against the body's 0x1000 + i.
            const pf::Rect hole{200, 0, 240, 40};
            fill(s->surface(), &hole, 0xF81F);
            DisplayOps::setColorKey(s, ImageBank::kTransparent);
            // Ten windows to a row, at steps far smaller than the 240 x 180 skin, so neighbours
            // overlap heavily. The last one, i = 66, lands at x = 336, y = 360.
            const int x = (i % 10) * 56;
            const int y = (i / 10) * 60;
            // The shift binds before the or, so i + 1 goes into the high half of the id: i = 0
            // gives 0xff010000 and i = 66 gives 0xff430000. The low half stays zero, as in the
            // interface's own window ids.
            windows.push_back(std::make_unique<BenchWindow>(
                0xff000000u | static_cast<std::uint32_t>(i + 1) << 16, s, x, y, &manager));
            manager.addWindow(windows.back().get());
        }
        manager.setFirstMovable(4);
        for (auto& w : windows) w->setShown(5, 0);
        // One whole pass is run and flushed before timing starts, which keeps first-frame work out
        // of the measured loop. The input state is shared by the whole process, so it is reset for
        // each scene.
        manager.updateWindows(renderer.get());
        renderer->flushDrawList(nullptr);
        inputState().reset();
    }
    // The order matters: windows point at skins, and the skins and the renderer's button image
    // were created through the display, so the display goes after all of them.
    ~Scene() {
        windows.clear();
        skins.clear();
        renderer.reset();
        soft::destroyDisplay(display);
        soft::setFakeClock(false);
    }
    // The mouse sweeps the screen; every eighth frame is a left press over whatever lies there.
    void nextInput() {
        InputState& in = inputState();
        // The previous frame is closed before the new values are written. Since frame is raised
        // first, the sweep starts at (7, 3); frame 8 is the first press, at (56, 24), and x wraps
        // at frame 115, where 805 becomes 5.
        in.endFrame();
        ++frame;
        in.mouseX = static_cast<std::int32_t>((frame * 7) % 800);
        in.mouseY = static_cast<std::int32_t>((frame * 3) % 600);
        in.leftDown = (frame % 8) == 0 ? 1 : 0;
    }

    soft::SoftDisplay display;
    pf::DisplayDevice device;
    std::unique_ptr<Renderer> renderer;
    WindowManager manager;
    std::vector<std::unique_ptr<DisplaySurface>> skins;
    std::vector<std::unique_ptr<BenchWindow>> windows;
    std::uint64_t frame = 0;
};

void BM_WindowPass(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.nextInput();
        scene.manager.updateWindows(scene.renderer.get());
        // The count has to be read before the flush, which empties the list.
        benchmark::DoNotOptimize(scene.renderer->entryCount());
        scene.renderer->flushDrawList(nullptr);  // sorts and empties; draws nothing
    }
    state.counters["windows"] = static_cast<double>(scene.manager.count());
}
BENCHMARK(BM_WindowPass);

// Reference: the same entries (each skin and two button cells) queued straight into the
// renderer, with none of the window logic.
void BM_QueueSameEntries(benchmark::State& state) {
    Scene scene;
    const DisplaySurface* buttonImage = scene.renderer->imageSlot(101);
    const pf::Rect cell{0, 0, 49, 18};
    for (auto _ : state) {
        // The reference moves the input as well, so that this cost is in both measurements and
        // does not distort the ratio.
        scene.nextInput();
        Renderer& r = *scene.renderer;
        // The depth is raised once by the window count and lowered by 1 after each window, so it
        // is back at its starting value when the loop ends and does not drift from frame to frame.
        r.raiseDepth(kWindowCount);
        for (int i = kWindowCount - 1; i >= 0; --i) {
            const WindowBase& w = *scene.manager.windowAt(static_cast<std::uint32_t>(i));
            r.addSprite(w.x(), w.y(), w.background(), nullptr);
            for (int b = 0; b < kButtonsPerWindow; ++b) {
                r.addSprite(w.x() + 10 + 60 * b, w.y() + w.height() - 30, buttonImage, &cell);
            }
            r.lowerDepth(1);
        }
        benchmark::DoNotOptimize(r.entryCount());
        r.flushDrawList(nullptr);
    }
}
BENCHMARK(BM_QueueSameEntries);

// Prints the pass's cost as a multiple of the reference after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Repeated runs come as aggregates: their median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            // The function name carries no aggregate suffix, so a median is stored under the same
            // key as the plain runs and replaces what they left. Runs without iterations have no
            // usable time and are skipped.
            if (run.iterations > 0) times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto pass = times_.find("BM_WindowPass");
        const auto reference = times_.find("BM_QueueSameEntries");
        // A command-line filter can leave out either benchmark, and then no ratio is printed. The
        // check for a positive reference also guards the division: 5000 against 1000 prints 5.0 x.
        if (pass != times_.end() && reference != times_.end() && reference->second > 0) {
            std::printf("ratio window pass (67 windows) / queueing the same entries %8.1f x\n",
                        pass->second / reference->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Initialize takes the flags it knows out of argv, so whatever remains is unknown and ends the
    // program with 1. The library's ready-made main is not used because the reporter must be
    // passed in.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
