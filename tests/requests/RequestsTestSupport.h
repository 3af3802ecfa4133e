// The module linked in and started on the reference host's context for the request windows'
// tests: every host callback recorded, the guild, party and player records bound, a message
// library of its own whose texts name their number ("T281 %s"), mouse messages and frames as
// the host sends them, and the draw list of one window pass.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "platform/User.h"
#include "platform/soft/SoftPlatform.h"
#include "chat/ChatLog.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"
#include "tools/kit/MsgDllWriter.h"

namespace tolvaren::test {

// Each text is "T<id>", with " %s" where its callers pass a name.
inline kit::MessageTexts requestTextCatalogue() {
    kit::MessageTexts t;
    for (unsigned id : {282u, 369u, 376u, 391u, 392u, 393u, 395u, 396u, 485u, 487u, 489u, 490u,
                        492u, 493u, 494u, 495u, 496u, 498u, 499u, 500u, 501u, 502u, 504u, 527u,
                        528u, 545u, 726u})
        t[id] = "T" + std::to_string(id);
    for (unsigned id : {278u, 280u, 281u, 284u, 287u, 375u, 486u, 488u, 491u, 497u, 503u})
        t[id] = "T" + std::to_string(id) + " %s";
    return t;
}

class RequestsModuleTest : public ModuleFixture {
protected:
    // Every request window's shown place.
    static constexpr int kX = 285;
    static constexpr int kY = 350;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        mi.bindGuildRecord(records.guild().data());
        mi.bindGroupRecords(records.party().data());
        records.setGuildName("Lanterns");
        log = chatLogInstance();
        ASSERT_NE(log, nullptr);
        useOwnTexts(requestTextCatalogue(), "requests");
        frames(2);
        recorder.clear();
    }

    // The release of a press, with the draw list of the frame of the click.
    std::vector<DrawEntry> releaseAndPass(int x, int y) {
        message(kLeftUp, 0, x, y);
        return pass();
    }

    // Every answer a request window can send.
    std::vector<std::string> anyAnswers() const {
        return callsOf({"hostAnswerRequestKind0", "hostAnswerRequestKind2",
                        "hostConfirmRequestKind3", "hostAnswerRequestKind5",
                        "hostAnswerRequestKind6", "hostConfirmRequestKind7",
                        "hostConfirmRequestKind8", "hostConfirmRequestKind9or10",
                        "hostAnswerRequestDialogA", "hostAnswerRequestDialogA4",
                        "hostAnswerRequestDialogB", "hostAnswerRequestDialogB4",
                        "hostAnswerInvitation", "hostConfirmPromptA", "hostConfirmPromptB",
                        "hostRequest"});
    }
    // Only the party prompt's request 12 among the host requests; other windows poll others.
    std::vector<std::string> answers() const {
        std::vector<std::string> out;
        for (const std::string& c : anyAnswers())
            if (c.rfind("hostRequest ", 0) != 0 || c.rfind("hostRequest 12 ", 0) == 0)
                out.push_back(c);
        return out;
    }
    bool clickSounded() const { return clickSounds() != 0; }

    // The texts and the sprites of one image slot that a pass queued inside a window.
    static std::vector<DrawEntry> textsIn(const std::vector<DrawEntry>& list, const WindowBase& w) {
        std::vector<DrawEntry> out;
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.text[0] != '\0' && inside(e, w)) out.push_back(e);
        return out;
    }
    // Every entry with the slot's surface, text or not.
    std::vector<DrawEntry> spritesOf(const std::vector<DrawEntry>& list, int slot) const {
        std::vector<DrawEntry> out;
        const DisplaySurface* surface = mi.renderer()->imageSlot(slot);
        for (const DrawEntry& e : list)
            if (surface != nullptr && e.surface == surface) out.push_back(e);
        return out;
    }
    static bool inside(const DrawEntry& e, const WindowBase& w) {
        return e.x >= w.x() && e.x <= w.x() + w.width() && e.y >= w.y() &&
               e.y <= w.y() + w.height();
    }
    static bool sameRect(const platform::Rect& a, const platform::Rect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }

    ChatLog* log = nullptr;
};

}  // namespace tolvaren::test
