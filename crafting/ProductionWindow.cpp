/*
 * Runs one frame of a window that serves many production modes. setProductionMode resets the
 * shared state (mode, tab flags, page index, confirm panel), and drawFrame then picks the
 * background, places and enables the buttons, tracks the arrows and the close button, and hands
 * over to the repair page or to the production pages, with a tab frame before the latter in tab
 * modes. The low byte of the mode code selects skin, layout, title and tabs. Button rectangles and
 * enabled flags must be set before tracking. Input is handled in the same calls that draw, even
 * when the renderer is null.
 */
#include "crafting/ProductionWindow.h"

#include <algorithm>
#include <cstring>

#include "crafting/ProductionPages.h"
#include "crafting/RecipeTables.h"
#include "crafting/RepairPage.h"
#include "hud/WorldZones.h"
#include "items/InventoryModel.h"
#include "items/ItemRules.h"
#include "items/ItemScrollGrid.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/NoticeBox.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"
#include "toolkit/ButtonPress.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr std::int32_t kTextHeight = 12;
constexpr std::uint32_t kAlignLeft = 0;
constexpr std::uint32_t kAlignCentre = 6;
// Colours hold red in the low byte and blue in the high one, so 0x0000FF is red and 0x00AEFF is an
// orange of red 255, green 174, blue 0.
constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kPanelText = 0x00AEFF;

constexpr int kFrontMarkSlot = 176;
constexpr int kArrowSlot = 93;
constexpr int kButtonSlot = 101;
constexpr int kTabStripSlot = 87;
// These cells are left, top, right, bottom edges within the sheet, whereas setRect takes x, y,
// width and height. The close cell 49..98 by 72..90 is thus 49 by 18, the size placeButtons gives
// closeButton_; change the two together.
constexpr Rect kPrevPressed{0, 0, 34, 34};
constexpr Rect kNextPressed{34, 0, 68, 34};
constexpr Rect kClosePressed{49, 72, 98, 90};
constexpr Rect kCloseNormal{0, 72, 49, 90};
constexpr Rect kNoPressed{49, 18, 98, 36};
constexpr Rect kNoNormal{0, 18, 49, 36};
constexpr Rect kYesPressed{49, 0, 98, 18};
constexpr Rect kYesNormal{0, 0, 49, 18};

// Title and panel positions are offsets from the window's x_ and y_, not screen coordinates.
constexpr std::int32_t kTitleX = 115;
constexpr std::int32_t kTitleY = 46;
constexpr std::int32_t kPanelX = 14;
constexpr std::int32_t kPanelY = 83;
constexpr std::int32_t kPanelWidth = 200;
constexpr std::int32_t kPanelHeight = 100;
constexpr std::uint32_t kPanelAlpha = 144;
constexpr std::int32_t kPanelLineStep = 14;
constexpr int kPanelLines = 12;

constexpr unsigned kMissingMaterialsText = 157;
constexpr unsigned kRequestSentText = 156;
constexpr unsigned kBagFullText = 726;
constexpr unsigned kZone17Title = 1339;
constexpr std::int32_t kTitleZone = 17;

// Titles of the frame by mode byte; 0: none of its own.
unsigned frameTitle(int modeByte) {
    // The result is a message text number. 0 makes drawTitle draw nothing, which is how modes
    // absent from this list end up without a frame title.
    switch (modeByte) {
        case 0x01: return 160;
        case 0x02: return 158;
        case 0x03: return 154;
        case 0x04: return 177;
        case 0x05: return 232;
        case 0x06: return 230;
        case 0x08: return 232;
        case 0x09: return 448;
        case 0x0a: return 483;
        case 0x0b: return 158;
        case 0x0d: return 578;
        case 0x0e: return 582;
        case 0x0f: return 597;
        case 0x10: return 675;
        case 0x11: return 158;
        case 0x12: return 1074;
        case 0x13: return 1131;
        case 0x14: return 1189;
        case 0x16: return 1337;
        default: return 0;
    }
}

