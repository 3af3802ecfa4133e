// Shared fixture of the host text tests: the module linked in and started on the reference
// host's context, every host callback recorded, the records bound, and a message library of
// its own whose texts name their number ("T273 %s"), so that every notice shows which text
// it took and with what.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/CallRecorder.h"
#include "hud/CharacterWindow.h"
#include "items/InventoryWindow.h"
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
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"
#include "tools/kit/MsgDllWriter.h"

namespace tolvaren::test {

namespace soft = platform::soft;

// Each text is "T<id>" followed by the placeholders its callers pass.
inline kit::MessageTexts hostTextCatalogue() {
    kit::MessageTexts t;
    const auto plain = [&t](unsigned id) { t[id] = "T" + std::to_string(id); };
    const auto with = [&t](unsigned id, const char* placeholders) {
        t[id] = "T" + std::to_string(id) + " " + placeholders;
    };
    // Guild results: 273 names the guild, the rest are plain.
    for (unsigned id : {271u, 274u, 294u, 295u, 296u, 297u, 298u, 299u, 300u, 301u, 302u, 303u,
                        304u, 305u, 306u, 307u, 308u, 309u, 311u, 312u, 313u, 314u, 317u, 318u,
                        369u, 370u, 371u, 372u, 373u, 387u, 394u, 395u, 400u, 401u, 402u, 403u,
                        404u, 411u})
        plain(id);
    with(273, "%s");
    for (unsigned id = 346; id <= 348; ++id) with(id, "%d");
    with(389, "%d %d");
    with(390, "%d %d");
    for (unsigned id = 416; id <= 433; ++id) plain(id);
    for (unsigned id : {410u, 391u, 392u, 437u, 438u, 439u, 440u, 441u, 442u, 443u}) plain(id);
    t[244] = "SiegeLabelOfMoreThanNineteenBytes";
    with(434, "%s");
    with(435, "%s");
    with(436, "%s %d %d");
    for (unsigned id : {516u, 517u, 518u, 519u, 520u, 157u, 525u, 526u}) plain(id);
    with(529, "%d");
    for (unsigned id = 180; id <= 187; ++id) with(id, "%d");
    with(673, "%s");
    with(674, "%s %d");
    for (unsigned id : {858u, 859u, 860u, 861u, 862u, 863u, 1054u, 1055u}) with(id, "%s %d");
    for (unsigned id : {257u, 258u, 259u, 260u, 261u, 262u, 263u, 264u, 265u, 831u, 832u, 833u,
                        851u, 852u, 853u, 854u, 855u, 1046u, 1047u, 1048u, 1049u})
        plain(id);
    with(1266, "%s");
    plain(485);
    plain(545);
    with(488, "%s");
    plain(489);
    for (unsigned id : {534u, 573u, 694u, 873u, 874u, 875u, 975u, 976u, 977u}) plain(id);
    for (unsigned id : {603u, 669u, 692u, 693u, 871u, 872u, 978u, 979u, 980u})
        t[id] = "T" + std::to_string(id) + "a\nT" + std::to_string(id) + "b";
    t[1000] = "sans-serif";
    return t;
}

class HostTextsModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        inputState().reset();
        recorder.activate();
#define HOSTTEXTS_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(HOSTTEXTS_TEST_REGISTER_)
#undef HOSTTEXTS_TEST_REGISTER_
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        mi.bindGuildRecord(records.guild().data());
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
        box = mi.windows().messageBoxWindow;
        ASSERT_NE(box, nullptr);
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
                  ("tolvaren-hosttexts-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        const std::vector<std::uint8_t> bytes = kit::writeMsgDll(hostTextCatalogue());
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
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;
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
    std::vector<std::string> callsNamed(const char* name) const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls())
            if (c.name == name) out.push_back(host::CallRecorder::formatCall(c));
        return out;
    }

    // The host's operations through the interface table, as a host calls them.
    MainInterfaceApi& api() { return mi; }

    // What the host queued since the last flush, in insertion order.
    std::vector<DrawEntry> queued() const {
        std::vector<DrawEntry> out;
        const Renderer* renderer = mi.renderer();
        for (int i = 0; i < renderer->entryCount(); ++i) out.push_back(*renderer->entry(i));
        return out;
    }
    void flush() { mi.renderer()->flushDrawList(host.displayDevice()); }

    // The newest centre notice; an empty line when there is none.
    ChatLine centre() const {
        return log->centreNotices().empty() ? ChatLine{} : log->centreNotices().front();
    }
    std::size_t centreCount() const { return log->centreNotices().size(); }
    ChatLine chat() const {
        return log->mainArea().empty() ? ChatLine{} : log->mainArea().front();
    }
    std::size_t chatCount() const { return log->mainArea().size(); }

    // Every movable window with its front request set (the fixed bars keep theirs).
    int frontCount() const {
        int n = 0;
        for (int i = WindowRegistry::kFirstMovable; i < WindowRegistry::kWindowCount; ++i) {
            const WindowBase* w = mi.windows().window(i);
            if (w != nullptr && w->frontRequest() != 0) ++n;
        }
        return n;
    }
    // Gives some windows a front request, as windows in front have.
    void setSomeFronts() {
        mi.windows().inventoryWindow->setFrontRequest(1);
        mi.windows().characterWindow->setFrontRequest(1);
        ASSERT_GE(frontCount(), 2);
    }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    WindowManager* manager = nullptr;
    MessageBoxWindow* box = nullptr;
    ChatLog* log = nullptr;

private:
    std::filesystem::path folder_;
};

}  // namespace tolvaren::test
