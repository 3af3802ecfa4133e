// Shared fixture of the NPC service tests: the module linked in and started on the reference
// host's context, every host callback recorded, the host records bound, and the host
// operations called through their interface slots as a host calls them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ModuleLoader.h"
#include "host/ReferenceHost.h"
#include "npc/NpcDialogWindow.h"
#include "platform/soft/SoftPlatform.h"
#include "chat/ChatLog.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "bridge/WindowIds.h"
#include "shell/WindowRegistry.h"
#include "toolkit/InputState.h"
#include "toolkit/WindowBase.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/MainInterfaceApi.h"

namespace tolvaren::test {

class NpcServicesFixture : public ModuleFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        mi.bindGuildRecord(records.guild().data());
        mi.bindGuildListsRecord(records.guildLists().data());
        npc = mi.windows().npcDialogWindow;
        ASSERT_NE(npc, nullptr);
        chatLog = chatLogInstance();
        ASSERT_NE(chatLog, nullptr);
        frames(2);
        recorder.clear();
    }

    void openNpcService(std::int32_t type, std::int32_t number) {
        callSlot("openNpcService", type, number);
    }
    // Opens a window and lets it slide in.
    void openAndSettle(std::uint32_t id) {
        WindowBase* w = window(id);
        ASSERT_NE(w, nullptr);
        w->setShown(WindowBase::kOpen, 0);
        settle();
        ASSERT_EQ(w->visible(), 1) << std::hex << id;
    }
    // Every recorded call but the window open and close sound.
    std::vector<std::string> callsButSounds() const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls()) {
            if (c.name != "hostPlaySound") out.push_back(host::CallRecorder::formatCall(c));
        }
        return out;
    }

    NpcDialogWindow* npc = nullptr;
    ChatLog* chatLog = nullptr;
};

}  // namespace tolvaren::test
