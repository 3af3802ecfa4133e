/*
 * Draws and runs the character sheet, a sliding window with one page for the player and one for
 * each of two companions. The work is done in drawFrame: buttons are placed, tracked and drawn in
 * one pass, and a click either changes the window's own state or goes to the host. The companion
 * pages share one name field, one rename button and one switch button, so a change of page ends a
 * rename. The page is drawn before the tabs are tracked, so a newly chosen page appears in the
 * next frame.
 */
#include "hud/CharacterWindow.h"

#include <cstring>
#include <string_view>

#include "hud/LevelExperienceTable.h"
#include "hud/SkillTreeWindow.h"
#include "items/InventoryModel.h"
#include "items/ItemDisplay.h"
#include "items/ItemDrag.h"
#include "items/ItemSlot.h"
#include "items/ItemTable.h"
#include "platform/DeviceContext.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "bridge/PlayerRecord.h"
#include "tolvaren/CompanionRecord.h"
#include "tolvaren/GuildRecord.h"
#include "tolvaren/SpecialEffectRecord.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

// Colours are 0x00BBGGRR, with red in the lowest byte: 0x0000FF is red and 0xFFFF00 is cyan, not
// yellow.
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kValueColour = 0x48D8F8;
constexpr ColorRef kGaugeColour = 0xF8FC00;
constexpr ColorRef kStandingColour = 0xFFFF80;
constexpr ColorRef kClassNameColour = 0xFFFF00;
constexpr ColorRef kExperienceColour = 0x00E821;
constexpr ColorRef kSecondGaugeTextColour = 0xFF8400;
constexpr ColorRef kRaisedColour = 0xFF9600;
constexpr ColorRef kInvalidNameColour = 0xC0C0C0;
constexpr std::int32_t kTextHeight = 12;
constexpr std::int32_t kGaugeTextHeight = 11;
constexpr std::uint32_t kLeft = platform::kTaLeft;
constexpr std::uint32_t kRight = platform::kTaRight;
constexpr std::uint32_t kCentre = platform::kTaCenter;
constexpr std::uint32_t kShadeAlpha = 144;
constexpr std::uint32_t kBarAlpha = 255;

// Image slots.
constexpr int kFrontMarkerSlot = 176;   // w207
constexpr int kTabSlot = 80;            // w123
constexpr int kCloseSheetSlot = 101;    // w101
constexpr int kRenameSheetSlot = 98;    // w104
constexpr int kRaiseSheetSlot = 97;     // w105
constexpr int kClassButtonSlot = 94;    // w108
constexpr int kSwitchSheetSlot = 103;   // b102
constexpr int kNameBackSlot = 166;      // w217
constexpr int kIdentityPanelSlot = 155; // w228
constexpr int kCompanionBPanelSlot = 154;  // w229
constexpr int kLevelPanelSlot = 153;    // w230
constexpr int kCompanionAPanelSlot = 152;  // w231
constexpr int kClassPanelSlot = 150;    // w235
constexpr int kExperienceBarSlot = 188; // b006

// Cells are left, top, right, bottom within an image sheet, so {0, 72, 49, 90} is 49 wide and 18
// high.
constexpr Rect kPlayerTab{0, 0, 19, 104};
constexpr Rect kCompanionATab{19, 0, 38, 104};
constexpr Rect kCompanionBTab{38, 0, 57, 104};
constexpr Rect kCloseNormal{0, 72, 49, 90};
constexpr Rect kClosePressed{49, 72, 98, 90};
constexpr Rect kRaiseIdle{0, 0, 22, 21};
constexpr Rect kRaiseHover{0, 21, 22, 42};
constexpr Rect kRaisePressed{0, 42, 22, 63};
constexpr Rect kClassClosedNormal{0, 0, 62, 19};
constexpr Rect kClassClosedPressed{62, 0, 124, 19};
// The class button changes sheets with its state: the closed cells are cut from kClassButtonSlot,
// the open ones from kCloseSheetSlot, which also holds the close button.
constexpr Rect kClassOpenNormal{0, 0, 49, 18};
constexpr Rect kClassOpenPressed{49, 0, 98, 18};
constexpr Rect kNameBackRenaming{0, 0, 94, 18};
constexpr Rect kNameBack{0, 18, 94, 36};
constexpr Rect kRenameRenaming{195, 18, 234, 36};
constexpr Rect kRenameNormal{195, 0, 234, 18};
constexpr Rect kSwitchAOn{25, 50, 50, 75};
constexpr Rect kToggleOn{0, 75, 25, 99};
constexpr Rect kSwitchBOn{0, 50, 25, 75};

constexpr std::int32_t kExperienceBarWidth = 147;
constexpr std::int32_t kExperienceBarHeight = 5;
constexpr int kIdentityBytes = 64;

constexpr unsigned kFirstGaugeText = 122;
constexpr unsigned kSecondGaugeText = 123;
constexpr unsigned kInvalidNameText = 509;
constexpr unsigned kClassNamesText = 575;
constexpr unsigned kRenameText = 887;
constexpr unsigned kSwitchOnText = 888;
constexpr unsigned kSwitchOffText = 889;
constexpr unsigned kToggleText = 890;

// Indexed by class code less kFirstClassCode, in the same order as the words of message text
// kClassNamesText. The numbers are one higher than the index drawItemIcon is given.
constexpr int kEmblemItems[CharacterWindow::kClassCount] = {1347, 1437, 1377, 1467,
                                                            1407, 1497, 1527, 1557};
