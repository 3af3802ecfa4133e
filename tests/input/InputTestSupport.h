// Shared fixture of the input tests: the soft keyboard, a game window and another one, the
// host records bound as a host binds them, a recorder of the host calls the input makes, and
// test windows under every id the hotkeys and the mouse reach.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/HostRecords.h"
#include "npc/GuideBookWindow.h"
#include "npc/NpcDialogWindow.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"
#include "bridge/HostBindings.h"
#include "shell/Hotkeys.h"
#include "toolkit/KeyPolling.h"
#include "bridge/ModuleValues.h"
#include "bridge/WindowIds.h"
#include "toolkit/WindowManager.h"
#include "windows/WindowTestSupport.h"

namespace tolvaren::test {

// Every host call of the input, one text each: "useQuickSlot 0", "actionMode 1", "sound 2 7".
inline std::vector<std::string>& hostLog() {
    static std::vector<std::string> log;
    return log;
}
inline std::int32_t logUseQuickSlot(std::int32_t slot) {
    hostLog().push_back("useQuickSlot " + std::to_string(slot));
    return 0;
}
inline std::int32_t logActionMode(std::int32_t mode) {
    hostLog().push_back("actionMode " + std::to_string(mode));
    return 0;
}
inline std::int32_t logSound(std::int32_t category, std::int32_t sound) {
    hostLog().push_back("sound " + std::to_string(category) + " " + std::to_string(sound));
    return 0;
}

using Calls = std::vector<std::string>;

// The windows the hotkeys and the mouse act on.
inline constexpr std::uint32_t kHotkeyWindows[] = {
    windowid::kInventoryWindow,  windowid::kExitConfirmDialog, windowid::kPartyWindow,
    windowid::kMasteryWindow,    windowid::kGuideBookWindow,   windowid::kSkillTreeWindow,
    windowid::kRecipeBookWindow, windowid::kCharacterWindow,   windowid::kGuideTopicMenu,
    windowid::kOptionsWindow,    windowid::kAreaMapWindow,     windowid::kGuidePagesWindow,
    windowid::kQuestWindow,      windowid::kGuildLeaderWindow, windowid::kGuildMemberWindow,
    windowid::kNpcDialogWindow,
};

class InputFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        hostCallbacks().hostUseQuickSlot = &logUseQuickSlot;
        hostCallbacks().hostSetActionMode = &logActionMode;
        hostCallbacks().hostPlaySound = &logSound;
        hostLog().clear();
        soft::releaseAllKeys();
        game = soft::createTopLevelWindow("game");
        other = soft::createTopLevelWindow("other");
        moduleValues() = ModuleValues{};
        moduleValues().gameWindow = game;
        soft::setForegroundWindow(game);
        hostBindings().clear();
        hostBindings().bindGameState(records.gameState().data());
    }
    void TearDown() override {
        soft::releaseAllKeys();
        soft::setForegroundWindow(nullptr);
        hostBindings().clear();
        moduleValues() = ModuleValues{};
        soft::destroyWindow(other);
        soft::destroyWindow(game);
        WindowFixture::TearDown();
    }

    host::CharacterFields player() { return records.character(0); }
    host::ExtendedFields extended() { return records.extended(0); }

    // One window (slide time 0, so it opens and closes on the next update) under every id.
    void addWindows() {
        DisplaySurface* skin = makeSkin(40, 40, 0x07E0);
        // The hotkeys ask these two of their own kind: they are the real windows.
        for (std::uint32_t id : kHotkeyWindows) {
            if (id == windowid::kGuideBookWindow) {
                windows_.push_back(std::make_unique<GuideBookWindow>(skin, 0, 600, 100, 100, 0.0f));
            } else if (id == windowid::kNpcDialogWindow) {
                windows_.push_back(std::make_unique<NpcDialogWindow>(skin, 0, 600, 100, 100, 0.0f));
            } else {
                windows_.push_back(std::make_unique<TestWindow>(id, skin, 0, 600, 100, 100, 0.0f));
            }
            manager.addWindow(windows_.back().get());
        }
    }
    WindowBase* window(std::uint32_t id) const { return manager.findWindow(id); }
    bool isOpen(std::uint32_t id) const {
        const WindowBase* w = window(id);
        return w != nullptr && w->openState() == WindowBase::kOpen;
    }
    // The ids whose windows are open.
    std::vector<std::uint32_t> openWindows() const {
        std::vector<std::uint32_t> open;
        for (std::uint32_t id : kHotkeyWindows) {
            if (isOpen(id)) open.push_back(id);
        }
        return open;
    }

    // Keys go down or up as the host forwards them.
    static void press(std::initializer_list<int> keys) {
        for (int vk : keys) soft::setKeyDown(vk, true);
    }
    static void release(std::initializer_list<int> keys) {
        for (int vk : keys) soft::setKeyDown(vk, false);
    }

    // One frame: the keys polled, the hotkeys, then the windows' update (which ends their
    // slides of time 0).
    void keyFrame(InventoryModel* inventory = nullptr) {
        pollKeys();
        handleHotkeys(&manager, inventory);
        manager.updateWindows(nullptr);
    }
    // Keys pressed for one frame, then released with a frame of their own.
    void tap(std::initializer_list<int> keys, InventoryModel* inventory = nullptr) {
        press(keys);
        keyFrame(inventory);
        release(keys);
        keyFrame(inventory);
    }

    host::HostRecords records;
    WindowManager manager;
    platform::WindowHandle game = nullptr;
    platform::WindowHandle other = nullptr;

private:
    std::vector<std::unique_ptr<WindowBase>> windows_;
};

inline constexpr int kF(int n) { return platform::vkFunction(n); }
inline constexpr int kKey(char c) { return platform::vkLetter(c); }
inline constexpr int kCtrl = platform::kVkControl;

}  // namespace tolvaren::test