// The modes here must match the rows of tabStripRows. Those that isThreeTabMode rejects, 0x0b and
// 0x11, have two tabs.
bool isTabMode(int modeByte) {
    return modeByte == 0x02 || modeByte == 0x05 || modeByte == 0x07 || modeByte == 0x0b ||
           modeByte == 0x11;
}
bool isThreeTabMode(int modeByte) { return modeByte == 0x02 || modeByte == 0x05 || modeByte == 0x07; }

// Rows (top, bottom) of the tab strip cells by mode and selected tab.
bool tabStripRows(int modeByte, int tab, std::int32_t& top, std::int32_t& bottom) {
    struct Rows {
        int mode;
        std::int32_t rows[3][2];
    };
    static constexpr Rows kRows[] = {
        {0x02, {{0, 16}, {16, 32}, {32, 48}}},
        {0x05, {{97, 113}, {113, 129}, {129, 145}}},
        {0x07, {{48, 64}, {64, 80}, {80, 96}}},
        {0x0b, {{145, 161}, {161, 177}, {0, 0}}},
        {0x11, {{177, 193}, {193, 208}, {0, 0}}},
    };
    // Guards the index into rows, which has room for three tabs. On any false return top and
    // bottom are not to be used.
    if (tab < 0 || tab > 2) return false;
    for (const Rows& r : kRows) {
        if (r.mode != modeByte) continue;
        top = r.rows[tab][0];
        bottom = r.rows[tab][1];
        // The {0, 0} filler for the third tab of a two-tab mode fails this test, so no strip is
        // drawn for it. Mode 0x05 with tab 1 gives 113 and 129, a cell 16 high.
        return bottom > top;
    }
    return false;
}

}  // namespace

ProductionWindow::ProductionWindow(DisplaySurface* background, std::int32_t hiddenX,
                                   std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                   float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    for (int i = 0; i < kRepairSlotCount; ++i) repairSlots_[i].setSlotItem(0, 0, i);
    // The window owns this list through a plain pointer and deletes it in the destructor.
    // pageControls and setPageDescription dereference it without a null test, so it must exist for
    // the window's whole life.
    descriptionList_ = new ItemScrollGrid(this);
    dropSources_.clearDropSources();
}

ProductionWindow::~ProductionWindow() {
    delete descriptionList_;
    dropSources_.freeDropSources();
}

// Returns false and changes nothing when the manager has no such window. The cast is unchecked, so
// kWindowId must belong to a ProductionWindow alone.
bool ProductionWindow::openProduction(WindowManager& manager, std::int32_t mode,
                                      std::int32_t multiplier) {
    WindowBase* window = manager.findWindow(kWindowId);
    if (window == nullptr) return false;
    auto* production = static_cast<ProductionWindow*>(window);
    production->openInFront();
    production->setProductionMode(mode, multiplier);
    return true;
}

// Everything left from the former mode is dropped: an open confirm panel would otherwise ask its
// question under the new mode, and an old page index could lie outside the new list. The tab flags
// and tabIndex_ are set together because selectedTab reads the flags, not the index.
void ProductionWindow::setProductionMode(std::int32_t mode, std::int32_t multiplier) {
    productionMode_ = mode;
    priceMultiplier_ = multiplier;
    confirmPanel_.toggled = 0;
    tab0Button_.toggled = 1;
    tab1Button_.toggled = 0;
    tab2Button_.toggled = 0;
    tabIndex_ = 0;
    pageIndex_ = 0;
    scrollDescriptionToTop();
}

const char* ProductionWindow::descriptionLine(int i) const {
    return i >= 0 && i < descriptionRowCount_ ? descriptionLines_[i] : "";
}

// A reference has to refer to something, so an index out of range yields slot 0 instead of an
// error.
const ItemSlot& ProductionWindow::repairSlot(int i) const {
    return repairSlots_[i >= 0 && i < kRepairSlotCount ? i : 0];
}