// Items that a right click in companion B's cells leaves alone.
constexpr int kKeptItems[] = {267, 495, 533, 747, 842, 1625};

// Heights of the raise buttons below the window's top. The first two rows spend the first
// attribute pool and the other three the second, so the order here must agree with the i < 2 test
// in drawRaiseButtons.
constexpr std::int32_t kRaiseY[CharacterWindow::kRaiseButtonCount] = {108, 129, 194, 215, 236};
struct Place {
    std::int32_t x, y;
};
// Two rows of two, left to right and then down. The position in this list is also the offset from
// kFirstCellSlot in companion B's container.
constexpr Place kCellPlaces[CharacterWindow::kCellCount] = {{47, 161}, {86, 161}, {47, 199}, {86, 199}};

// A click counts as hovering too, so highlight and tooltip do not drop out for the frame in which
// the button is released.
bool active(std::int32_t state) { return state == Button::kHover || state == Button::kClicked; }

// The number's text as a 16-byte buffer holds it.
void number(Renderer* r, CachedText& kept, std::int32_t x, std::int32_t y, std::int32_t n,
            ColorRef colour, std::uint32_t align = kCentre) {
    drawOutlinedText(r, x, y, kept.text(16, "%d", {n}), colour, align);
}

void plainNumber(Renderer* r, CachedText& kept, std::int32_t x, std::int32_t y, std::int32_t n,
                 ColorRef colour) {
    r->addText(x, y, kept.text(16, "%d", {n}), kTextHeight, colour, kCentre);
}

// A host text field, copied out whole characters at a time and terminated.
struct FieldText {
    // The temporary lives until the end of the full expression, so its text can be passed straight
    // to the drawing call. The pointer must not be kept after that statement.
    explicit FieldText(std::string_view s) { copyTextBounded(text, sizeof text, s); }
    char text[kIdentityBytes];
};

void levelText(Renderer* r, CachedText& kept, std::int32_t x, std::int32_t y,
               const CharacterRecord& record) {
    // The percent sign is passed as a %c argument. Level 12 with 50 of 200 experience gives "12
    // (25.00%)"; a percentage below 10 is padded to five places with a space.
    const char* line =
        kept.text(64, "%d (%5.2f%c)",
                  {static_cast<int>(record.levelSigned()),
                   CharacterWindow::percentOf(record.experience(), record.experienceNeeded()), '%'});
    drawOutlinedText(r, x, y, line, kValueColour, kCentre);
}

// The records are wrapped anew from the current host bindings on each call, so the window holds
// none of its own between frames.
CompanionRecord companionA() { return CompanionRecord(hostBindings().companionA); }
CompanionRecord companionB() { return CompanionRecord(hostBindings().companionB); }

bool isKeptItem(int id) {
    for (int kept : kKeptItems) {
        if (kept == id) return true;
    }
    return false;
}

// Word n of a text split at white space, into out; false when there are fewer words.
bool wordOf(const char* s, int n, char* out, std::size_t size) {
    // Splitting byte by byte works for GBK text, because the second byte of a two-byte character
    // is 0x40 or above and so cannot equal one of these four. In "Ab Cd Ef" word 1 is "Cd".
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    int word = 0;
    const char* p = s;
    while (*p != '\0') {
        while (*p != '\0' && space(*p)) ++p;
        if (*p == '\0') break;
        const char* start = p;
        while (*p != '\0' && !space(*p)) ++p;
        if (word == n) {
            // A word too long for the buffer is cut and still counts as found. One byte is kept
            // back for the terminator, so size must be at least 1.
            const std::size_t length = static_cast<std::size_t>(p - start);
            const std::size_t kept = gbkPrefixLength(start, length < size - 1 ? length : size - 1);
            std::memcpy(out, start, kept);
            out[kept] = '\0';
            return true;
        }
        ++word;
    }
    return false;
}

}  // namespace

CharacterWindow::CharacterWindow(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    // setOwnedInputFlags takes a bit mask, while the setInputFlag calls below take the flag's
    // number; hence the shift here alone.
    setOwnedInputFlags(1u << kInputFlag);
}

CharacterWindow::~CharacterWindow() = default;

bool CharacterWindow::createCompanionNameEdit(platform::WindowHandle parent, platform::Font* font,
                                              std::int32_t charWidth, std::int32_t charHeight,
                                              std::int32_t limit) {
    nameCharWidth_ = charWidth;
    nameCharHeight_ = charHeight;
    TextFieldRules companionNameFieldRules;
    companionNameFieldRules.swallow(9).swallow(27);
    // The field's width is reckoned from kStandardColumns, the same count that drawRenamePanel
    // gives as visibleColumns. Change both together, or the drawn part no longer matches the
    // field.
    return companionNameField_.create(
        TextFieldKind::SingleLine, TextFieldFamily::Id::CharacterRename, companionNameFieldRules,
        parent, font, charWidth, charHeight, limit, charWidth * HiddenTextField::kStandardColumns,
        HiddenTextField::kStandardHeight);
}

// The two areas are function statics, so they are shared by all windows of this class. Any gauge
// number but 0 gives the second one. Their rectangles are set by drawCompanionGauges.
Button& CharacterWindow::gaugeHoverArea(int gauge) {
    static Button areas[2];
    return areas[gauge == 0 ? 0 : 1];
}

// An index out of range yields a blank static record, so the caller gets a valid reference for any
// number. cellButton and tabButton do the same.
const Button& CharacterWindow::raiseButton(int i) const {
    static const Button none;
    return i >= 0 && i < kRaiseButtonCount ? raiseButtons_[i] : none;
}

