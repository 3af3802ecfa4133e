// The module linked into the test and started on the reference host's context: every host
// callback recorded, the game state bound, a fake clock, and the helpers the window tests share
// (mouse messages and frames in; recorded host calls, notices and the draw list out). Each
// folder's fixture derives from it and keeps only what is its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ModuleLoader.h"
#include "host/ReferenceHost.h"
#include "platform/User.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftShell.h"
#include "platform/soft/SoftTyping.h"
#include "chat/ChatLog.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "bridge/ModuleValues.h"
#include "shell/WindowRegistry.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/Button.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/MainInterfaceApi.h"
#include "tolvaren/WindowMessage.h"
#include "tools/kit/MsgDllWriter.h"

namespace tolvaren::test {

namespace soft = platform::soft;

using Point = std::pair<int, int>;

// The middle of a button's rectangle.
template <typename B>
Point centreOf(const B& b) {
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// "name a b c", as CallRecorder::formatCall writes a call.
inline std::string call(const std::string& name, std::initializer_list<long long> args) {
    std::string out = name;
    for (long long a : args) out += " " + std::to_string(a);
    return out;
}

class ModuleFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;
    static constexpr std::uint32_t kRightDown = 0x0204;
    static constexpr std::uint32_t kRightUp = 0x0205;
    static constexpr std::uint32_t kWheel = 0x020A;
    static constexpr std::uint32_t kStartTicks = 100000;

    // Called after the recorder's callbacks are registered and before init: a fixture's own
    // host functions, and the records as the host holds them before the first frame.
    virtual void beforeInit() {}
    // Frames after the release of a click; some windows show what the click opened a frame later.
    virtual int framesAfterClick() const { return 1; }
    // Frames for every slide started so far to end.
    virtual int settleFrames() const { return 25; }

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(kStartTicks);
        soft::releaseAllKeys();
        soft::clearShellOpenRequests();
        inputState().reset();
        freshModuleValues();
        recorder.activate();
#define MODULE_FIXTURE_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(MODULE_FIXTURE_REGISTER_)
#undef MODULE_FIXTURE_REGISTER_
        beforeInit();
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
        dialog = mi.windows().amountEntryDialog;
        box = mi.windows().messageBoxWindow;
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::releaseAllKeys();
        soft::setFakeClock(false);
        if (!textFolder_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(textFolder_, ec);
        }
    }

    // The module-wide values as a freshly loaded module holds them, so that a case run after
    // others in one process starts where it would in a process of its own.
    static void freshModuleValues() {
        ModuleValues& values = moduleValues();
        const platform::ModuleHandle instance = values.moduleInstance;
        values = ModuleValues{};
        values.moduleInstance = instance;
    }

    // The game window in front, so that keys are polled.
    void inFront() { soft::setForegroundWindow(host.mainWindow()); }