const Button& ProductionWindow::tabButton(int tab) const {
    if (tab == 1) return tab1Button_;
    if (tab == 2) return tab2Button_;
    return tab0Button_;
}

const Button& ProductionWindow::slotButton(int i) const {
    return slotButtons_[i >= 0 && i < kSlotButtonCount ? i : 0];
}

ProductionWindow::PageControls ProductionWindow::pageControls() {
    // The values are matched by position, so this order must follow the declaration of
    // PageControls.
    return {productButton_, makeButton_,  prevButton_,  nextButton_,        tab0Button_,
            tab1Button_,    slotButtons_, repairSlots_, *descriptionList_, dropSources_};
}

// Only codes of the form 0xfff100XX carry a mode byte: 0xfff10005 gives 5, while a plain 5 gives
// 0. The cast to unsigned lets the upper bits be compared although such codes are negative as
// std::int32_t.
int ProductionWindow::modeByteOf(std::int32_t mode) {
    const std::uint32_t code = static_cast<std::uint32_t>(mode);
    return (code & 0xFFFFFF00u) == 0xfff10000u ? static_cast<int>(code & 0xFFu) : 0;
}

// The result is used twice, as the image slot of the background in drawFrame and as the choice of
// layout in placeButtons, so a mode moved to another skin gets that skin's button positions too.
int ProductionWindow::skinOf(std::int32_t mode) {
    switch (modeByteOf(mode)) {
        case 0x05:
        case 0x07:
        case 0x0b:
        case 0x0f:
        case 0x11:
            return kTallSkin;
        case 0x0c:
            return kRepairSkin;
        default:
            return kDefaultSkin;
    }
}

bool ProductionWindow::isTallMode() const { return skinOf(productionMode_) == kTallSkin; }

void ProductionWindow::scrollDescriptionToTop() {
    if (descriptionList_ != nullptr) descriptionList_->firstRow = 0;
}

WornItemVariants::WornIds ProductionWindow::wornIds() const {
    WornItemVariants::WornIds ids{};
    const CharacterRecord player(hostBindings().player);
    for (int k = 0; k < WornItemVariants::kWornSlotCount; ++k) {
        const int slot = WornItemVariants::kFirstWornSlot + k;
        // The inventory model is preferred, and the character record fills in slot by slot
        // wherever the model is absent or has no cell. The ids are stored from index 0, so entry k
        // belongs to slot kFirstWornSlot + k.
        const ItemSlot* cell =
            inventoryModel_ != nullptr ? inventoryModel_->slot(InventoryModel::SlotArray::Player, slot)
                                       : nullptr;
        ids[static_cast<std::size_t>(k)] = cell != nullptr ? cell->itemId() : player.item(slot).itemId();
    }
    return ids;
}

std::int32_t ProductionWindow::recipeVariantForWorn(std::int32_t recipeId) const {
    return WornItemVariants::variantFor(recipeId, RecipeTables::selectedClass(), wornIds());
}

// Positions are worked out anew from x_ and y_, so the buttons follow the window as it moves. The
// tab buttons are not placed here, since their widths depend on the selected tab; drawTabFrame
// does that.
void ProductionWindow::placeButtons() {
    confirmNoButton_.setRect(x_ + 114, y_ + 155, 49, 18);
    confirmYesButton_.setRect(x_ + 65, y_ + 155, 49, 18);
    confirmPanel_.setRect(x_ + kPanelX, y_ + kPanelY, kPanelWidth, kPanelHeight);
    productButton_.setRect(x_ + 75, y_ + 65, 79, 79);
    prevButton_.setRect(x_ + 27, y_ + 90, 34, 34);
    nextButton_.setRect(x_ + 171, y_ + 90, 34, 34);
    // This must stay below the common positions because the repair skin overrides two of them:
    // prevButton_ goes from a 34 by 34 square at (27, 90) to a 49 by 18 button at (146, 317). It
    // sets no place for makeButton_.
    const int skin = skinOf(productionMode_);
    if (skin == kRepairSkin) {
        RepairPage::placeSlotButtons(*this);
        prevButton_.setRect(x_ + 146, y_ + 317, 49, 18);
        nextButton_.setRect(x_ + 146, y_ + 270, 49, 18);
        closeButton_.setRect(x_ + 146, y_ + 347, 49, 18);
    } else if (skin == kTallSkin) {
        makeButton_.setRect(x_ + 102, y_ + 329, 39, 18);
        closeButton_.setRect(x_ + 147, y_ + 329, 49, 18);
    } else {
        makeButton_.setRect(x_ + 70, y_ + 174, 39, 18);
        closeButton_.setRect(x_ + 114, y_ + 174, 49, 18);
    }
}

