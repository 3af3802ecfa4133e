// Shared fixture of the window tests: a soft display, a fake clock, skins made on the spot,
// a recording sound callback and a window that logs what the manager asks of it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Surface.h"
#include "platform/soft/SoftPlatform.h"
#include "bridge/HostCalls.h"
#include "toolkit/DisplayOps.h"
#include "toolkit/DisplaySurface.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/ToolkitTestSupport.h"
#include "toolkit/WindowBase.h"

namespace tolvaren::test {

// Full red and blue with no green in 5-6-5 pixels. A hole filled with it is see-through only while
// it matches the colour key makeSkin sets.
constexpr std::uint16_t kMagenta = 0xF81F;
constexpr std::uint32_t kStartTick = 100000;

// The sound callback is a plain function pointer and can carry no state, so its log lives here,
// one for the whole program; SetUp clears it between tests.
inline std::vector<std::pair<int, int>>& soundLog() {
    static std::vector<std::pair<int, int>> log;
    return log;
}
inline std::int32_t recordSound(std::int32_t category, std::int32_t sound) {
    soundLog().emplace_back(category, sound);
    return 0;
}

// Only "draw" fills depth, which stays -1 without a renderer, and only "shown" fills state.
struct WindowEvent {
    std::string what;  // "draw", "shown", "closed"
    std::uint32_t id = 0;
    std::int32_t depth = -1;
    std::int32_t state = 0;
};

class TestWindow final : public WindowBase {
public:
    TestWindow(std::uint32_t id, DisplaySurface* skin, std::int32_t hiddenX, std::int32_t hiddenY,
               std::int32_t shownX, std::int32_t shownY, float slideTime,
               std::vector<WindowEvent>* log = nullptr)
        : WindowBase(skin, hiddenX, hiddenY, shownX, shownY, slideTime), id_(id), log_(log) {}

    std::uint32_t windowId() const override { return id_; }
    // Logged before the base class acts, so the entry holds the requested state even if the base
    // then does nothing with it.
    void setShown(std::int32_t state, std::int32_t immediate) override {
        if (log_) log_->push_back({"shown", id_, -1, state});
        WindowBase::setShown(state, immediate);
    }
    // The depth is logged first, then the hook runs, and the background is drawn last, so whatever
    // the hook changes is in place for that same draw.
    std::int32_t drawFrame(Renderer* renderer) override {
        if (log_) log_->push_back({"draw", id_, renderer ? renderer->drawDepth() : -1, 0});
        if (onDraw) onDraw(*this);
        return drawBackground(renderer, 1);
    }
    void onClosed() override {
        ++closedCount;
        if (log_) log_->push_back({"closed", id_, -1, 0});
    }

    int closedCount = 0;
    void (*onDraw)(TestWindow&) = nullptr;

private:
    std::uint32_t id_;
    std::vector<WindowEvent>* log_;
};

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(kStartTick);
        inputState().reset();
        hostCallbacks() = HostCallbacks{};
        hostCallbacks().hostPlaySound = &recordSound;
        soundLog().clear();
    }
    void TearDown() override {
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::setFakeClock(false);
    }

    // A keyed skin of one colour, with a magenta (transparent) hole where given.
    DisplaySurface* makeSkin(int w, int h, std::uint16_t colour, const pf::Rect* hole = nullptr) {
        // Held by pointer, so skins handed out earlier stay valid when the vector grows.
        skins_.push_back(std::make_unique<DisplaySurface>());
        DisplaySurface* s = skins_.back().get();
        makeFilledSurface(display.device, *s, w, h, colour);
        EXPECT_FALSE(s->empty());
        if (hole != nullptr) TestDisplay::fillSurface(s->surface(), hole, kMagenta);
        DisplayOps::setColorKey(s, ImageBank::kTransparent);
        return s;
    }

    // The next frame's mouse; this frame's becomes the previous one.
    static void frame(std::int32_t mx, std::int32_t my, std::int32_t left = 0,
                      std::int32_t right = 0) {
        // endFrame must come before the new values, or they would count as the previous frame's.
        // frame(5, 5, 1) then frame(5, 5) makes a press and a release.
        InputState& in = inputState();
        in.endFrame();
        in.mouseX = mx;
        in.mouseY = my;
        in.leftDown = left;
        in.rightDown = right;
    }
    // Counts from the start, not from the last call: at(100) then at(250) leaves the clock at
    // 100250.
    static void at(std::uint32_t sinceStart) { soft::setTickCount(kStartTick + sinceStart); }

    TestDisplay display;
    Renderer renderer{nullptr};

private:
    // Declared after display, so the skins are destroyed while its device still exists.
    std::vector<std::unique_ptr<DisplaySurface>> skins_;
};

}  // namespace tolvaren::test