const Button& CharacterWindow::cellButton(int k) const {
    static const Button none;
    return k >= 0 && k < kCellCount ? cellButtons_[k] : none;
}

// The array runs backwards: page 0 gives tabButtons_[2], which drawTabs uses for the player, and
// page 2 gives tabButtons_[0], companion B's.
const Button& CharacterWindow::tabButton(int page) const {
    static const Button none;
    return page >= 0 && page < 3 ? tabButtons_[2 - page] : none;
}

// The value is level * total / 40 + total / 2, with both divisions rounding toward zero on their
// own. Level 50 and total 101 give 5050 / 40 = 126 plus 50, so 176. The product and the sum are
// formed unsigned so that a large input wraps round instead of being a signed overflow, which is
// undefined.
std::int32_t CharacterWindow::firstDerivedValue(std::int32_t level, std::int32_t total) {
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(level) *
                                                   static_cast<std::uint32_t>(total));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(product / 40) +
                                     static_cast<std::uint32_t>(total / 2));
}

// Here the value is level * total / 22 + total - 7, wrapping in the same way. Level 50 and total
// 101 give 229 + 101 - 7 = 323; a total of 0 gives -7, as nothing holds the result at zero.
std::int32_t CharacterWindow::secondDerivedValue(std::int32_t level, std::int32_t total) {
    const auto product = static_cast<std::int32_t>(static_cast<std::uint32_t>(level) *
                                                   static_cast<std::uint32_t>(total));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(product / 22) +
                                     static_cast<std::uint32_t>(total) - 7u);
}

// A whole of 0 gives 0 instead of a division by zero. The result is not capped: 150 of 100 is
// 150.0, and a caller that needs a limit must apply it, as drawIdentity does for its bar.
double CharacterWindow::percentOf(std::uint32_t part, std::uint32_t whole) {
    if (whole == 0) return 0.0;
    return 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// 0 means that the code is not one of the known classes. drawClassPanel relies on this to skip
// both the name and the emblem.
int CharacterWindow::classEmblemItem(int classCode) {
    const int i = classCode - kFirstClassCode;
    return i >= 0 && i < kClassCount ? kEmblemItems[i] : 0;
}

// Clearing nameFieldFocused_ as well keeps drawFrame from cancelling again in later frames while
// the window is not in front.
void CharacterWindow::cancelNameComposition() {
    companionNameField_.cancelComposition();
    nameFieldFocused_ = 0;
}

// The composition is cancelled before the base class starts to close the window, so half-typed
// input does not outlast the request to close.
void CharacterWindow::setShown(std::int32_t state, std::int32_t immediate) {
    if (state == kClosed) cancelNameComposition();
    WindowBase::setShown(state, immediate);
}

// Puts back what a later opening must not inherit: the class panel is shut, no rename is running
// and the input flag is released. The chosen page is kept.
void CharacterWindow::onClosed() {
    inputState().setInputFlag(kInputFlag, 0);
    classPanelButton_.toggled = 0;
    renameButton_.toggled = 0;
}

// These are the conditions under which drawRenamePanel acts on Enter: the window is open, a rename
// is running and one of the two companion pages is chosen.
bool CharacterWindow::takesEnter() const {
    return openState_ == kOpen && renaming() &&
           (pageId_ == kCompanionAPage || pageId_ == kCompanionBPage);
}

// One name field serves both companions, and the page being drawn decides which of them submitName
// renames. A rename carried across pages could therefore give the name to the wrong companion. The
// typed text itself stays until the next click on the rename button empties the field.
void CharacterWindow::setPage(std::int32_t pageId) {
    inputState().setInputFlag(kInputFlag, 0);
    renameButton_.toggled = 0;
    pageId_ = pageId;
}

// Ends a rename from the keyboard. The toggled flag is cleared by hand here, whereas a click on
// the rename button changes it during tracking.
void CharacterWindow::endRename() {
    renameButton_.toggled = 0;
    inputState().setInputFlag(kInputFlag, 0);
}

// Tracks against the left button. A press that lands on a control clears dragging_, so that the
// same press does not also move the window.
std::int32_t CharacterWindow::track(Button& button) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
    if (state == Button::kPressed) dragging_ = 0;
    return state;
}

// Hands out the kept texts in drawing order, starting again at 0 in each drawn frame, so a number
// that keeps its place in the order gets the same entry back. The player page takes up to 18: six
// for the gauges, five for the attributes, five in the right column and two for the level lines.
// Once the entries run out, further numbers share the last one.
CachedText& CharacterWindow::nextNumberText() {
    const std::size_t k = nextNumberText_ < kNumberTexts ? nextNumberText_++ : kNumberTexts - 1;
    return numberTexts_[k];
}