// The confirm panel is modal. While it is open only Yes and No can be enabled, and while it is
// closed only the others can. The panel covers x 14 to 214 and y 83 to 183, over the arrows and
// part of the product button, so both groups enabled at once would compete for the same click.
// With frontRequest_ at 0 both groups are off.
void ProductionWindow::enableButtons() {
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    const bool panel = confirmPanel_.toggled != 0;
    confirmNoButton_.enabled = panel ? front : 0;
    confirmYesButton_.enabled = panel ? front : 0;
    const std::int32_t rest = panel ? 0 : front;
    for (Button* b : {&tab2Button_, &tab1Button_, &tab0Button_, &productButton_, &prevButton_,
                      &nextButton_, &makeButton_, &closeButton_}) {
        b->enabled = rest;
    }
}

void ProductionWindow::drawPressedCell(Renderer* renderer, const Button& button, int slot,
                                       const Rect& cell) {
    drawSprite(renderer, button, slot, cell);
    // A held button must not drag the window along with it, so dragging is cancelled in every
    // frame the pressed cell is drawn.
    setDragging(0);
}

// Steps pageIndex_ without a range check: a click on the previous arrow at page 0 leaves -1. Code
// that reads the index afterwards has to cope with values just outside the list. drawFrame calls
// this before the page is drawn, so the page sees the new index in the same frame.
void ProductionWindow::drawArrows(Renderer* renderer) {
    const InputState& in = inputState();
    // In these two modes the description returns to its first row with each page step. Mode 0x11
    // resets it on a tab change but not here.
    const bool resetsList = modeByte() == 0x05 || modeByte() == 0x0b;
    const std::int32_t prev = trackButton(prevButton_, in.mouseX, in.mouseY, in.leftDown);
    // Only the pressed look is drawn; in other states nothing is added and the background shows
    // through.
    if (prev == Button::kPressed) drawPressedCell(renderer, prevButton_, kArrowSlot, kPrevPressed);
    if (prev == Button::kClicked) {
        --pageIndex_;
        playClickSound();
        if (resetsList) scrollDescriptionToTop();
    }
    const std::int32_t next = trackButton(nextButton_, in.mouseX, in.mouseY, in.leftDown);
    if (next == Button::kPressed) drawPressedCell(renderer, nextButton_, kArrowSlot, kNextPressed);
    if (next == Button::kClicked) {
        ++pageIndex_;
        playClickSound();
        if (resetsList) scrollDescriptionToTop();
    }
}

void ProductionWindow::drawClose(Renderer* renderer) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(closeButton_, in.mouseX, in.mouseY, in.leftDown);
    if (state == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
    }
    if (held(state)) {
        drawPressedCell(renderer, closeButton_, kButtonSlot, kClosePressed);
    } else if (renderer != nullptr) {
        renderer->addSprite(closeButton_.x, closeButton_.y, renderer->imageSlot(kButtonSlot),
                            &kCloseNormal);
    }
}

// Tab 2 is tested before tab 1, and no flag set counts as tab 0, so there is a valid answer
// whatever the flags hold.
int ProductionWindow::selectedTab() const {
    if (tab2Button_.toggled == 1) return 2;
    if (tab1Button_.toggled == 1) return 1;
    return 0;
}

