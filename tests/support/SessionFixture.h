// The module loaded as a library into the reference host, as a host loads it: host operations
// called by name, mouse and keys through the session, the recorded calls and the back buffer
// read. Each folder's *HostTest fixture derives from it and keeps only what is its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/HostSession.h"
#include "platform/Surface.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftTyping.h"
#include "support/CallArguments.h"
#include "support/SurfacePixels.h"

namespace tolvaren::test {

using SessionPoint = std::pair<int, int>;

class SessionFixture : public ::testing::Test {
protected:
    // Frames after each press and release of a click or drag.
    virtual int framesAfterRelease() const { return 2; }
    // Called before the module is loaded: what the host's process sets up first.
    virtual void beforeLoad() {}

    void SetUp() override {
        beforeLoad();
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
        ASSERT_EQ(session.start(), 0);
    }
    void TearDown() override {
        session.keys().releaseAll();
        EXPECT_EQ(session.shutdown(), 0);
    }

    host::CharacterFields player() { return session.records().character(0); }
    host::ExtendedFields extended() { return session.records().extended(0); }
    // A host operation by name; it must be found and called.
    void callOperation(const char* operation, const std::vector<host::CallArgument>& args) {
        const host::CallOutcome out = session.call(operation, args);
        ASSERT_TRUE(out.ok) << operation << ": " << out.error;
    }
    // A host operation with number arguments; the outcome for what it returned.
    host::CallOutcome callNumbers(const std::string& operation, const std::vector<std::int64_t>& numbers) {
        std::vector<host::CallArgument> args;
        for (std::int64_t n : numbers) args.push_back(number(n));
        host::CallOutcome out = session.call(operation, args);
        EXPECT_TRUE(out.ok) << operation << ": " << out.error;
        return out;
    }
    void loadItems() { callOperation("loadPlayerItems", {number(0)}); }

    // The back buffer's RGB565 pixel; 0xDEAD when it cannot be locked.
    std::uint16_t pixel(int x, int y) { return surfacePixel(session.host().backBuffer(), x, y); }
    // Pixels in [left, right) x [top, bottom) whose value pred accepts; -1 when not locked.
    template <class Pred>
    int countPixels(int left, int top, int right, int bottom, Pred pred) {
        return countSurfacePixelsIf(session.host().backBuffer(), left, top, right, bottom, pred);
    }
    std::uint16_t pixel(SessionPoint p) { return pixel(p.first, p.second); }
    // Pixels of this colour in [x0, x1) x [y0, y1).
    int count(int x0, int y0, int x1, int y1, std::uint16_t colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pixel(x, y) == colour ? 1 : 0;
        return n;
    }

    void moveTo(SessionPoint p) {
        session.mouseMove(p.first, p.second);
        session.frames(1);
    }
    void click(SessionPoint p, bool right = false) {
        moveTo(p);
        session.mousePress(right, p.first, p.second);
        session.frames(1);
        session.mouseRelease(right, p.first, p.second);
        session.frames(framesAfterRelease());
    }
    void click(int x, int y, bool right = false) { click(SessionPoint{x, y}, right); }
    void rightClick(SessionPoint p) { click(p, true); }
    // Pressed, moved halfway and to the end, released there.
    void drag(SessionPoint from, SessionPoint to) {
        moveTo(from);
        session.mousePress(false, from.first, from.second);
        session.frames(1);
        moveTo({(from.first + to.first) / 2, (from.second + to.second) / 2});
        moveTo(to);
        session.mouseRelease(false, to.first, to.second);
        session.frames(framesAfterRelease());
    }
    // A key down for a frame, then up.
    void tap(int virtualKey) {
        session.key(virtualKey, true);
        session.frames(1);
        session.key(virtualKey, false);
    }
    // Ctrl held, the letter pressed for one frame, both released.
    void ctrl(char letter) {
        session.key(platform::kVkControl, true);
        session.frames(1);
        session.key(platform::vkLetter(letter), true);
        session.frames(1);
        session.key(platform::vkLetter(letter), false);
        session.key(platform::kVkControl, false);
        session.frames(1);
    }
    // Each character to the focused field as the host's keyboard delivers it, a frame apiece.
    void typeChars(const char* text) {
        for (const char* p = text; *p != '\0'; ++p) {
            platform::soft::typeChar(platform::getFocus(), static_cast<std::uint8_t>(*p));
            session.frames(1);
        }
    }

    // The chat line's control: the single-line field limited to 60 characters, made first.
    platform::WindowHandle chatLineField() {
        for (platform::WindowHandle h : platform::soft::childWindows(session.host().mainWindow())) {
            const auto style =
                static_cast<std::uint32_t>(platform::getWindowLongPtr(h, platform::kGwlStyle));
            if ((style & platform::kWsHScroll) != 0 &&
                platform::sendMessage(h, platform::kEmGetLimitText, 0, 0) == 60)
                return h;
        }
        return nullptr;
    }

    std::vector<std::string> callsOf(std::initializer_list<const char*> names) {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : session.recorder().calls()) {
            for (const char* name : names) {
                if (c.name == name) out.push_back(host::CallRecorder::formatCall(c));
            }
        }
        return out;
    }

    std::vector<std::string> callsOf(const char* name) { return callsOf({name}); }
    // The calls of one callback, only those with this first argument when it is not -1.
    std::vector<std::string> callsNamed(const char* name, std::int64_t firstArg = -1) {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : session.recorder().calls()) {
            if (c.name != name) continue;
            if (firstArg >= 0 && (c.args.empty() || c.args[0].value != firstArg)) continue;
            out.push_back(host::CallRecorder::formatCall(c));
        }
        return out;
    }
    // The button click sound (effect 9 of set 2).
    std::size_t clickSounds() {
        std::size_t n = 0;
        for (const host::RecordedCall& c : session.recorder().callsOf("hostPlaySound")) {
            n += c.args.size() == 2 && c.args[0].value == 2 && c.args[1].value == 9 ? 1 : 0;
        }
        return n;
    }

    host::HostSession session;
};

}  // namespace tolvaren::test
