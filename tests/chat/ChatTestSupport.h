// Shared fixture of the chat tests: a fake clock, the message library, a soft display and a
// renderer holding the chat panel and the icon skins.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/Clock.h"
#include "platform/Surface.h"
#include "platform/User.h"
#include "platform/soft/SoftPlatform.h"
#include "chat/ChatLog.h"
#include "toolkit/ImageBank.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/ToolkitTestSupport.h"

namespace tolvaren::test {

class ChatFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kStart = 1000000;

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(kStart);
        soft::useBuiltinFont(true);
        inputState().reset();
        setMessageLibrary(pf::loadLibrary("msg.dll"));
        renderer = std::make_unique<Renderer>(nullptr);
        ImageBank& images = renderer->images();
        images.loadImage(&display.device, ImageBank::kChatBackgroundSlot, "rz2\\chat.vz");
        images.loadImage(&display.device, 140, "rz2\\w250.vz");
        images.loadImage(&display.device, 128, "rz2\\w296.vz");
        images.createChatPanel(&display.device);
        log = std::make_unique<ChatLog>();
    }
    void TearDown() override {
        log.reset();
        renderer->images().releaseImages();
        renderer.reset();
        if (pf::ModuleHandle library = messageLibrary()) {
            pf::freeLibrary(library);
            setMessageLibrary(nullptr);
        }
        soft::setFakeClock(false);
    }

    static void advance(std::uint32_t ms) { soft::advanceTicks(ms); }

    // One frame of the chat panel with the given keys, the draw list emptied first.
    void panelFrame(std::uint32_t held1 = 0, std::uint32_t pressed2 = 0) {
        inputState().keysHeld[0] = held1;
        inputState().keysPressed[1] = pressed2;
        renderer->flushDrawList(nullptr);
        log->drawChatPanel(*renderer);
    }

    pf::Surface* panel() { return renderer->imageSlot(ImageBank::kChatPanelSlot)->surface(); }
    std::uint16_t panelPixel(int x, int y) { return TestDisplay::surfacePixel(panel(), x, y); }
    // Pixels of the colour in the panel rectangle [x0, x1) x [y0, y1).
    int countPanelPixels(int x0, int y0, int x1, int y1, std::uint16_t colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += panelPixel(x, y) == colour ? 1 : 0;
        return n;
    }

    TestDisplay display;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ChatLog> log;
};

}  // namespace tolvaren::test