// Sets tabIndex_ and the three flags together so they agree, with exactly one flag on for tabs 0
// to 2. The page restarts at 0 because an index into one tab's list means nothing in another's.
void ProductionWindow::selectTab(int tab) {
    tabIndex_ = tab;
    pageIndex_ = 0;
    tab0Button_.toggled = tab == 0 ? 1 : 0;
    tab1Button_.toggled = tab == 1 ? 1 : 0;
    tab2Button_.toggled = tab == 2 ? 1 : 0;
    playClickSound();
}

void ProductionWindow::drawTitle(Renderer* renderer, unsigned textId) {
    if (renderer == nullptr || textId == 0) return;
    renderer->addOutlinedText(x_ + kTitleX, y_ + kTitleY, messageText(textId), kTextHeight, kGreen,
                              kBlack, kAlignCentre);
}

void ProductionWindow::drawTabFrame(Renderer* renderer) {
    const int mode = modeByte();
    const bool three = isThreeTabMode(mode);
    // Taken before the tabs are tracked. On the frame of a click the strip and rectangles still
    // show the old tab, though tabIndex_ is already new for the page drawn next.
    const int shown = selectedTab();
    const std::int32_t ty = y_ + 15;
    if (three) {
        // The selected tab is the widest and its neighbours make room. With tab 2 selected the
        // tabs cover x 26 to 81, 82 to 133 and 134 to 200; with tab 0 selected they cover 26 to
        // 91, 93 to 148 and 149 to 200. The rectangles have to match the strip picture drawn for
        // the same tab.
        if (shown == 2) {
            tab2Button_.setRect(x_ + 134, ty, 66, 16);
            tab1Button_.setRect(x_ + 82, ty, 51, 16);
            tab0Button_.setRect(x_ + 26, ty, 55, 16);
        } else if (shown == 1) {
            tab2Button_.setRect(x_ + 149, ty, 51, 16);
            tab1Button_.setRect(x_ + 82, ty, 66, 16);
            tab0Button_.setRect(x_ + 26, ty, 55, 16);
        } else {
            tab2Button_.setRect(x_ + 149, ty, 51, 16);
            tab1Button_.setRect(x_ + 93, ty, 55, 16);
            tab0Button_.setRect(x_ + 26, ty, 65, 16);
        }
    } else if (shown == 1) {
        tab1Button_.setRect(x_ + 82, ty, 66, 16);
        tab0Button_.setRect(x_ + 26, ty, 55, 16);
    } else {
        tab1Button_.setRect(x_ + 93, ty, 55, 16);
        tab0Button_.setRect(x_ + 26, ty, 65, 16);
    }

    std::int32_t top = 0;
    std::int32_t bottom = 0;
    if (renderer != nullptr && tabStripRows(mode, shown, top, bottom)) {
        const Rect cell{0, top, 175, bottom};
        renderer->addSprite(x_ + 26, y_ + 15, renderer->imageSlot(kTabStripSlot), &cell);
    }

    const InputState& in = inputState();
    Button* tabs[3] = {&tab0Button_, &tab1Button_, &tab2Button_};
    // Two-tab modes start at 1, leaving out tab2Button_, whose rectangle was not set above.
    for (int tab = three ? 2 : 1; tab >= 0; --tab) {
        const std::int32_t state = trackButton(*tabs[tab], in.mouseX, in.mouseY, in.leftDown);
        if (held(state)) setDragging(0);
        if (state != Button::kClicked) continue;
        // There is no test for the tab already shown, so clicking it again also returns to page 0.
        selectTab(tab);
        if (mode == 0x05 || mode == 0x0b || mode == 0x11) scrollDescriptionToTop();
    }

    // Mode 0x11's tab pages carry their own title at the same place, so the frame leaves its
    // own out rather than drawing two texts over each other.
    unsigned title = mode == 0x11 ? 0 : frameTitle(mode);
    if (mode == 0x05) {
        const CharacterRecord player(hostBindings().player);
        // An unbound record has no position to look up, so bound() comes first and the usual title
        // 232 stays.
        if (player.bound() && zoneAt(player.worldX(), player.worldZ()) == kTitleZone) {
            title = kZone17Title;
        }
    }
    if (mode == 0x07) title = 0;
    drawTitle(renderer, title);
}