std::int32_t CharacterWindow::drawFrame(Renderer* renderer) {
    const CharacterRecord self = player();
    // This comes before the test for a visible window, so companion A is made inactive below
    // kCompanionALevel even while the sheet is closed.
    if (self.levelSigned() < kCompanionALevel) companionA().setActive(0);
    // drawBackground is called even without a renderer. In that case the frame then ends before
    // any button is tracked, so no click is taken.
    if (drawBackground(renderer, 1) == 0 || renderer == nullptr) return 0;

    nextNumberText_ = 0;
    // While frontRequest_ is 0 the window's buttons are disabled, so a click meant for a window
    // above does not act here too. The gauge hover areas are not in these lists, and dropOnCells
    // enables the cells again for a drop.
    for (Button* b : {&renameButton_, &switchButton_, &classPanelButton_, &closeButton_}) {
        b->enabled = frontRequest_;
    }
    for (Button& b : cellButtons_) b.enabled = frontRequest_;
    for (Button& b : raiseButtons_) b.enabled = frontRequest_;
    for (Button& b : tabButtons_) b.enabled = frontRequest_;

    if (frontRequest_ != 0) {
        nameFieldFocused_ = 1;
        drawSprite(renderer, x_ + 80, y_ + 3, kFrontMarkerSlot, nullptr);
    } else if (nameFieldFocused_ != 0) {
        // nameFieldFocused_ remembers that the window was in front. The cancel therefore runs
        // once, in the first frame after it falls back, and not in every frame behind another
        // window.
        cancelNameComposition();
    }

    switch (pageId_) {
        case kPlayerPage:
            drawPlayerPage(renderer);
            drawSprite(renderer, x_ + 229, y_ + 8, kTabSlot, &kPlayerTab);
            break;
        case kCompanionAPage:
            // The class panel belongs to the player page. Shutting it here means that a return
            // from a companion page finds it closed.
            classPanelButton_.toggled = 0;
            drawCompanionAPage(renderer);
            drawSprite(renderer, x_ + 229, y_ + 113, kTabSlot, &kCompanionATab);
            break;
        case kCompanionBPage:
            classPanelButton_.toggled = 0;
            // The frame's return value is not the host's concern; the window is still shown.
            if (!drawCompanionBPage(renderer)) return 1;
            drawSprite(renderer, x_ + 229, y_ + 215, kTabSlot, &kCompanionBTab);
            break;
        default:
            break;
    }
    drawTabs(renderer);
    drawCloseButton(renderer);
    return 1;
}

void CharacterWindow::drawTabs(Renderer*) {
    Button& playerTab = tabButtons_[2];
    Button& aTab = tabButtons_[1];
    Button& bTab = tabButtons_[0];
    // The rectangles are set anew in each frame because x_ and y_ change as the window slides.
    playerTab.setRect(x_ + 229, y_ + 8, 17, 104);
    aTab.setRect(x_ + 229, y_ + 112, 17, 104);
    bTab.setRect(x_ + 229, y_ + 216, 17, 104);
    if (track(playerTab) == Button::kClicked) {
        playClickSound();
        setPage(kPlayerPage);
    }
    if (track(aTab) == Button::kClicked) {
        playClickSound();
        // The click sound is heard even for an inactive companion, but the page changes only if
        // the host's record says the companion is active.
        if (companionA().active() != 0) setPage(kCompanionAPage);
    }
    if (track(bTab) == Button::kClicked) {
        playClickSound();
        if (companionB().active() != 0) setPage(kCompanionBPage);
    }
}

void CharacterWindow::drawCloseButton(Renderer* renderer) {
    closeButton_.setRect(x_ + 159, y_ + 328, 49, 18);
    const std::int32_t state = track(closeButton_);
    drawSprite(renderer, closeButton_.x, closeButton_.y, kCloseSheetSlot,
               state == Button::kPressed ? &kClosePressed : &kCloseNormal);
    if (state == Button::kClicked) {
        // Goes through this class's setShown, which cancels a running composition first. The 0
        // asks for the normal slide and not for an immediate close.
        setShown(kClosed, 0);
        playClickSound();
    }
}

void CharacterWindow::drawPlayerPage(Renderer* renderer) {
    const CharacterRecord self = player();
    drawIdentity(renderer, self, true);
    drawStats(renderer, self, true);
    drawLevelLines(renderer, self, true);
    // The last argument is the number sent for the top button, so the player's five buttons send 1
    // to 5. Companion A's page passes 6 and sends 6 to 10.
    drawRaiseButtons(renderer, self, 1);
    drawClassPanel(renderer, self);
}

void CharacterWindow::drawCompanionAPage(Renderer* renderer) {
    const CompanionRecord a = companionA();
    drawIdentity(renderer, a, false);
    drawStats(renderer, a, false);
    drawLevelLines(renderer, a, false);
    drawRaiseButtons(renderer, a, 6);
    drawRenamePanel(renderer, a, 1);
    drawCompanionASwitches(renderer);
}

// Returns false when a right click met one of the kept items; drawFrame then leaves out the rest
// of the sheet for that frame.
bool CharacterWindow::drawCompanionBPage(Renderer* renderer) {
    const CompanionRecord b = companionB();
    drawIdentity(renderer, b, false);
    drawSprite(renderer, x_ + 14, y_ + 108, kCompanionBPanelSlot, nullptr);
    number(renderer, nextNumberText(), x_ + 182, y_ + 142, b.hp(), kWhite);
    number(renderer, nextNumberText(), x_ + 182, y_ + 188, b.companionValue(0), kWhite);
    number(renderer, nextNumberText(), x_ + 182, y_ + 234, b.companionValue(1), kWhite);
    drawLevelLines(renderer, b, false);
    if (!drawCells(renderer)) return false;
    // Must follow drawCells, which sets the rectangles that the drop is tested against.
    dropOnCells();
    drawRenamePanel(renderer, b, 2);
    drawCompanionBSwitch(renderer);
    return true;
}

