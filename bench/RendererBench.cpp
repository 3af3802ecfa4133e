// Costs of the renderer against plain memory copies of the same size, measured in one run:
// a full draw list, a typical frame, and loading every skin image.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchTimings.h"
#include "platform/DisplayDevice.h"
#include "platform/Files.h"
#include "platform/Surface.h"
#include "platform/soft/SoftPlatform.h"
#include "toolkit/DisplayOps.h"
#include "toolkit/DisplaySurface.h"
#include "toolkit/ImageBank.h"
#include "toolkit/Renderer.h"

namespace {

using namespace tolvaren;
using bench::printRatio;
using bench::timed;
namespace pf = tolvaren::platform;
namespace soft = tolvaren::platform::soft;

// Holds the soft display and the device view of it that the renderer and surfaces are given. The
// benchmarks declare it before them, so they are destroyed first and destroyDisplay runs last.
struct Display {
    Display() {
        soft::useBuiltinFont(true);
        sd = soft::createDisplay(800, 600);
        device.directDraw = sd.directDraw;
        device.backBuffer = sd.backBuffer;
        device.d3dDevice = sd.d3dDevice;
    }
    ~Display() { soft::destroyDisplay(sd); }
    // The host shows the finished frame: it reads the back buffer, so each frame's drawing is
    // all on it before the next one starts.
    void present() {
        pf::LockedRect locked;
        // A failed lock skips the read and the unlock, and the loop goes on with the next frame.
        if (sd.backBuffer->lock(nullptr, &locked, pf::kLockWait) == pf::kOk) {
            benchmark::DoNotOptimize(locked.bits);
            sd.backBuffer->unlock();
        }
    }
    soft::SoftDisplay sd;
    pf::DisplayDevice device;
};

// Makes s a w x h surface of colour v with a keyed hole in its top left corner, a quarter of each
// side. For 16 x 16 that is 4 x 4, so 16 of 256 pixels. The hole's 0xF81F is the key 0xFF00FF
// packed as 5-6-5; change one and the other must follow.
void filled(const pf::DisplayDevice& device, DisplaySurface& s, int w, int h, std::uint16_t v) {
    DisplayOps::createOffscreenSurface(&device, &s, w, h);
    pf::BltFx fx;
    fx.fillColor = v;
    s.surface()->blt(nullptr, nullptr, nullptr, pf::kBltColorFill | pf::kBltWait, &fx);
    pf::Rect hole{0, 0, w / 4, h / 4};
    fx.fillColor = 0xF81F;
    s.surface()->blt(&hole, nullptr, nullptr, pf::kBltColorFill | pf::kBltWait, &fx);
    DisplayOps::setColorKey(&s, 0xFF00FF);
}

void memcpyPixels(benchmark::State& state, const char* name, std::size_t pixels) {
    // Both buffers are written here, outside the timed body, so first-touch page faults stay out
    // of the copy's time.
    std::vector<std::uint16_t> from(pixels, 0x1234), to(pixels);
    timed(state, name, [&] {
        std::memcpy(to.data(), from.data(), pixels * 2);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
    // Two bytes a pixel: 800 x 600 gives 960000 bytes an iteration. The iteration count is final
    // only after the timed loop.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pixels * 2));
}

// A full list: 4096 keyed 16 x 16 sprites, 512 texts and 512 alpha boxes of 16 x 16.
constexpr int kSprites = 4096, kTexts = 512, kBoxes = 512;
// Sprites and boxes cover 256 pixels each, so (4096 + 512) * 256 = 1179648 pixels. The texts add
// nothing to the reference.
constexpr std::size_t kFullListPixels = static_cast<std::size_t>(kSprites + kBoxes) * 256;

void BM_FullList_Reference(benchmark::State& state) {
    memcpyPixels(state, "full_list_ref", kFullListPixels);
}

void BM_FullList_Flush(benchmark::State& state) {
    Display d;
    Renderer r(nullptr);
    DisplaySurface cell;
    filled(d.device, cell, 16, 16, 0x07E0);
    const pf::Rect box{0, 0, 16, 16};
    timed(state, "full_list", [&] {
        int n = 0;
        for (int i = 0; i < kSprites; ++i, ++n) {
            // Depths run 0 to 66 and start over, so the sprites are not added in depth order.
            r.setDrawDepth(i % 67);
            // The moduli are 800 - 16 and 600 - 16: the largest x is 783, which keeps a 16 pixel
            // sprite inside the screen.
            r.addSprite((i * 37) % 784, (i * 53) % 584, &cell, nullptr);
        }
        for (int i = 0; i < kTexts; ++i) r.addText((i * 41) % 760, (i * 29) % 580, "Level 42", 12, 0xFFFFFF, 0);
        for (int i = 0; i < kBoxes; ++i) r.addBox((i * 17) % 784, (i * 23) % 584, &box, 0x202020, 128);
        r.flushDrawList(&d.device);
        d.present();
    });
}

// A typical frame: four window skins covering the screen, 200 texts (a quarter outlined)
// and 20 boxes.
void BM_Frame_Reference(benchmark::State& state) { memcpyPixels(state, "frame_ref", 800 * 600); }

void BM_Frame_Flush(benchmark::State& state) {
    Display d;
    Renderer r(nullptr);
    DisplaySurface window;
    filled(d.device, window, 400, 300, 0x39E7);
    const pf::Rect box{0, 0, 120, 14};
    timed(state, "frame", [&] {
        // Origins (0, 0), (400, 0), (0, 300) and (400, 300): the skins tile the screen without
        // overlap, matching the reference's 800 * 600 pixels.
        for (int i = 0; i < 4; ++i) r.addSprite((i % 2) * 400, (i / 2) * 300, &window, nullptr);
        // Five columns by 40 rows; the last text, i = 199, lands at (620, 556).
        for (int i = 0; i < 200; ++i) {
            if (i % 4 == 0) r.addOutlinedText(20 + (i % 5) * 150, 10 + (i / 5) * 14, "Quest item 17", 12, 0xFFFFFF, 0, 0);
            else r.addText(20 + (i % 5) * 150, 10 + (i / 5) * 14, "Strength 120", 12, 0xC0C0C0, 0);
        }
        // Boxes are 120 wide but 30 apart, so up to four blend over the same pixel.
        for (int i = 0; i < 20; ++i) r.addBox(30 + i * 30, 500, &box, 0x6B2408, 160);
        r.flushDrawList(&d.device);
        d.present();
    });
}

// Every skin file, read into memory, against loading them all into surfaces.
void BM_Skins_Reference(benchmark::State& state) {
    soft::setGameRoot(TOLVAREN_ASSET_DIR);
    // Kept across iterations, so its capacity is reused once it has held the largest file.
    std::vector<std::uint8_t> buffer;
    timed(state, "skins_ref", [&] {
        std::size_t total = 0;
        for (int i = 0; i < ImageBank::loadOrderCount(); ++i) {
            std::FILE* f = pf::openFile(ImageBank::slotPath(ImageBank::loadOrder()[i]), "rb");
            if (f == nullptr) continue;
            std::fseek(f, 0, SEEK_END);
            const long n = std::ftell(f);
            std::fseek(f, 0, SEEK_SET);
            // A failed ftell gives -1, which becomes an empty read instead of a huge size.
            buffer.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
            total += std::fread(buffer.data(), 1, buffer.size(), f);
            std::fclose(f);
        }
        benchmark::DoNotOptimize(total);
    });
}

void BM_Skins_Load(benchmark::State& state) {
    soft::setGameRoot(TOLVAREN_ASSET_DIR);
    Display d;
    ImageBank bank;
    // Releasing inside the timed body lets each iteration load from an empty bank; the release is
    // therefore part of the measured cost.
    timed(state, "skins", [&] {
        bank.loadImages(&d.device);
        bank.releaseImages();
    });
}

BENCHMARK(BM_FullList_Reference);
BENCHMARK(BM_FullList_Flush);
BENCHMARK(BM_Frame_Reference);
BENCHMARK(BM_Frame_Flush);
BENCHMARK(BM_Skins_Reference)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Skins_Load)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The last two names must match those passed to timed, and the ratios come after the run that
    // measures them. 5120 is 4096 + 512 + 512.
    printRatio("flush 5120 entries / memcpy", "full_list", "full_list_ref", 34, 1);
    printRatio("typical frame / memcpy 800x600", "frame", "frame_ref", 34, 1);
    printRatio("load every skin / read the files", "skins", "skins_ref", 34, 1);
    return 0;
}