// Returns true only on the frame Yes is clicked, after closing the panel, so the caller carries
// out the confirmed action once. A closed panel, No, or no click gives false.
bool ProductionWindow::drawConfirmPanel(Renderer* renderer, const char* text) {
    if (confirmPanel_.toggled == 0) return false;
    const std::int32_t px = confirmPanel_.x;
    const std::int32_t py = confirmPanel_.y;
    if (renderer != nullptr) {
        const Rect box{0, 0, kPanelWidth, kPanelHeight};
        renderer->addBox(px, py, &box, kBlack, kPanelAlpha);
        // Every piece keeps its row, an empty one too, so a blank line stays blank.
        char copy[kFetchBufferBytes];
        copyTextBounded(copy, sizeof copy, text != nullptr ? text : "");
        const char* piece = copy;
        for (int i = 0; i < kPanelLines; ++i) {
            const char* end = std::strchr(piece, '\n');
            const std::size_t length =
                end != nullptr ? static_cast<std::size_t>(end - piece) : std::strlen(piece);
            char line[kTextLineBytes];
            // The cut leaves one byte for the terminator and falls between whole characters, since
            // half of a two-byte GBK character would garble the end of the line.
            const std::size_t kept =
                gbkPrefixLength(piece, std::min<std::size_t>(length, kTextLineBytes - 1));
            std::memcpy(line, piece, kept);
            line[kept] = '\0';
            renderer->addOutlinedText(px + 10, py + 15 + kPanelLineStep * i, line, kTextHeight,
                                      kPanelText, kBlack, kAlignLeft);
            // No further newline means this was the last piece. For "a\n\nb" the rows are at py +
            // 15, py + 29 (empty) and py + 43.
            if (end == nullptr) break;
            piece = end + 1;
        }
    }
    const InputState& in = inputState();
    const std::int32_t no = trackButton(confirmNoButton_, in.mouseX, in.mouseY, in.leftDown);
    if (no == Button::kClicked) confirmPanel_.toggled = 0;
    if (held(no)) setDragging(0);
    if (renderer != nullptr) {
        renderer->addSprite(confirmNoButton_.x, confirmNoButton_.y, renderer->imageSlot(kButtonSlot),
                            held(no) ? &kNoPressed : &kNoNormal);
    }
    const std::int32_t yes = trackButton(confirmYesButton_, in.mouseX, in.mouseY, in.leftDown);
    if (held(yes)) setDragging(0);
    if (renderer != nullptr) {
        renderer->addSprite(confirmYesButton_.x, confirmYesButton_.y,
                            renderer->imageSlot(kButtonSlot), held(yes) ? &kYesPressed : &kYesNormal);
    }
    // No wins if both report a click, so a doubtful input never confirms.
    if (yes != Button::kClicked || no == Button::kClicked) return false;
    confirmPanel_.toggled = 0;
    return true;
}

