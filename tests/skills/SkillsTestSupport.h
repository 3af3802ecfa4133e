// The module on the reference host for the skill and mastery windows: every host callback
// recorded, the player's records bound through the game state block, mouse messages and frames
// as the host sends them, and the draw list of a frame read back before it is drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "platform/soft/SoftPlatform.h"
#include "shell/ChatLog.h"
#include "shell/HostCalls.h"
#include "shell/MainInterface.h"
#include "toolkit/Button.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

namespace soft = platform::soft;

class SkillsModuleTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;

    // The records as the host holds them before the module's first frame.
    virtual void prepareRecords() {}

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        inputState().reset();
        recorder.activate();
#define SKILLS_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(SKILLS_TEST_REGISTER_)
#undef SKILLS_TEST_REGISTER_
        records.setSelectedCharacter(0);
        records.character(0).setLevel(1);
        prepareRecords();
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        frames(2);
        startupCalls = recorder.calls();
        recorder.clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::setFakeClock(false);
    }

    host::CharacterFields character() { return records.character(0); }
    host::ExtendedFields extended() { return records.extended(0); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            soft::advanceTicks(16);
            mi.updateFrame();
        }
    }
    void message(std::uint32_t number, std::uintptr_t buttons, int x, int y) {
        WindowMessage m;
        m.window = host.mainWindow();
        m.message = number;
        m.wParam = buttons;
        m.lParam = static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                              (static_cast<std::uint32_t>(x) & 0xFFFFu));
        host.setMessage(m);
        mi.onMouseMessage();
    }
    void moveTo(int x, int y) {
        message(kMouseMove, 0, x, y);
        frames(1);
    }
    void click(int x, int y) {
        message(kMouseMove, 0, x, y);
        frames(1);
        message(kLeftDown, 1, x, y);
        frames(1);
        message(kLeftUp, 0, x, y);
        frames(1);
    }
    // The middle of a button as it was last placed.
    static std::pair<int, int> middle(const Button& b) { return {b.x + b.width / 2, b.y + b.height / 2}; }
    void clickButton(const Button& b) {
        const auto [x, y] = middle(b);
        click(x, y);
    }
    void hover(const Button& b) {
        const auto [x, y] = middle(b);
        moveTo(x, y);
    }
    // Opens a window by id and waits for its slide; it holds the front afterwards.
    void openWindow(std::uint32_t id) {
        WindowBase* w = mi.windowManager()->findWindow(id);
        ASSERT_NE(w, nullptr);
        mi.windowManager()->clearFrontRequests();
        w->setShown(WindowBase::kOpen, 0);
        frames(25);
        ASSERT_EQ(w->visible(), 1);
        w->setFrontRequest(1);
        frames(1);
    }

    // One window pass whose draw list is handed back before it is drawn.
    std::vector<DrawEntry> pass() {
        soft::advanceTicks(16);
        Renderer* renderer = mi.renderer();
        mi.windowManager()->updateWindows(renderer);
        std::vector<DrawEntry> out;
        for (int i = 0; i < renderer->entryCount(); ++i) out.push_back(*renderer->entry(i));
        inputState().endFrame();
        renderer->flushDrawList(host.displayDevice());
        return out;
    }
    static const DrawEntry* findText(const std::vector<DrawEntry>& list, std::string_view text) {
        for (const DrawEntry& e : list) {
            if (e.text == text) return &e;
        }
        return nullptr;
    }
    std::vector<const DrawEntry*> spritesOf(const std::vector<DrawEntry>& list, int slot) {
        const DisplaySurface* surface = mi.renderer()->imageSlot(slot);
        std::vector<const DrawEntry*> out;
        for (const DrawEntry& e : list) {
            if (e.surface == surface) out.push_back(&e);
        }
        return out;
    }

    std::vector<std::string> callsOf(std::string_view name) const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.callsOf(name)) out.push_back(host::CallRecorder::formatCall(c));
        return out;
    }
    int clickSounds() const {
        int n = 0;
        for (const host::RecordedCall& c : recorder.callsOf("hostPlaySound")) {
            if (c.args.size() == 2 && c.args[0].value == 2 && c.args[1].value == 9) ++n;
        }
        return n;
    }

    MessageBoxWindow* messageBox() {
        return static_cast<MessageBoxWindow*>(mi.windowManager()->findWindow(MessageBoxWindow::kWindowId));
    }
    // Yes (the first button) of the open question, after the box has laid itself out.
    void answerQuestion(bool yes) {
        MessageBoxWindow* box = messageBox();
        ASSERT_NE(box, nullptr);
        frames(25);
        ASSERT_EQ(box->visible(), 1);
        clickButton(yes ? box->firstButton() : box->secondButton());
        frames(25);
    }
    std::size_t centreNoticeCount() const { return chatLogInstance()->centreNotices().size(); }
    std::string lastCentreNotice() const {
        const ChatLog::Area& area = chatLogInstance()->centreNotices();
        return area.empty() ? std::string() : std::string(area.front().text);
    }
    platform::ColorRef lastCentreColour() const {
        const ChatLog::Area& area = chatLogInstance()->centreNotices();
        return area.empty() ? 0xDEADu : area.front().colour;
    }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    // What the host received during the first frames.
    std::vector<host::RecordedCall> startupCalls;
};

}  // namespace tolvaren::test