// The player's page gets four lines of text. A companion gets the panel with the experience bar;
// its name is left to drawRenamePanel, which may show the edit field in that place instead.
void CharacterWindow::drawIdentity(Renderer* renderer, const CharacterRecord& record, bool self) {
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    if (self) {
        drawOutlinedText(renderer, x + 131, y + 23, FieldText(record.firstIdentity()).text, kGreen,
                         kCentre);
        drawOutlinedText(renderer, x + 131, y + 45, FieldText(record.name()).text, kGreen, kCentre);
        drawOutlinedText(renderer, x + 131, y + 65, FieldText(record.secondIdentity()).text, kWhite,
                         kCentre);
        drawOutlinedText(renderer, x + 131, y + 86,
                         FieldText(GuildRecord(hostBindings().guild).name()).text, kWhite, kCentre);
        return;
    }
    drawSprite(renderer, x + 14, y + 16, kIdentityPanelSlot, nullptr);
    // The bar is 147 pixels at 100%, so 50% gives 73.5, cut to 73. The limit applies to the bar
    // alone: at 150% it is full while the text below reads 150.00%.
    const double percent = percentOf(record.experience(), record.experienceNeeded());
    if (percent > 0.0) {
        // Past the next level the bar is full; the sheet holds no more.
        const double bar = percent >= 100.0 ? kExperienceBarWidth : kExperienceBarWidth * percent / 100.0;
        const Rect cell{0, 0, static_cast<std::int32_t>(bar), kExperienceBarHeight};
        drawSprite(renderer, x + 55, y + 74, kExperienceBarSlot, &cell);
    }
    char buf[48];
    formatText(buf, "%5.2f%c", {percent, '%'});
    drawOutlinedText(renderer, x + 128, y + 71, buf, kExperienceColour, kCentre);
}

void CharacterWindow::drawStats(Renderer* renderer, const CharacterRecord& record, bool self) {
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    struct Gauge {
        std::int32_t y;
        std::int32_t current;
        std::int32_t maximum;
        ColorRef colour;
    };
    const Gauge gauges[3] = {{112, record.hp(), record.maxHp(), kGaugeColour},
                             {133, record.mp(), record.maxMp(), kGaugeColour},
                             {154, record.thirdGauge(), record.maxThirdGauge(), kWhite}};
    // The current value ends left of the slash and the maximum starts right of it, so both numbers
    // grow away from it and do not run into it as they get longer.
    for (const Gauge& g : gauges) {
        number(renderer, nextNumberText(), x + 85, y + g.y, g.current, g.colour, kRight);
        drawOutlinedText(renderer, x + 88, y + g.y, "/", kWhite, kCentre);
        number(renderer, nextNumberText(), x + 91, y + g.y, g.maximum, kWhite, kLeft);
    }

    // The bonus from learned nodes applies to the player alone. It stays zero for a companion, and
    // also when there is no window manager or the skill tree window is not found.
    std::int32_t bonus[3] = {};
    if (self && windowManager_ != nullptr) {
        if (const WindowBase* w = windowManager_->findWindow(SkillTreeWindow::kWindowId)) {
            // The cast rests on the window id: whatever window is registered under
            // SkillTreeWindow::kWindowId must be a SkillTreeWindow.
            static_cast<const SkillTreeWindow*>(w)->countLearnedAttributeNodes(bonus);
        }
    }
    std::int32_t totals[3];
    // The sums include the bonus and also feed the two derived values below, so a learned node
    // changes both displays.
    for (int n = 0; n < 3; ++n) totals[n] = record.baseAttribute(n) + record.addedAttribute(n) + bonus[n];

    plainNumber(renderer, nextNumberText(), x + 88, y + 176, record.firstAttributePool(), kWhite);
    number(renderer, nextNumberText(), x + 88, y + 199, totals[0], kValueColour);
    number(renderer, nextNumberText(), x + 88, y + 220, totals[1], kValueColour);
    number(renderer, nextNumberText(), x + 88, y + 241, totals[2], kValueColour);
    plainNumber(renderer, nextNumberText(), x + 88, y + 263, record.secondAttributePool(), kValueColour);

    const std::int32_t level = record.levelSigned();
    const std::int32_t d1 = firstDerivedValue(level, totals[0]);
    const std::int32_t d2 = secondDerivedValue(level, totals[1]);
    // A companion's page ends here, with no level-side value and no effect modifiers. Its panel is
    // drawn before the two numbers because it would otherwise cover them.
    if (!self) {
        drawSprite(renderer, x + 152, y + 108, kCompanionAPanelSlot, nullptr);
        number(renderer, nextNumberText(), x + 182, y + 188, d1, kWhite);
        number(renderer, nextNumberText(), x + 182, y + 234, d2, kWhite);
        return;
    }
    number(renderer, nextNumberText(), x + 182, y + 142, record.levelSideValue(), kWhite);
    const SpecialEffectRecord effect(hostBindings().specialEffect);
    // bound() is tested first, so the record's fields are read only when the host has supplied
    // one. Without a shown icon both modifiers count as 0.
    const bool modified = effect.bound() && effect.iconShown() != 0;
    const std::int32_t modifiers[2] = {modified ? effect.modifier1() : 0, modified ? effect.modifier2() : 0};
    const std::int32_t values[2] = {d1, d2};
    const std::int32_t lines[2] = {188, 234};
    // A modifier is shown beside the value and not added to it. With one present the value moves 8
    // pixels left, from x + 182 to x + 174, and the modifier is centred at x + 190. A 5 appears as
    // "+5" in the raised colour; a -3 brings its own sign through "%d" and is red.
    for (int i = 0; i < 2; ++i) {
        std::int32_t valueX = x + 182;
        if (modifiers[i] != 0) {
            const char* shown = nextNumberText().text(16, modifiers[i] > 0 ? "%+d" : "%d", {modifiers[i]});
            drawOutlinedText(renderer, x + 190, y + lines[i], shown, modifiers[i] > 0 ? kRaisedColour : kRed, kCentre);
            valueX = x + 174;
        }
        number(renderer, nextNumberText(), valueX, y + lines[i], values[i], kWhite);
    }
}

