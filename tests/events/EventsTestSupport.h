// Shared fixture of the event window tests: the module linked in and started on the reference
// host's context, every host callback recorded, the host records bound, the host's notices and
// openers called by their operations, mouse messages in, and the draw list and host calls out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "platform/soft/SoftPlatform.h"
#include "shell/ChatLog.h"
#include "shell/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowBase.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

namespace soft = platform::soft;

struct Point {
    int x;
    int y;
};

// The middle of a button's rectangle.
template <typename B>
Point centreOf(const B& b) {
    return {b.x + b.width / 2, b.y + b.height / 2};
}

class EventsModuleTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;
    static constexpr std::uint32_t kStartTicks = 100000;
    static constexpr Point kPark{790, 10};

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(kStartTicks);
        inputState().reset();
        recorder.activate();
#define EVENTS_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(EVENTS_TEST_REGISTER_)
#undef EVENTS_TEST_REGISTER_
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        mi.setShopItem(records.shopGoods().data(), records.listBoard().data(),
                       reinterpret_cast<std::uint32_t*>(records.shopTime().data()));
        mi.bindListBlock(records.listBlock().data());
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
        move(kPark);
        frames(3);
        recorder.clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::setFakeClock(false);
    }

    const WindowRegistry& windows() { return mi.windows(); }
    void notice(std::int32_t type, std::int32_t a, std::int32_t b) { mi.postSystemNotice(type, a, b); }

    void message(std::uint32_t number, std::uintptr_t buttons, Point p) {
        WindowMessage m;
        m.window = host.mainWindow();
        m.message = number;
        m.wParam = buttons;
        m.lParam = static_cast<std::intptr_t>((static_cast<std::uint32_t>(p.y) & 0xFFFFu) << 16 |
                                              (static_cast<std::uint32_t>(p.x) & 0xFFFFu));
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
        manager->updateWindows(renderer);
        std::vector<DrawEntry> out;
        for (int i = 0; i < renderer->entryCount(); ++i) out.push_back(*renderer->entry(i));
        inputState().endFrame();
        renderer->flushDrawList(host.displayDevice());
        return out;
    }
    void move(Point p) {
        message(kMouseMove, 0, p);
        frames(1);
    }
    void press(Point p) {
        move(p);
        message(kLeftDown, 1, p);
        frames(1);
    }
    void release(Point p) {
        message(kLeftUp, 0, p);
        frames(1);
    }
    void click(Point p) {
        press(p);
        release(p);
    }

    // Calls of the named callbacks as "name arg arg ...".
    std::vector<std::string> callsOf(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls()) {
            for (const char* name : names) {
                if (c.name == name) out.push_back(host::CallRecorder::formatCall(c));
            }
        }
        return out;
    }
    std::vector<std::string> requests(std::int64_t code) const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls()) {
            if (c.name == "hostRequest" && !c.args.empty() && c.args[0].value == code)
                out.push_back(host::CallRecorder::formatCall(c));
        }
        return out;
    }

    const DisplaySurface* slot(int n) { return mi.renderer()->imageSlot(n); }

    static const DrawEntry* findText(const std::vector<DrawEntry>& list, const std::string& text) {
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.hostDrawn == 0 && text == e.text) return &e;
        return nullptr;
    }
    static std::vector<const DrawEntry*> spritesOf(const std::vector<DrawEntry>& list,
                                                   const DisplaySurface* surface) {
        std::vector<const DrawEntry*> out;
        for (const DrawEntry& e : list)
            if (e.surface == surface && surface != nullptr) out.push_back(&e);
        return out;
    }
    static std::string text(unsigned id) { return messageText(id); }
    // Newest first.
    static std::vector<std::string> centreNotices() {
        std::vector<std::string> out;
        if (const ChatLog* log = chatLogInstance())
            for (const ChatLine& line : log->centreNotices()) out.push_back(line.text);
        return out;
    }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    WindowManager* manager = nullptr;
};

inline std::string call(const std::string& name, std::initializer_list<long long> args) {
    std::string out = name;
    for (long long a : args) out += " " + std::to_string(a);
    return out;
}

}  // namespace tolvaren::test
