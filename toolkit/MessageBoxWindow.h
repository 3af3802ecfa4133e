// The one shared dialog for messages, questions and confirmations. The kind decides the skin,
// the layout, the buttons and where the answer goes: the result word that the opening window
// polls, a host function, another window or a host request.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"
#include "toolkit/Button.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class ChatInputLine;
class InventoryModel;
class Renderer;
class WindowManager;

// The premium-currency total of the shop purchase being confirmed; written by the shop
// purchase window, read by the box to decide whether it asks for a second number.
std::uint32_t& purchasePremium();

class MessageBoxWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = 0xffda0000u;
    static constexpr std::uint32_t kCharacterWindowId = 0xffef0000u;
    static constexpr std::uint32_t kShopPurchaseWindowId = 0xffd30000u;
    static constexpr std::int32_t kHiddenX = 329;
    static constexpr std::int32_t kHiddenY = 600;
    static constexpr std::int32_t kShownX = 329;
    static constexpr std::int32_t kShownY = 350;
    static constexpr int kLineCount = 10;
    static constexpr std::int32_t kEditLimit = 9;
    static constexpr std::int32_t kEditInputFlag = 7;

    // Sub-kinds the box itself gives a meaning to.
    static constexpr std::int32_t kSubKindOwnSkin = 8;
    static constexpr std::int32_t kSubKindItem = 16;
    static constexpr std::int32_t kSubKindDeathNotice = 22;

    static constexpr std::int32_t kNoAnswer = 0;
    static constexpr std::int32_t kFirstButton = 1;
    static constexpr std::int32_t kSecondButton = 2;

    // The colour of setMessageTitleText.
    static constexpr platform::ColorRef kWhiteText = 0xFFFFFF;

    // The shop purchase window's onPurchaseConfirmed(entry, amount), called on the window the
    // manager finds under kShopPurchaseWindowId. The default does what that operation does:
    // hostConfirmShopPurchase(entry, amount).
    using PurchaseConfirmer = void (*)(WindowBase* shopWindow, std::int32_t entry,
                                       std::int32_t amount);
    static void confirmPurchaseThroughHost(WindowBase* shopWindow, std::int32_t entry,
                                           std::int32_t amount);
    // Draws the item sub-kind's icon and amount: index is the item id less one. The toolkit
    // knows no items, so the drawing is handed over at creation; without it no icon shows.
    using ItemIconDrawer = void (*)(Renderer& renderer, std::int32_t x, std::int32_t y, int index,
                                    std::int32_t amount);

    // skin: the w006 surface (image slot 255).
    explicit MessageBoxWindow(DisplaySurface* skin);
    ~MessageBoxWindow() override;

    // Opening lays the box out in its next frame (and clears the number fields of kinds 9 and
    // 14); a close is refused while the death notice (sub-kind 22) is not in front and its
    // value1 is not 1.
    void setShown(std::int32_t state, std::int32_t immediate) override;
    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;
    void onClosed() override;
    // Closed at once with no answer (the death question keeps its rule).
    void withdrawQuestion() override;

    // The box among manager's windows; null without a manager or a box.
    static MessageBoxWindow* find(const WindowManager* manager);

    // The death question is open: it must stay answerable, so every other asker is refused.
    bool holdsProtectedQuestion() const;
    // Whether a question tagged subKind may take the box now. An asker checks it before it
    // changes anything of its own, and asks nothing when it is false.
    bool mayAsk(std::int32_t subKind) const;

    // kind, and result, subKind and lineCount back to 0, no window's question; ignored while
    // the death question holds the box. Openers go through prepare.
    void setMessageKind(std::int32_t kind);
    // The kind (result and lines cleared), the opener's sub-kind and the windows that ask
    // (none for a question of the host's): the box closes unanswered when one of them goes.
    // False, with nothing changed, when the box refuses the asker (mayAsk).
    [[nodiscard]] bool prepare(std::int32_t kind, std::int32_t subKind, const QuestionOwner& owner);
    // What every opener does: prepare, the title and text in colour, then open in front. The
    // opener gives up the front requests it means to first. False when refused.
    [[nodiscard]] bool openWith(std::int32_t kind, std::int32_t subKind, const char* title,
                                const char* text, platform::ColorRef colour,
                                const QuestionOwner& owner);
    // The same with text split into lines (at most kLineCount), each in colour.
    [[nodiscard]] bool openWithLines(std::int32_t kind, std::int32_t subKind, const char* text,
                                     platform::ColorRef colour, const QuestionOwner& owner);
    // Texts are cut to 259 bytes on a character boundary; null reads as "".
    void setMessageTexts(const char* title, const char* text, platform::ColorRef colour);
    // White texts. Returns the position right after text's terminator in the caller's buffer
    // (null when text is null).
    const char* setMessageTitleText(const char* title, const char* text);
    // Line i (0..9); i = 0 first empties all ten. An index outside 0..9 stores and counts
    // nothing. Returns the position right after text's terminator (null when text is null).
    const char* addMessageLine(std::int32_t i, const char* text, platform::ColorRef colour);

    // The hidden number field, a child of parent; false when it could not be made.
    bool createNumberEdit(platform::WindowHandle parent, platform::Font* font,
                          std::int32_t charWidth, std::int32_t charHeight, std::int32_t limit);
    const HiddenTextField& numberEdit() const { return numberEdit_; }
    std::int32_t charWidth() const { return charWidth_; }
    std::int32_t charHeight() const { return charHeight_; }
    platform::Font* font() const { return font_; }
    std::int32_t editLimit() const { return editLimit_; }

    void setManager(WindowManager* manager) { manager_ = manager; }
    WindowManager* manager() const { return manager_; }
    void setInventoryModel(InventoryModel* inventory) { inventory_ = inventory; }
    InventoryModel* inventoryModel() const { return inventory_; }
    // The chat input line, handed over at creation.
    void setChatInput(ChatInputLine* chatInput) { chatInput_ = chatInput; }
    ChatInputLine* chatInput() const { return chatInput_; }
    void setItemIconDrawer(ItemIconDrawer drawer) { itemIconDrawer_ = drawer; }
    // Null restores the default.
    void setPurchaseConfirmer(PurchaseConfirmer confirmer) {
        purchaseConfirmer_ = confirmer != nullptr ? confirmer : &confirmPurchaseThroughHost;
    }

    std::int32_t kind() const { return kind_; }
    std::int32_t result() const { return result_; }
    void setResult(std::int32_t result) { result_ = result; }
    std::int32_t subKind() const { return subKind_; }
    void setSubKind(std::int32_t subKind) { subKind_ = subKind; }
    std::int32_t lineCount() const { return lineCount_; }
    void setLineCount(std::int32_t count) { lineCount_ = count; }
    // value1..value4 are 1..4; any other index reads 0 and writes nothing.
    std::int32_t value(int index) const;
    void setValue(int index, std::int32_t v);
    std::int32_t needsSetup() const { return needsSetup_; }
    const char* title() const { return title_; }
    const char* text() const { return text_; }
    platform::ColorRef textColour() const { return textColour_; }
    // "" and 0 outside 0..9.
    const char* line(int i) const;
    platform::ColorRef lineColour(int i) const;

    // The number fields of kinds 9 and 14.
    std::int32_t typedValue() const { return typedValue_; }
    std::int32_t activeField() const { return activeField_; }
    std::int32_t firstFieldValue() const { return firstFieldValue_; }
    std::int32_t secondFieldValue() const { return secondFieldValue_; }

    const Button& firstButton() const { return firstButton_; }
    const Button& secondButton() const { return secondButton_; }
    const Button& fieldButton() const { return fieldButton_; }

