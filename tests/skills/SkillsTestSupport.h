// The module on the reference host for the skill and mastery windows: every host callback
// recorded, the player's records bound through the game state block, mouse messages and frames
// as the host sends them, and the draw list of a frame read back before it is drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "platform/soft/SoftPlatform.h"
#include "chat/ChatLog.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "toolkit/Button.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

class SkillsModuleTest : public ModuleFixture {
protected:
    // The records as the host holds them before the module's first frame.
    virtual void prepareRecords() {}

    void beforeInit() override {
        records.setSelectedCharacter(0);
        records.character(0).setLevel(1);
        prepareRecords();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        frames(2);
        startupCalls = recorder.calls();
        recorder.clear();
    }

    host::CharacterFields character() { return records.character(0); }

    // The middle of a button as it was last placed.
    static std::pair<int, int> middle(const Button& b) { return centreOf(b); }
    void clickButton(const Button& b) { click(b); }
    void hover(const Button& b) { moveTo(centreOf(b)); }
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

    static const DrawEntry* findText(const std::vector<DrawEntry>& list, std::string_view text) {
        for (const DrawEntry& e : list) {
            if (e.text == text) return &e;
        }
        return nullptr;
    }
    // Every entry with the slot's surface.
    std::vector<const DrawEntry*> spritesOf(const std::vector<DrawEntry>& list, int slot) {
        const DisplaySurface* surface = mi.renderer()->imageSlot(slot);
        std::vector<const DrawEntry*> out;
        for (const DrawEntry& e : list) {
            if (e.surface == surface) out.push_back(&e);
        }
        return out;
    }

    MessageBoxWindow* messageBox() {
        return static_cast<MessageBoxWindow*>(mi.windowManager()->findWindow(MessageBoxWindow::kWindowId));
    }
    // Yes (the first button) of the open question, after the box has laid itself out.
    void answerQuestion(bool yes) {
        MessageBoxWindow* question = messageBox();
        ASSERT_NE(question, nullptr);
        frames(25);
        ASSERT_EQ(question->visible(), 1);
        click(yes ? question->firstButton() : question->secondButton());
        frames(25);
    }

    // What the host received during the first frames.
    std::vector<host::RecordedCall> startupCalls;
};

}  // namespace tolvaren::test
