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

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "platform/User.h"
#include "platform/soft/SoftPlatform.h"
#include "shell/ChatLog.h"
#include "shell/HostCalls.h"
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

namespace soft = platform::soft;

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

class RequestsModuleTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;
    // Every request window's shown place.
    static constexpr int kX = 285;
    static constexpr int kY = 350;

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        inputState().reset();
        recorder.activate();
#define REQUESTS_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(REQUESTS_TEST_REGISTER_)
#undef REQUESTS_TEST_REGISTER_
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        mi.bindGuildRecord(records.guild().data());
        mi.bindGroupRecords(records.party().data());
        records.setGuildName("Lanterns");
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
        log = chatLogInstance();
        ASSERT_NE(log, nullptr);
        useOwnTexts();
        frames(2);
        recorder.clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::setFakeClock(false);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // The library init loaded gives way to the catalogue above; shutdown frees it.
    void useOwnTexts() {
        folder_ = std::filesystem::temp_directory_path() /
                  ("tolvaren-requests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        const std::vector<std::uint8_t> bytes = kit::writeMsgDll(requestTextCatalogue());
        std::ofstream(folder_ / "msg.dll", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (platform::ModuleHandle old = messageLibrary()) platform::freeLibrary(old);
        soft::setGameRoot(folder_.string());
        platform::ModuleHandle library = platform::loadLibrary("msg.dll");
        soft::setGameRoot("");
        ASSERT_NE(library, nullptr);
        setMessageLibrary(library);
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
        manager->updateWindows(renderer);
        std::vector<DrawEntry> out;
        for (int i = 0; i < renderer->entryCount(); ++i) out.push_back(*renderer->entry(i));
        inputState().endFrame();
        renderer->flushDrawList(host.displayDevice());
        return out;
    }
    void mouse(std::uint32_t number, std::uintptr_t buttons, int x, int y) {
        WindowMessage m;
        m.window = host.mainWindow();
        m.message = number;
        m.wParam = buttons;
        m.lParam = static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                              (static_cast<std::uint32_t>(x) & 0xFFFFu));
        host.setMessage(m);
        mi.onMouseMessage();
    }
    void press(int x, int y) {
        mouse(kMouseMove, 0, x, y);
        frames(1);
        mouse(kLeftDown, 1, x, y);
        frames(1);
    }
    void click(int x, int y) {
        press(x, y);
        mouse(kLeftUp, 0, x, y);
        frames(1);
    }
    // The release of a press, with the draw list of the frame of the click.
    std::vector<DrawEntry> releaseAndPass(int x, int y) {
        mouse(kLeftUp, 0, x, y);
        return pass();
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
    bool clickSounded() const {
        for (const std::string& c : callsOf({"hostPlaySound"}))
            if (c == "hostPlaySound 2 9") return true;
        return false;
    }

    // The texts and the sprites of one image slot that a pass queued inside a window.
    static std::vector<DrawEntry> textsIn(const std::vector<DrawEntry>& list, const WindowBase& w) {
        std::vector<DrawEntry> out;
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.text[0] != '\0' && inside(e, w)) out.push_back(e);
        return out;
    }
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

    // The newest centre notice; an empty line when there is none.
    ChatLine centre() const {
        return log->centreNotices().empty() ? ChatLine{} : log->centreNotices().front();
    }
    std::size_t centreCount() const { return log->centreNotices().size(); }

    MainInterfaceApi& api() { return mi; }
    const WindowRegistry& windows() const { return mi.windows(); }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    WindowManager* manager = nullptr;
    ChatLog* log = nullptr;

private:
    std::filesystem::path folder_;
};

}  // namespace tolvaren::test
