// Shared fixture of the text field tests: a main window in front, the built-in font, a fake
// clock, a fresh input state and text field families, and readers of the draw list.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Gdi.h"
#include "platform/Keyboard.h"
#include "platform/UserWindows.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftTyping.h"
#include "bridge/ModuleValues.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFieldFamily.h"

namespace tolvaren::test {

namespace pf = tolvaren::platform;
namespace soft = tolvaren::platform::soft;

// Start value of the fake clock, in milliseconds. Tests give times as offsets from it, so offset
// 501 sets the clock to 100501.
constexpr std::uint32_t kFieldStartTick = 100000;

// Brings the process-wide state that the fields read back to a known start. The window has to
// exist already, because it becomes both the foreground window and the module's game window, and
// the rule for Ctrl depends on which window is in front.
inline void resetFieldState(pf::WindowHandle gameWindow) {
    soft::useBuiltinFont(true);
    soft::setFakeClock(true);
    soft::setTickCount(kFieldStartTick);
    soft::releaseAllKeys();
    soft::setForegroundWindow(gameWindow);
    soft::setClipboardText("");
    pf::setFocus(nullptr);
    moduleValues().gameWindow = gameWindow;
    inputState().reset();
    // Families are looked up by id and not owned by a field, so a composition captured in one test
    // would still be there for the next field of that family. The cast needs the ids to run from 0
    // without gaps.
    for (int i = 0; i < TextFieldFamily::kFamilyCount; ++i)
        TextFieldFamily::of(static_cast<TextFieldFamily::Id>(i)).reset();
}

class FieldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        main_ = soft::createTopLevelWindow("main");
        resetFieldState(main_);
        // The same 6 by 12 cell that the tests pass to create, so expected positions are columns
        // times 6.
        pf::FontDescription description;
        description.height = 12;
        description.width = 6;
        font_ = pf::createFont(description);
    }
    // Focus is dropped while the window still exists, and the font is deleted only after the
    // window whose child controls were given it.
    void TearDown() override {
        pf::setFocus(nullptr);
        pf::destroyWindow(main_);
        pf::deleteFont(font_);
        soft::releaseAllKeys();
        soft::setFakeClock(false);
        inputState().reset();
    }

    // Reads the control's own message log, in order of arrival. A character that the family's
    // procedure swallowed is missing here.
    static std::vector<std::uint32_t> charsReachingControl(pf::WindowHandle field) {
        std::vector<std::uint32_t> chars;
        for (const soft::EditMessage& m : soft::controlMessages(field))
            if (m.message == pf::kWmChar) chars.push_back(static_cast<std::uint32_t>(m.wParam));
        return chars;
    }
    static int messagesReachingControl(pf::WindowHandle field, std::uint32_t message) {
        int n = 0;
        for (const soft::EditMessage& m : soft::controlMessages(field)) n += m.message == message ? 1 : 0;
        return n;
    }

    pf::WindowHandle main_ = nullptr;
    pf::Font* font_ = nullptr;
};

// The queued entries that draw text (exactly) or boxes.
inline std::vector<const DrawEntry*> textEntries(const Renderer& r, const std::string& text) {
    std::vector<const DrawEntry*> out;
    for (int i = 0; i < r.entryCount(); ++i) {
        const DrawEntry* e = r.entry(i);
        // A font height other than 0 marks an entry as text, and the whole string has to match.
        if (e->surface == nullptr && e->hostDrawn == 0 && e->fontHeight != 0 && text == e->text)
            out.push_back(e);
    }
    return out;
}

inline std::vector<const DrawEntry*> boxEntries(const Renderer& r) {
    std::vector<const DrawEntry*> out;
    for (int i = 0; i < r.entryCount(); ++i) {
        const DrawEntry* e = r.entry(i);
        if (e->surface == nullptr && e->hostDrawn == 0 && e->chatPanel == 0 && e->fontHeight == 0)
            out.push_back(e);
    }
    return out;
}

}  // namespace tolvaren::test
