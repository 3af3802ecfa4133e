// Shared fixture of the chat input line's module tests: the module linked in and started on
// the reference host's context with the built-in font and a fake clock, every host callback
// recorded, the host records bound, and the keys typed into the line's own edit control.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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
#include "shell/ChatInputLine.h"
#include "shell/ChatLog.h"
#include "shell/ChatNameList.h"
#include "shell/ChatNameListWindow.h"
#include "shell/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/ModuleValues.h"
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

// Pixels of the RGB565 surface inside the rectangle that equal value (with differ: that do not);
// -1 when it cannot be locked.
inline int countSurfacePixels(pf::Surface* surface, int left, int top, int right, int bottom,
                              std::uint16_t value, bool differ = false) {
    pf::LockedRect lr;
    if (surface == nullptr || surface->lock(nullptr, &lr, pf::kLockWait) != pf::kOk) return -1;
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            std::uint16_t v = 0;
            std::memcpy(&v, static_cast<const std::uint8_t*>(lr.bits) + y * lr.pitch + x * 2, 2);
            n += (v == value) != differ ? 1 : 0;
        }
    surface->unlock();
    return n;
}

class ChatModuleTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;

    void SetUp() override {
        soft::useBuiltinFont(true);
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        soft::releaseAllKeys();
        soft::setClipboardText("");
        inputState().reset();
        moduleValues().chatChannel = 0;
        moduleValues().particleRequests = 0;
        for (int i = 0; i < TextFieldFamily::kFamilyCount; ++i)
            TextFieldFamily::of(static_cast<TextFieldFamily::Id>(i)).reset();
        recorder.activate();
#define CHAT_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(CHAT_TEST_REGISTER_)
#undef CHAT_TEST_REGISTER_
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        mi.bindGuildRecord(records.guild().data());
        soft::setForegroundWindow(host.mainWindow());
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
        recorder.clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::releaseAllKeys();
        soft::setFakeClock(false);
    }

    host::CharacterFields player() { return records.character(0); }
    host::ExtendedFields extended() { return records.extended(0); }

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
        pf::sendMessage(edit, pf::kEmGetSel, reinterpret_cast<pf::WParam>(&s),
                        reinterpret_cast<pf::LParam>(&e));
        return {s, e};
    }

    // The recorded calls of these callbacks, formatted one a line.
    std::vector<std::string> callsOf(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls())
            for (const char* name : names)
                if (c.name == name) out.push_back(host::CallRecorder::formatCall(c));
        return out;
    }
    std::vector<std::string> sent() const { return callsOf({"hostSendChat"}); }
    // Every guild call the chat commands can make.
    std::vector<std::string> guildCalls() const {
        return callsOf({"hostGuildFeatureOn", "hostGuildFeatureOff", "hostGuildChatCommand288",
                        "hostGuildChatCommand290", "hostGuildChatCommand291",
                        "hostGuildChatCommand292", "hostGuildChatCommand366",
                        "hostGuildChatCommand367", "hostGuildChatCommand368",
                        "hostUploadGuildEmblem", "hostSendChat"});
    }
    // The newest centre notice, "" when none.
    std::string lastNotice(pf::ColorRef* colour = nullptr) const {
        const ChatLog* log = chatLogInstance();
        if (log == nullptr || log->centreNotices().empty()) return "";
        if (colour != nullptr) *colour = log->centreNotices().front().colour;
        return log->centreNotices().front().text;
    }
    static std::string text(unsigned id) { return messageText(id); }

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
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            soft::advanceTicks(16);
            mi.updateFrame();
        }
    }
    // One window pass whose draw list is handed back before it is drawn.
    std::vector<DrawEntry> pass() {
        soft::advanceTicks(16);
        Renderer* renderer = mi.renderer();
        mi.windowManager()->updateWindows(renderer);
        std::vector<DrawEntry> out = queued();
        inputState().endFrame();
        renderer->flushDrawList(host.displayDevice());
        return out;
    }
    // The chat line drawn alone; its entries handed back, then drawn into the back buffer.
    std::vector<DrawEntry> drawLine(std::uint32_t advanceMs = 16) {
        soft::advanceTicks(advanceMs);
        Renderer* renderer = mi.renderer();
        chat->drawChatInput(renderer);
        std::vector<DrawEntry> out = queued();
        renderer->flushDrawList(host.displayDevice());
        return out;
    }
    std::vector<DrawEntry> queued() const {
        std::vector<DrawEntry> out;
        const Renderer* renderer = mi.renderer();
        for (int i = 0; i < renderer->entryCount(); ++i) out.push_back(*renderer->entry(i));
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

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    ChatNameListWindow* nameWindow = nullptr;
    ChatInputLine* chat = nullptr;
    pf::WindowHandle edit = nullptr;
    RequestQueueWindow* queue = nullptr;
};

// A DrawEntry of text (exact) among entries; null when none.
inline const DrawEntry* findText(const std::vector<DrawEntry>& entries, const std::string& text) {
    for (const DrawEntry& e : entries)
        if (e.surface == nullptr && e.hostDrawn == 0 && e.fontHeight != 0 && text == e.text) return &e;
    return nullptr;
}

inline std::vector<DrawEntry> boxes(const std::vector<DrawEntry>& entries) {
    std::vector<DrawEntry> out;
    for (const DrawEntry& e : entries)
        if (e.surface == nullptr && e.hostDrawn == 0 && e.chatPanel == 0 && e.fontHeight == 0)
            out.push_back(e);
    return out;
}

}  // namespace tolvaren::test
