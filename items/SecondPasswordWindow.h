// The second password window: a numeric keypad whose digits are shuffled at every set-up. The
// module never checks a password: it hands the digits to the host, shows the host's answer, and
// wipes every copy it made once the flow ends.
#pragma once

#include <cstdint>

#include "bridge/WindowIds.h"
#include "platform/PlatformTypes.h"
#include "toolkit/Button.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/RequestTicket.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class MessageBoxWindow;
class Renderer;
class WindowManager;

class SecondPasswordWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kSecondPasswordWindow;
    // The input-capture flag its text field sets while it has the keyboard.
    static constexpr int kInputFlag = 8;
    static constexpr int kKeyCount = 10;
    static constexpr int kEntryBytes = 22;
    static constexpr int kLongestEntry = 6;
    static constexpr int kShortestPassword = 4;

    // Views handed to setupPasswordMode.
    static constexpr std::int32_t kViewSetLock = 0;
    static constexpr std::int32_t kViewSetUp = 1;
    static constexpr std::int32_t kViewKey = 2;
    // What the keypad is for; 0 before the first set-up and after a flow ended.
    static constexpr std::int32_t kModeNone = 0;
    static constexpr std::int32_t kModeNew = 1;
    static constexpr std::int32_t kModeRepeat = 2;
    static constexpr std::int32_t kModeExisting = 3;
    static constexpr std::int32_t kModeRemove = 4;
    static constexpr std::int32_t kModeOpenStorage = 5;
    static constexpr std::int32_t kKindBag = 0;
    static constexpr std::int32_t kKindStorage = 1;

    SecondPasswordWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                         std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~SecondPasswordWindow() override;

    // A close first drops a half-typed composition of the field; either way of closing ends
    // the flow and wipes the digits.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    void onClosed() override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // The password field, a child of parent; false when it could not be made.
    bool createPasswordBox(platform::WindowHandle parent, platform::Font* font,
                           std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit);
    const HiddenTextField& passwordField() const { return passwordField_; }
    // Empties the field and its selection.
    void clearPasswordBox() const;

    // Prepares the keypad before the caller opens the window; kind 0 the bag, 1 the storage;
    // itemSlot is the bag slot of the item that started it, 0 for an NPC.
    void setupPasswordMode(Renderer* renderer, std::int32_t view, std::int32_t kind,
                           std::int32_t itemSlot);
    // 0 the bag is locked, 1 the storage is locked, 2 a password exists; other k give 0.
    static std::int32_t hasPasswordFlag(std::int32_t k);
    // The host's answer to the digits last sent, while the keypad they were typed on is
    // still open.
    void reportSecondPasswordResult(std::int32_t result);
    // OK: what the digits are for depends on the mode.
    void submitPassword();

    std::int32_t view() const { return view_; }
    std::int32_t mode() const { return mode_; }
    std::int32_t kind() const { return kind_; }
    std::int32_t itemSlot() const { return itemSlot_; }
    std::int32_t recentreOnOpen() const { return recentreOnOpen_; }
    // The digit cell (0..9) key i shows; -1 outside 0..9.
    std::int32_t keypadDigit(int i) const;
    // How many digits are typed; the digits themselves are never handed out.
    std::int32_t entryLength() const;
    // Whether any byte of the typed or first entry is still set.
    bool holdsDigits() const;
    std::int32_t composing() const { return composing_; }

    const Button& okButton() const { return okButton_; }
    const Button& cancelButton() const { return cancelButton_; }
    const Button& keyButton(int i) const;
    const Button& clearButton() const { return clearButton_; }

private:
    void drawHeading(Renderer* renderer);
    void drawKeys(Renderer* renderer);
    void drawEntry(Renderer* renderer);
    void shuffleKeypad();
    void clearEntry();
    void wipeDigits();
    void endFlow();
    void kindName(char* out, std::size_t size) const;
    MessageBoxWindow* messageBox() const;
    void clearFrontRequests() const;
    // Kind 12 with the first three lines of text.
    void showResultBox(const char* text, platform::ColorRef colour) const;
    // Kind 1 with title and text.
    void showTitledBox(const char* title, const char* text) const;
    void showRefusal() const;
    // The item slot the keypad was opened from is not held by a window.
    bool itemMayLeave() const;

    WindowManager* windowManager_ = nullptr;
    std::int32_t view_ = kViewSetLock;
    std::int32_t mode_ = kModeNone;
    std::int32_t kind_ = kKindBag;
    std::int32_t keypadDigits_[kKeyCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::int32_t itemSlot_ = 0;
    std::int32_t recentreOnOpen_ = 0;
    char entry_[kEntryBytes] = {};
    char firstEntry_[kEntryBytes] = {};
    Button okButton_;
    Button cancelButton_;
    Button keys_[kKeyCount];
    Button clearButton_;
    HiddenTextField passwordField_;
    std::int32_t composing_ = 0;
    RequestTicket request_;
};

}  // namespace tolvaren