// Rebuilds the text, its rows and the list's layout on every call, then draws the list. On the
// class text page messageId is ignored.
void ProductionWindow::setPageDescription(Renderer* renderer, unsigned messageId) {
    descriptionText_[0] = '\0';
    if (ProductionPages::isClassTextPage(*this)) {
        ProductionPages::composeClassText(*this, descriptionText_, sizeof descriptionText_);
    } else {
        copyTextBounded(descriptionText_, sizeof descriptionText_, messageText(messageId));
    }

    // Rows are cut to the row size on a character boundary; pieces past the last row are left
    // out.
    descriptionRowCount_ = 0;
    const char* p = descriptionText_;
    while (*p != '\0' && descriptionRowCount_ < kDescriptionRows) {
        const char* end = std::strchr(p, '\n');
        const std::size_t len = end != nullptr ? static_cast<std::size_t>(end - p) : std::strlen(p);
        // Empty pieces take no row here, unlike in the confirm panel: "a\n\nb" gives two rows.
        if (len > 0) {
            // A text without a newline is copied in one piece and len is not limited here, so this
            // buffer must be no smaller than descriptionText_.
            char piece[kDescriptionTextBytes];
            std::memcpy(piece, p, len);
            piece[len] = '\0';
            copyTextBounded(descriptionLines_[descriptionRowCount_], kDescriptionRowBytes, piece);
            ++descriptionRowCount_;
        }
        if (end == nullptr) break;
        p = end + 1;
    }

    ItemScrollGrid& list = *descriptionList_;
    list.slots = nullptr;
    list.cellWidth = 6;
    list.rowHeight = 14;
    list.columns = 1;
    // Ten rows of 14 make 140, the same as the bar's run from y_ + 172 to y_ + 312; change these
    // values together.
    list.visibleRows = 10;
    list.setItemCount(descriptionRowCount_);
    list.setBarPosition(x_ + 198, y_ + 172, x_ + 198, y_ + 312);
    list.arrowsOn = frontRequest_ != 0 ? 1 : 0;
    list.x = x_ + 27;
    list.y = y_ + 178;
    if (list.drawTextRows(renderer, descriptionLines_) != 0) setDragging(0);
}

// Does nothing when there is no manager or no notice box, so callers get no sign that the notice
// was not shown. The text is set before the box opens.
void ProductionWindow::showNotice(const char* title, const char* text) {
    if (windowManager_ == nullptr) return;
    WindowBase* window = windowManager_->findWindow(NoticeBox::kWindowId);
    if (window == nullptr) return;
    auto* box = static_cast<NoticeBox*>(window);
    box->setNoticeText(title, text);
    box->openInFront();
}

void ProductionWindow::showMissingMaterials() { showNotice(messageText(kMissingMaterialsText), ""); }

void ProductionWindow::showBagFull() {
    postCentreNotice(messageText(kBagFullText), kRed);
}

void ProductionWindow::showFormattedNotice(const char* titleFormat,
                                           std::initializer_list<FormatArg> args,
                                           const char* text) {
    // The title is built in a member, so it stays valid after this call until the next formatted
    // notice overwrites it.
    formatText(noticeTitle_, titleFormat, args);
    showNotice(noticeTitle_, text);
}

void ProductionWindow::showRequestSent(std::int32_t product) {
    // Products are numbered one above the index itemName takes, so product 500 shows name 499. The
    // name goes in as an argument to "%s", so a percent sign in it is not read as a format.
    showFormattedNotice("%s", {itemName(product - 1)}, messageText(kRequestSentText));
}

std::int32_t ProductionWindow::drawFrame(Renderer* renderer) {
    if (renderer != nullptr) {
        // When the skin's image is missing, the background set earlier stays.
        if (DisplaySurface* skin = renderer->imageSlot(skinOf(productionMode_))) {
            setBackground(skin, 0, 0, 0);
        }
    }
    // A result of 0 ends the frame before any button is placed or tracked, so no click is handled.
    if (drawBackground(renderer, 1) == 0) return 0;

    placeButtons();
    enableButtons();
    const bool repair = productionMode_ == kRepairMode;
    drawFrontMark(renderer, kFrontMarkSlot, repair ? 84 : 80, 3);
    // The repair page skips drawArrows, so its relocated prevButton_ and nextButton_ do not step
    // pageIndex_ here.
    if (repair) {
        RepairPage::setUp(*this, renderer);
    } else {
        drawArrows(renderer);
    }
    drawClose(renderer);

    if (repair) {
        RepairPage::draw(*this, renderer);
    } else if (isTabMode(modeByte())) {
        // The tabs go first, so a tab click in this frame already decides which page is drawn.
        drawTabFrame(renderer);
        ProductionPages::draw(*this, renderer);
    } else {
        ProductionPages::draw(*this, renderer);
    }
    return 1;
}

}  // namespace tolvaren