void CharacterWindow::drawLevelLines(Renderer* renderer, const CharacterRecord& record, bool self) {
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    if (self) {
        levelText(renderer, nextNumberText(), x + 161, y + 287, record);
        const std::int32_t standing = record.standing();
        // Above zero, below zero and exactly zero have three separate colours.
        const ColorRef colour = standing > 0 ? kStandingColour : standing < 0 ? kRed : kValueColour;
        number(renderer, nextNumberText(), x + 161, y + 309, standing, colour);
        return;
    }
    drawSprite(renderer, x + 14, y + 282, kLevelPanelSlot, nullptr);
    levelText(renderer, nextNumberText(), x + 109, y + 292, record);
    drawCompanionGauges(renderer, record);
}

// Both bars have a fixed right edge at x + 131 and grow to the left, up to 89 pixels. A value of
// 50 gives 44.5, cut to 44, so the box starts at x + 87. A value outside its range draws neither
// bar nor text.
void CharacterWindow::drawCompanionGauges(Renderer* renderer, const CharacterRecord& record) {
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    char buf[16];
    const std::int32_t first = record.gauge100();
    if (first >= 0 && first <= 100) {
        const auto width = static_cast<std::int32_t>(0.89 * first);
        const Rect bar{0, 0, width, 3};
        // This gauge turns red when it is high, from 80 upward; the second turns red when it is
        // low.
        renderer->addBox(x + 131 - width, y + 317, &bar, first < 80 ? kWhite : kRed, kBarAlpha);
        formatText(buf, "%d%c", {first, '%'});
        drawOutlinedText(renderer, x + 64, y + 313, buf, kExperienceColour, kLeft,
                         kGaugeTextHeight);
    }
    const std::int32_t raw = record.gauge300();
    if (raw >= 0 && raw <= 300) {
        // The raw value runs to 300 and is divided by 3, rounding down. A raw 89 becomes 29 and is
        // red; 90 becomes 30 and is green.
        const std::int32_t percent = raw / 3;
        const auto width = static_cast<std::int32_t>(0.89 * percent);
        const Rect bar{0, 0, width, 3};
        renderer->addBox(x + 131 - width, y + 333, &bar, percent < 30 ? kRed : kGreen, kBarAlpha);
        formatText(buf, "%d%c", {percent, '%'});
        drawOutlinedText(renderer, x + 110, y + 329, buf, kSecondGaugeTextColour, kRight,
                         kGaugeTextHeight);
    }
    // The areas are placed whether or not the bars were drawn, so the tooltips also work for a
    // value out of range.
    Button& firstArea = gaugeHoverArea(0);
    Button& secondArea = gaugeHoverArea(1);
    firstArea.setRect(x + 37, y + 312, 94, 11);
    secondArea.setRect(x + 37, y + 329, 94, 11);
    if (track(firstArea) == Button::kHover) {
        drawOutlinedText(renderer, firstArea.x + 64, firstArea.y - 3, messageText(kFirstGaugeText),
                         kWhite, kCentre);
    }
    if (track(secondArea) == Button::kHover) {
        drawOutlinedText(renderer, secondArea.x + 27, secondArea.y - 5,
                         messageText(kSecondGaugeText), kWhite, kCentre);
    }
}

void CharacterWindow::drawRaiseButtons(Renderer* renderer, const CharacterRecord& record,
                                       int firstAttribute) {
    for (int i = 0; i < kRaiseButtonCount; ++i) {
        Button& b = raiseButtons_[i];
        b.setRect(x_ + 119, y_ + kRaiseY[i], 22, 20);
        const std::int32_t state = track(b);
        const Rect* cell = state == Button::kPressed ? &kRaisePressed : active(state) ? &kRaiseHover : &kRaiseIdle;
        drawSprite(renderer, b.x, b.y, kRaiseSheetSlot, cell);
        if (state != Button::kClicked) continue;
        playClickSound();
        // Rows 0 and 1 draw on the first pool, the rest on the second. With an empty pool the
        // click makes its sound but no request is sent. The record is not changed here; on
        // companion A's page the third button sends 6 + 2 = 8.
        const std::int32_t pool = i < 2 ? record.firstAttributePool() : record.secondAttributePool();
        if (pool > 0) hostcall::hostRaiseAttribute(firstAttribute + i);
    }
}

