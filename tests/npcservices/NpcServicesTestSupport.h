// Shared fixture of the NPC service tests: the module linked in and started on the reference
// host's context, every host callback recorded, the host records bound, and the host
// operations called through their interface slots as a host calls them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ModuleLoader.h"
#include "host/ReferenceHost.h"
#include "npc/NpcDialogWindow.h"
#include "platform/soft/SoftPlatform.h"
#include "shell/ChatLog.h"
#include "shell/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowIds.h"
#include "shell/WindowRegistry.h"
#include "toolkit/InputState.h"
#include "toolkit/WindowBase.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/MainInterfaceApi.h"

namespace tolvaren::test {

namespace soft = platform::soft;

class NpcServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        inputState().reset();
        recorder.activate();
#define NPC_SERVICES_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(NPC_SERVICES_REGISTER_)
#undef NPC_SERVICES_REGISTER_
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        mi.bindGuildRecord(records.guild().data());
        mi.bindGuildListsRecord(records.guildLists().data());
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
        npc = mi.windows().npcDialogWindow;
        ASSERT_NE(npc, nullptr);
        chatLog = chatLogInstance();
        ASSERT_NE(chatLog, nullptr);
        frames(2);
        recorder.clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::setFakeClock(false);
    }

    // A host operation through its slot of the interface table.
    template <class Ret = std::int32_t, class... A>
    Ret callSlot(const char* operation, A... args) {
        const int slot = apiSlotOfName(operation);
        EXPECT_GE(slot, 0) << operation;
        return host::ModuleLoader::callSlot<Ret, A...>(static_cast<MainInterfaceApi*>(&mi), slot,
                                                       args...);
    }
    void openNpcService(std::int32_t type, std::int32_t number) {
        callSlot("openNpcService", type, number);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            soft::advanceTicks(16);
            mi.updateFrame();
        }
    }
    // Long enough for any slide to end.
    void settle() { frames(25); }

    WindowBase* window(std::uint32_t id) const { return manager->findWindow(id); }
    // Opens a window and lets it slide in.
    void openAndSettle(std::uint32_t id) {
        WindowBase* w = window(id);
        ASSERT_NE(w, nullptr);
        w->setShown(WindowBase::kOpen, 0);
        settle();
        ASSERT_EQ(w->visible(), 1) << std::hex << id;
    }
    bool isOpen(std::uint32_t id) const {
        const WindowBase* w = window(id);
        return w != nullptr && w->openState() == WindowBase::kOpen;
    }

    std::vector<std::string> callsOf(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls()) {
            for (const char* name : names) {
                if (c.name == name) out.push_back(host::CallRecorder::formatCall(c));
            }
        }
        return out;
    }
    // Every recorded call but the window open and close sound.
    std::vector<std::string> callsButSounds() const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls()) {
            if (c.name != "hostPlaySound") out.push_back(host::CallRecorder::formatCall(c));
        }
        return out;
    }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    WindowManager* manager = nullptr;
    NpcDialogWindow* npc = nullptr;
    ChatLog* chatLog = nullptr;
};

}  // namespace tolvaren::test
