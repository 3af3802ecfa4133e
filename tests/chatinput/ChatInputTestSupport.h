// Shared fixture of the chat input line's module tests: the module linked in and started on
// the reference host's context with the built-in font and a fake clock, every host callback
// recorded, the host records bound, and the keys typed into the line's own edit control.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/ModuleFixture.h"
#include "support/SurfacePixels.h"
#include "community/RequestQueueWindow.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "platform/Surface.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftTyping.h"
#include "chat/ChatInputLine.h"
#include "chat/ChatLog.h"
#include "chat/ChatNameList.h"
#include "chat/ChatNameListWindow.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "bridge/ModuleValues.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFieldFamily.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

namespace pf = platform;
namespace soft = platform::soft;

// Sets up a running module for a test and turns its results into values that can be compared.
// beforeInit puts shared values back to a known start, and SetUp then lets the base fixture start
// the module before it takes the line, its edit control and the request queue from the module's
// windows. Tests type through say, type and enter, and read back the recorded host calls, the
// control's text or the queued draw entries.
class ChatModuleTest : public ModuleFixture {
protected:
    void beforeInit() override {
        soft::useBuiltinFont(true);
        soft::setClipboardText("");
        moduleValues().chatChannel = 0;
        moduleValues().particleRequests = 0;
        // The families are reached through a static accessor, so whatever an earlier test left in
        // them would carry over without this reset.
        for (int i = 0; i < TextFieldFamily::kFamilyCount; ++i)
            TextFieldFamily::of(static_cast<TextFieldFamily::Id>(i)).reset();
    }
    void SetUp() override {
        // A fatal assertion only returns from the function it is in; the macro also ends this
        // SetUp, before mi is used half started.
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        mi.bindGuildRecord(records.guild().data());
        inFront();
        nameWindow = mi.windows().chatNameListWindow;
        ASSERT_NE(nameWindow, nullptr);
        chat = nameWindow->chatInput();
        ASSERT_NE(chat, nullptr);
        edit = chat->editWindow();
        ASSERT_NE(edit, nullptr);
        queue = mi.windows().requestQueueWindow;
        ASSERT_NE(queue, nullptr);
        ASSERT_EQ(RequestQueueWindow::active(), queue);
        records.setGuildName("Lanterns");
        // Drops the calls made while starting, so a test sees only those its own actions cause.
        recorder.clear();
    }

    void type(const char* text) { soft::typeText(edit, text); }
    void enter() { soft::pressKey(edit, pf::kVkReturn); }
    void say(const char* text) {
        type(text);
        enter();
    }
    std::string line() const { return soft::editText(edit); }
    std::pair<std::uint32_t, std::uint32_t> selection() const {
        std::uint32_t s = 0;
        std::uint32_t e = 0;
        // The control writes both ends through the pointers. The end is exclusive, so equal values
        // mean a bare caret and "bob" fully selected gives 0 and 3.
        pf::sendMessage(edit, pf::kEmGetSel, reinterpret_cast<pf::WParam>(&s),
                        reinterpret_cast<pf::LParam>(&e));
        return {s, e};
    }

    std::vector<std::string> sent() const { return callsOf({"hostSendChat"}); }
    // Every guild call the chat commands can make.
    std::vector<std::string> guildCalls() const {
        // hostSendChat is in the list on purpose: a refused command that went out as plain chat
        // would then break the comparison.
        return callsOf({"hostGuildFeatureOn", "hostGuildFeatureOff", "hostGuildChatCommand288",
                        "hostGuildChatCommand290", "hostGuildChatCommand291",
                        "hostGuildChatCommand292", "hostGuildChatCommand366",
                        "hostGuildChatCommand367", "hostGuildChatCommand368",
                        "hostUploadGuildEmblem", "hostSendChat"});
    }
    std::string lastNotice(pf::ColorRef* colour = nullptr) const { return lastCentreNotice(colour); }

    // The chat line drawn alone; its entries handed back, then drawn into the back buffer.
    std::vector<DrawEntry> drawLine(std::uint32_t advanceMs = 16) {
        soft::advanceTicks(advanceMs);
        chat->drawChatInput(mi.renderer());
        // Taken by value ahead of flush, so the caller's entries do not depend on what drawing
        // does to the queue.
        std::vector<DrawEntry> out = queued();
        flush();
        return out;
    }

    int countPixels(int left, int top, int right, int bottom, std::uint16_t value) {
        return countSurfacePixels(host.backBuffer(), left, top, right, bottom, value);
    }
    void clearBackBuffer() {
        pf::BltFx fx;
        fx.fillColor = 0;
        host.backBuffer()->blt(nullptr, nullptr, nullptr, pf::kBltColorFill | pf::kBltWait, &fx);
    }

    // Not owned. mi.shutdown ends the objects behind these pointers, so a test that starts the
    // module again must fetch the ones it uses afresh.
    ChatNameListWindow* nameWindow = nullptr;
    ChatInputLine* chat = nullptr;
    pf::WindowHandle edit = nullptr;
    RequestQueueWindow* queue = nullptr;
};

// A DrawEntry of text (exact) among entries; null when none.
inline const DrawEntry* findText(const std::vector<DrawEntry>& entries, const std::string& text) {
    // The result points into the caller's vector, which must outlive it; do not pass the temporary
    // that drawLine returns and keep the pointer.
    for (const DrawEntry& e : entries)
        if (e.surface == nullptr && e.hostDrawn == 0 && e.fontHeight != 0 && text == e.text) return &e;
    return nullptr;
}

// Entries with neither picture nor text, in their queued order, leaving out those marked as chat
// panel. They are copies, so the source vector may go.
inline std::vector<DrawEntry> boxes(const std::vector<DrawEntry>& entries) {
    std::vector<DrawEntry> out;
    for (const DrawEntry& e : entries)
        if (e.surface == nullptr && e.hostDrawn == 0 && e.chatPanel == 0 && e.fontHeight == 0)
            out.push_back(e);
    return out;
}

}  // namespace tolvaren::test