private:
    // The background of the kind, chosen in the first frame after an open.
    void chooseBackground(Renderer* renderer);
    void drawLayout(Renderer* renderer);
    // Close, click sound, the result.
    void answer(std::int32_t result);
    void drawTitleBlock(Renderer* renderer, std::int32_t cx, std::int32_t aloneY,
                        std::int32_t titleY, std::int32_t textY);
    void drawCentredLines(Renderer* renderer, std::int32_t cx, std::int32_t firstY,
                          std::int32_t step, int count);
    void drawLayoutC(Renderer* renderer, std::int32_t cx);
    void updateNumberEdit(Renderer* renderer);
    void drawAmountButtons(Renderer* renderer, std::int32_t cx);
    void clearNumberFields();
    void resetQuestion(std::int32_t kind);
    // The number in decimal, caret at the end; nothing while the field does not exist.
    void writeEditNumber(std::int32_t value);
    void openCharacterWindow();
    void confirmPurchase();

    WindowManager* manager_ = nullptr;
    Button firstButton_;
    Button secondButton_;
    Button fieldButton_;
    char title_[kTextLineBytes] = {};
    char text_[kTextLineBytes] = {};
    char lines_[kLineCount][kTextLineBytes] = {};
    std::int32_t kind_ = 0;
    std::int32_t result_ = kNoAnswer;
    std::int32_t value1_ = 0;
    std::int32_t value2_ = 0;
    std::int32_t value3_ = 0;
    std::int32_t value4_ = 0;
    std::int32_t subKind_ = 0;
    std::int32_t lineCount_ = 0;
    std::int32_t needsSetup_ = 0;
    platform::ColorRef textColour_ = 0xFFFFFF;
    platform::ColorRef lineColours_[kLineCount] = {};
    InventoryModel* inventory_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    std::int32_t charWidth_ = 0;
    std::int32_t charHeight_ = 0;
    platform::Font* font_ = nullptr;
    HiddenTextField numberEdit_;
    std::int32_t editLimit_ = 0;

    // The number fields (one box exists).
    std::int32_t typedValue_ = 0;
    std::int32_t activeField_ = 0;
    std::int32_t firstFieldValue_ = 0;
    std::int32_t secondFieldValue_ = 0;

    PurchaseConfirmer purchaseConfirmer_ = &confirmPurchaseThroughHost;
    ItemIconDrawer itemIconDrawer_ = nullptr;
};

}  // namespace tolvaren