void CharacterWindow::drawClassPanel(Renderer* renderer, const CharacterRecord& record) {
    Button& b = classPanelButton_;
    // Read before tracking, because a click changes the flag within track. The rectangle must be
    // where the button stood in the last frame, at 26 when closed or 33 when open.
    const bool wasOpen = b.toggled != 0;
    b.setRect(x_ + (wasOpen ? 33 : 26), y_ + 328, 62, 19);
    const std::int32_t state = track(b);
    if (state == Button::kClicked) playClickSound();
    const bool held = state == Button::kPressed;
    // This reads the flag after tracking, so a click opens or shuts the panel within the same
    // frame.
    if (b.toggled == 0) {
        drawSprite(renderer, x_ + 26, y_ + 328, kClassButtonSlot,
                   held ? &kClassClosedPressed : &kClassClosedNormal);
        return;
    }
    drawSprite(renderer, x_ + 33, y_ + 328, kCloseSheetSlot,
               held ? &kClassOpenPressed : &kClassOpenNormal);
    drawSprite(renderer, x_ + 14, y_ + 282, kClassPanelSlot, nullptr);
    const int classCode = record.classCode();
    char buf[kTextLineBytes];
    // A non-zero emblem also proves that the class code is in range, so the word number passed
    // below is not negative.
    if (classEmblemItem(classCode) != 0) {
        if (wordOf(messageText(kClassNamesText), classCode - kFirstClassCode, buf, sizeof buf)) {
            drawOutlinedText(renderer, x_ + 113, y_ + 288, buf, kClassNameColour, kCentre);
        }
        // The item number is one higher than the icon index: 1347 draws icon 1346.
        drawItemIcon(*renderer, x_ + 51, y_ + 294, classEmblemItem(classCode) - 1);
    }
    // A class level outside the table, or its first entry of 0, shows 0.00%.
    const int classLevel = record.classLevel();
    formatText(buf, "%d (%5.2f%c)",
               {classLevel, percentOf(record.classExperience(), LevelExperienceTable::at(classLevel)), '%'});
    drawOutlinedText(renderer, x_ + 135, y_ + 309, buf, kValueColour, kCentre);
}

// An invalid name brings a notice and an empty one is dropped silently; neither reaches the host.
// Ending the rename is left to the caller, which does so whatever the outcome here.
void CharacterWindow::submitName(int type) {
    char name[HiddenTextField::kReadBytes];
    companionNameField_.readText(name);
    if (isInvalidNameText(name) != 0) {
        postCentreNotice(messageText(kInvalidNameText), kInvalidNameColour);
        return;
    }
    if (name[0] == '\0') return;
    if (type == 1) {
        hostcall::hostRenameCompanionA(name);
    } else {
        hostcall::hostRenameCompanionB(name);
    }
}

void CharacterWindow::drawRenamePanel(Renderer* renderer, const CharacterRecord& record, int type) {
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    renameButton_.setRect(x + 45, y + 41, 39, 18);
    drawSprite(renderer, x + 85, y + 41, kNameBackSlot,
               renaming() ? &kNameBackRenaming : &kNameBack);
    if (!renaming()) {
        drawOutlinedText(renderer, x + 131, y + 44, FieldText(record.name()).text, kGreen, kCentre);
    } else {
        // Asked for in each frame of a rename, and made to depend on frontRequest_, so the field
        // holds the keyboard only while the window is in front.
        companionNameField_.claimKeyboard(frontRequest_ != 0, kInputFlag);
        TextFieldLook look;
        look.visibleColumns = HiddenTextField::kStandardColumns;
        companionNameField_.drawField(renderer, x + 90, y + 44, look);
        // Enter is handled before the button is tracked. The text stays in the field, and the next
        // click on the button clears it.
        if ((inputState().keysPressed[0] & InputState::kKeyEnter) != 0) {
            submitName(type);
            endRename();
        }
    }

    // Taken after the Enter step and before tracking. A rename that Enter has just ended thus
    // counts as over, and the value still tells whether a click in this frame starts or ends one.
    const bool before = renaming();
    const std::int32_t state = track(renameButton_);
    if (state == Button::kClicked) {
        if (!before) {
            inputState().setInputFlag(kInputFlag, 1);
        } else {
            // Unfinished input is cancelled before the field is read, so it cannot become part of
            // the submitted name.
            companionNameField_.cancelComposition();
            submitName(type);
            inputState().setInputFlag(kInputFlag, 0);
        }
        playClickSound();
        // Runs for both kinds of click. At the end it must come after submitName, which reads the
        // field; at the start it gives an empty field for the new name.
        companionNameField_.setText("");
    }
    drawSprite(renderer, renameButton_.x, renameButton_.y, kRenameSheetSlot,
               renaming() ? &kRenameRenaming : &kRenameNormal);
    if (state != Button::kIdle) {
        drawOutlinedText(renderer, renameButton_.x + 20, renameButton_.y - 13,
                         messageText(kRenameText), kWhite, kCentre);
    }
}

void CharacterWindow::drawCompanionASwitches(Renderer* renderer) {
    const CompanionRecord a = companionA();
    // The first item cell doubles as the toggle here, since companion A's page draws no cells.
    // Each page sets the rectangle before it tracks the button, so the two uses do not disturb
    // each other.
    Button& toggle = cellButtons_[0];
    switchButton_.setRect(x_ + 160, y_ + 287, 25, 25);
    toggle.setRect(x_ + 186, y_ + 287, 25, 25);

    const std::int32_t state = track(switchButton_);
    if (state == Button::kClicked) {
        if (hostcall::hostCompanionASwitchState() != 0) {
            hostcall::hostCompanionASwitchOff();
        } else {
            hostcall::hostCompanionASwitchOn();
        }
        playClickSound();
    }
    // The host is asked again after a possible click, so the image and the tooltip follow the
    // state it now reports.
    const bool on = hostcall::hostCompanionASwitchState() != 0;
    if (on) drawSprite(renderer, switchButton_.x, switchButton_.y, kSwitchSheetSlot, &kSwitchAOn);
    if (active(state)) {
        drawOutlinedText(renderer, switchButton_.x + 10, switchButton_.y - 10,
                         messageText(on ? kSwitchOnText : kSwitchOffText), kWhite, kCentre);
    }

    const std::int32_t toggleState = track(toggle);
    if (toggleState == Button::kClicked) {
        // Only bit 0 is flipped and the other switch bits are kept: 5 becomes 4, and 4 becomes 5.
        // This goes straight into the record without a host call.
        a.setSwitchFlags(static_cast<std::uint8_t>(a.switchFlags() ^ 1u));
        playClickSound();
    }
    const bool set = (a.switchFlags() & 1u) != 0;
    if (set) drawSprite(renderer, toggle.x, toggle.y, kSwitchSheetSlot, &kToggleOn);
    if (active(toggleState)) {
        char buf[kTextLineBytes];
        formatText(buf, set ? "%s On" : "%s Off", {messageText(kToggleText)});
        drawOutlinedText(renderer, toggle.x + 10, toggle.y - 10, buf, kWhite, kCentre);
    }
}