    // The message library init loaded gives way to one holding these texts; shutdown frees it.
    // The game root is rootAfter again once it is loaded.
    void useOwnTexts(const kit::MessageTexts& texts, const std::string& tag,
                     const std::string& rootAfter = "") {
        textFolder_ = std::filesystem::temp_directory_path() /
                      ("tolvaren-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(textFolder_);
        const std::vector<std::uint8_t> bytes = kit::writeMsgDll(texts);
        std::ofstream(textFolder_ / "msg.dll", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        if (platform::ModuleHandle old = messageLibrary()) platform::freeLibrary(old);
        soft::setGameRoot(textFolder_.string());
        platform::ModuleHandle library = platform::loadLibrary("msg.dll");
        soft::setGameRoot(rootAfter);
        ASSERT_NE(library, nullptr);
        setMessageLibrary(library);
    }

    // The three companions' records and the two status records beside them, bound as a host
    // binds them before the first frame.
    void bindCompanionRecords() {
        using Companion = host::HostRecords::Companion;
        mi.bindCompanionA(records.companionBlock(Companion::kCompanionA).data());
        mi.bindCompanionB(records.companionBlock(Companion::kCompanionB).data());
        mi.bindCompanionC(records.companionBlock(Companion::kCompanionC).data());
        mi.bindCompanionAEffects(records.companionAStatus().data());
        mi.bindCompanionCExtra(records.companionCStatus().data());
    }
    host::CharacterFields player() { return records.character(0); }
    host::ExtendedFields extended() { return records.extended(0); }
    // The item as the host writes it, then the host's refresh.
    void put(int k, int id, std::int32_t amount = 1, std::uint16_t word = 0) {
        player().setItemAt(k, static_cast<std::uint16_t>(id), word, amount);
        refresh();
    }
    void refresh() { mi.loadPlayerItems(0); }

    WindowBase* window(std::uint32_t id) const { return manager->findWindow(id); }
    // Open and not on its way closed (the open state stays 5 during the closing slide).
    bool isOpen(std::uint32_t id) const {
        const WindowBase* w = window(id);
        return w != nullptr && w->openState() == WindowBase::kOpen &&
               (w->sliding() == 0 || w->opening() != 0);
    }
    void settle() { frames(settleFrames()); }
    // Every movable window with its front request set (the fixed bars keep theirs).
    int frontCount() const {
        int n = 0;
        for (int i = WindowRegistry::kFirstMovable; i < WindowRegistry::kWindowCount; ++i) {
            const WindowBase* w = mi.windows().window(i);
            if (w != nullptr && w->frontRequest() != 0) ++n;
        }
        return n;
    }

    void message(std::uint32_t number, std::uintptr_t buttons, int x, int y) {
        WindowMessage m;
        m.window = host.mainWindow();
        m.message = number;
        m.wParam = buttons;
        m.lParam = static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                              (static_cast<std::uint32_t>(x) & 0xFFFFu));
        host.setMessage(m);
        lastResult = mi.onMouseMessage();
    }
    void frames(int n, std::uint32_t ms = 16) {
        for (int i = 0; i < n; ++i) {
            soft::advanceTicks(ms);
            mi.updateFrame();
        }
    }
    // What was queued since the last flush, in order.
    std::vector<DrawEntry> queued() const {
        std::vector<DrawEntry> out;
        const Renderer* renderer = mi.renderer();
        for (int i = 0; i < renderer->entryCount(); ++i) out.push_back(*renderer->entry(i));
        return out;
    }
    void flush() { mi.renderer()->flushDrawList(host.displayDevice()); }
    // One window pass whose draw list is handed back before it is drawn.
    std::vector<DrawEntry> pass() {
        soft::advanceTicks(16);
        manager->updateWindows(mi.renderer());
        std::vector<DrawEntry> out = queued();
        inputState().endFrame();
        flush();
        return out;
    }

    void moveTo(Point p) {
        message(kMouseMove, 0, p.first, p.second);
        frames(1);
    }
    void moveTo(int x, int y) { moveTo(Point{x, y}); }
    void press(Point p) {
        moveTo(p);
        message(kLeftDown, 1, p.first, p.second);
        frames(1);
    }
    void press(int x, int y) { press(Point{x, y}); }
    void release(Point p) {
        message(kMouseMove, 1, p.first, p.second);
        frames(1);
        message(kLeftUp, 0, p.first, p.second);
        frames(1);
    }
    void release(int x, int y) { release(Point{x, y}); }
    void click(Point p) {
        press(p);
        message(kLeftUp, 0, p.first, p.second);
        frames(framesAfterClick());
    }
    void click(int x, int y) { click(Point{x, y}); }
    void click(const Button& b) { click(centreOf(b)); }
    void rightClick(Point p) {
        moveTo(p);
        message(kRightDown, 2, p.first, p.second);
        frames(1);
        message(kRightUp, 0, p.first, p.second);
        frames(1);
    }
    // Pressed, moved halfway, released at the end.
    void drag(Point from, Point to) {
        press(from);
        moveTo({(from.first + to.first) / 2, (from.second + to.second) / 2});
        release(to);
    }
    // Pressed, moved to the end in one message, released there; two frames to settle.
    void dragInOneMove(Point from, Point to) {
        moveTo(from);
        message(kLeftDown, 1, from.first, from.second);
        frames(1);
        message(kMouseMove, 1, to.first, to.second);
        frames(1);
        message(kLeftUp, 0, to.first, to.second);
        frames(2);
    }
    // Ctrl held, the letters pressed for one frame, all released.
    void ctrl(char letter) { ctrlKeys({letter}); }
    void ctrlKeys(std::initializer_list<char> letters) {
        soft::setKeyDown(platform::kVkControl, true);
        frames(1);
        for (char letter : letters) soft::setKeyDown(platform::vkLetter(letter), true);
        frames(1);
        for (char letter : letters) soft::setKeyDown(platform::vkLetter(letter), false);
        soft::setKeyDown(platform::kVkControl, false);
        frames(1);
    }
    // Each character to the focused field, a frame apiece.
    void typeChars(const char* text) {
        for (const char* p = text; *p != '\0'; ++p) {
            soft::typeChar(platform::getFocus(), static_cast<std::uint8_t>(*p));
            frames(1);
        }
    }
    // A frame for the amount dialog to show, the digits typed, its OK pressed where it sits.
    void answerAmount(const char* digits) {
        frames(1);
        ASSERT_EQ(dialog->visible(), 1);
        typeChars(digits);
        click(Point{dialog->x() + 21 + 24, dialog->y() + 76 + 9});
    }
    // The digits typed into the open amount dialog, then its OK button and a frame.
    void typeAmountAndOk(const char* digits) {
        ASSERT_EQ(dialog->visible(), 1);
        typeChars(digits);
        click(centreOf(dialog->okButton()));
        frames(1);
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
    std::vector<std::string> callsOf(std::string_view name) const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.callsOf(name))
            out.push_back(host::CallRecorder::formatCall(c));
        return out;
    }
    std::vector<std::string> sounds() const { return callsOf({"hostPlaySound"}); }
    // The button click sound (effect 9 of set 2).
    std::size_t clickSounds() const {
        std::size_t n = 0;
        for (const host::RecordedCall& c : recorder.callsOf("hostPlaySound")) {
            if (c.args.size() == 2 && c.args[0].value == 2 && c.args[1].value == 9) ++n;
        }
        return n;
    }
    // hostRequest calls with this code.
    std::vector<std::string> requests(std::int64_t code) const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls()) {
            if (c.name == "hostRequest" && !c.args.empty() && c.args[0].value == code)
                out.push_back(host::CallRecorder::formatCall(c));
        }
        return out;
    }

    // The newest centre notice, "" when none.
    std::string lastCentreNotice(platform::ColorRef* colour = nullptr) const {
        const ChatLog* log = chatLogInstance();
        if (log == nullptr || log->centreNotices().empty()) return "";
        if (colour != nullptr) *colour = log->centreNotices().front().colour;
        return log->centreNotices().front().text;
    }
    // The newest centre notice's colour; 0xDEAD when none.
    platform::ColorRef lastCentreColour() const {
        const ChatLog* log = chatLogInstance();
        return log == nullptr || log->centreNotices().empty() ? 0xDEADu
                                                              : log->centreNotices().front().colour;
    }
    std::size_t centreNoticeCount() const { return centreCount(); }
    // The newest centre notice and main area line; an empty line when there is none.
    static ChatLine centre() {
        const ChatLog* log = chatLogInstance();
        return log == nullptr || log->centreNotices().empty() ? ChatLine{} : log->centreNotices().front();
    }
    static std::size_t centreCount() { return chatLogInstance()->centreNotices().size(); }
    static ChatLine chat() {
        const ChatLog* log = chatLogInstance();
        return log == nullptr || log->mainArea().empty() ? ChatLine{} : log->mainArea().front();
    }
    static std::size_t chatCount() { return chatLogInstance()->mainArea().size(); }
    // Newest first.
    static std::vector<std::string> centreNotices() {
        std::vector<std::string> out;
        if (const ChatLog* log = chatLogInstance())
            for (const ChatLine& line : log->centreNotices()) out.emplace_back(line.text);
        return out;
    }

    static std::string text(unsigned id) { return messageText(id); }
    // Whether a non-empty text is among the entries.
    static bool hasText(const std::vector<DrawEntry>& entries, const std::string& t) {
        if (t.empty()) return false;
        for (const DrawEntry& e : entries) {
            if (t == e.text) return true;
        }
        return false;
    }
    static std::vector<DrawEntry> textsOf(const std::vector<DrawEntry>& list, const std::string& t) {
        std::vector<DrawEntry> out;
        for (const DrawEntry& e : list) {
            if (t == e.text) out.push_back(e);
        }
        return out;
    }
    // The sprites of an image slot (entries with its surface and no text).
    std::vector<DrawEntry> spritesOf(const std::vector<DrawEntry>& list, int slot) const {
        const DisplaySurface* surface = mi.renderer()->imageSlot(slot);
        std::vector<DrawEntry> out;
        for (const DrawEntry& e : list) {
            if (e.surface == surface && e.text[0] == '\0') out.push_back(e);
        }
        return out;
    }

    // The host's operations through the interface table, as a host calls them.
    MainInterfaceApi& api() { return mi; }
    // A host operation through its slot of the interface table, found by its name.
    template <class Ret = std::int32_t, class... A>
    Ret callSlot(const char* operation, A... args) {
        const int slot = apiSlotOfName(operation);
        EXPECT_GE(slot, 0) << operation;
        return host::ModuleLoader::callSlot<Ret, A...>(static_cast<MainInterfaceApi*>(&mi), slot,
                                                       args...);
    }
    const WindowRegistry& windows() const { return mi.windows(); }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    WindowManager* manager = nullptr;
    AmountEntryDialog* dialog = nullptr;
    MessageBoxWindow* box = nullptr;
    // What the last mouse message returned.
    std::int32_t lastResult = 0;

private:
    std::filesystem::path textFolder_;
};

}  // namespace tolvaren::test