// Uses the same button and place as companion A's switch, but with the host calls for companion B
// and without a tooltip. The state is asked again after the click, before the image is drawn.
void CharacterWindow::drawCompanionBSwitch(Renderer* renderer) {
    switchButton_.setRect(x_ + 160, y_ + 287, 25, 25);
    if (track(switchButton_) == Button::kClicked) {
        if (hostcall::hostCompanionBSwitchState() != 0) {
            hostcall::hostCompanionBSwitchOff();
        } else {
            hostcall::hostCompanionBSwitchOn();
        }
        playClickSound();
    }
    if (hostcall::hostCompanionBSwitchState() != 0) {
        drawSprite(renderer, switchButton_.x, switchButton_.y, kSwitchSheetSlot, &kSwitchBOn);
    }
}

// Shows companion B's items and handles using and picking them up. The cells are tracked against
// the right button, so kClicked means a right click here; the left button is read directly from
// the input state.
bool CharacterWindow::drawCells(Renderer* renderer) {
    const InputState& in = inputState();
    for (int k = 0; k < kCellCount; ++k) {
        Button& b = cellButtons_[k];
        b.setRect(x_ + kCellPlaces[k].x, y_ + kCellPlaces[k].y, 32, 32);
        ItemSlot* slot = inventoryModel_ != nullptr
                             ? inventoryModel_->containerSlot(InventoryModel::kCompanionBKind, kFirstCellSlot + k)
                             : nullptr;
        if (slot != nullptr) {
            slot->drawSlotIconWithAmount(*renderer, b.x, b.y);
            // An item being dragged stays in its cell, darkened, for as long as its slot is
            // marked.
            if (slot->dragged() != 0) {
                const Rect shade{0, 0, 30, 30};
                renderer->addBox(b.x, b.y, &shade, 0x000000, kShadeAlpha);
            }
        }
        const std::int32_t state = trackButton(b, in.mouseX, in.mouseY, in.rightDown);
        if (state == Button::kIdle) continue;
        const bool filled = slot != nullptr && !slot->isEmpty();
        if (state == Button::kClicked && filled) {
            const int id = slot->itemId();
            // A right click on a kept item stops the whole frame: later cells, the drop, the
            // rename panel, the switch, the tabs and the close button are neither drawn nor
            // tracked until the next one.
            if (isKeptItem(id)) return false;
            if (!ItemTable::instance().record(id).notUsable()) {
                // The host gets container kind, slot number and a point near the middle of the
                // 32-pixel cell. The cell's tooltip is skipped in this frame.
                hostcall::hostItemAction(InventoryModel::kCompanionBKind, kFirstCellSlot + k, b.x + 15, b.y + 15);
            }
            continue;
        }
        if (state == Button::kPressed || state == Button::kClicked) dragging_ = 0;
        // A left press over a cell starts an item drag only if the cell is filled, but it keeps
        // the window from being dragged even when the cell is empty.
        if (in.leftPressed()) {
            if (filled && windowManager_ != nullptr) {
                ItemDrag::beginItemDrag(*windowManager_, slot, InventoryModel::kCompanionBKind);
            }
            dragging_ = 0;
        }
        if (slot != nullptr) slot->drawSlotTooltip(*renderer, b.x, b.y);
    }
    return true;
}

// Puts an item dragged from anywhere into the cell under the mouse when the left button comes up.
// It does nothing without a drag in progress.
void CharacterWindow::dropOnCells() {
    if (windowManager_ == nullptr || inventoryModel_ == nullptr) return;
    if (windowManager_->itemDrag().dragging == 0) return;
    const InputState& in = inputState();
    // True only in the frame in which the button goes from down to up, so one release is acted on
    // once.
    const bool released = in.leftDown == 0 && in.prevLeftDown != 0;
    for (int k = 0; k < kCellCount; ++k) {
        Button& b = cellButtons_[k];
        // drawFrame disables the cells while the window is not in front, yet a drag may end here
        // in that state. The next drawFrame sets the flag back.
        b.enabled = 1;
        const std::int32_t state = trackButton(b, in.mouseX, in.mouseY, in.rightDown);
        if (state != Button::kHover || !released) continue;
        // A full container refuses the drop, even over a cell whose item might have been
        // exchanged. The cells do not overlap, so at most one of them takes the item.
        if (inventoryModel_->isContainerFull(InventoryModel::kCompanionBKind) != 0) continue;
        ItemDrag::dropItem(*windowManager_,
                           inventoryModel_->containerSlot(InventoryModel::kCompanionBKind, kFirstCellSlot + k),
                           InventoryModel::kCompanionBKind);
    }
}

}  // namespace tolvaren
