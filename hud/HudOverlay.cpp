/*
 * Draws the status icons, notices and tooltips that lie over the game picture, and answers whether
 * a mouse press belongs to them. drawOverlay runs once per frame: it takes the time and the
 * player's movement, then reads host records, places buttons, adds sprites and handles hovers and
 * clicks. The press queries run outside that pass and rely on what it left behind, namely the
 * quick entries, the button rectangles and eventNoticeShown_. Timed icons are the exception to the
 * host records: setTimedStatusIcon stores them here, and they run against the tick of the frame.
 * The guide book and the timed event are reached through the window manager, which may be absent.
 */
#include "hud/HudOverlay.h"

#include <algorithm>
#include <cstring>

#include "hud/EffectItemIds.h"
#include "hud/GuideBookBase.h"
#include "hud/KindNameTexts.h"
#include "hud/TimedEventBase.h"
#include "items/ItemDisplay.h"
#include "items/ItemRules.h"
#include "platform/Clock.h"
#include "platform/DeviceContext.h"
#include "bridge/BonusCodeTable.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/WindowIds.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/SpecialEffectRecord.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kFontHeight = 12;
constexpr platform::ColorRef kWhite = 0xFFFFFF;
// Colour words hold red in the lowest byte and blue in the highest, so 0x00FFFF is yellow and
// 0x0000FF is red.
constexpr platform::ColorRef kYellow = 0x00FFFF;
constexpr platform::ColorRef kGreen = 0x00FF00;
constexpr platform::ColorRef kRed = 0x0000FF;
constexpr platform::ColorRef kBlue = 0xFF9600;
constexpr std::uint32_t kBlinkInterval = 500;
constexpr std::int32_t kIconSize = 29;
constexpr std::int32_t kLastSeconds = 30000;
constexpr std::uint32_t kMinuteMs = 60000;

// The column of timed icons (x 700) and quick icons (x 732) rises from y 470 in steps of 30.
constexpr std::int32_t kTimedIconX = 700;
constexpr std::int32_t kQuickIconX = 732;
// Row 0 is the lowest at y 470, and row 3 sits at 380. Drawing and tooltips both take y from here,
// so they stay aligned.
constexpr std::int32_t iconRowY(int k) { return 470 - 30 * k; }

constexpr unsigned kTextMinutes = 266;
constexpr unsigned kTextFirstValue = 606;
constexpr unsigned kTextSecondValue = 607;
constexpr unsigned kTextHoursMinutes = 706;
constexpr unsigned kTextHours = 1032;
constexpr unsigned kTextExpiryDate = 1201;
constexpr char kBonusPercentFormat[] = "HP:%+d";

// Message numbers of the effect column's names by row 1..14.
constexpr unsigned kEffectColumnNames[HudOverlay::kColumnRows + 1] = {
    0, 710, 711, 712, 713, 714, 715, 716, 717, 1134, 1243, 108, 108, 108, 1403};

constexpr int kBonusItem = 3106;
constexpr int kQuickItemKind4 = 3384;
constexpr int kQuickItemKind5 = 3385;
constexpr int kQuickItemKind6 = 3383;

constexpr platform::Rect kFrameCell{232, 0, 261, 29};
constexpr platform::Rect kFrameBlinkCell{261, 0, 290, 29};

// The notice icons and the 43 x 38 area in which they take a press.
constexpr std::int32_t kNoticeWidth = 44;
constexpr std::int32_t kNoticeHeight = 38;
constexpr std::int32_t kNoticeHitWidth = 43;
constexpr std::int32_t kEventOpensAtSeconds = 60;

// Both the release handling and the press test below use this one list. A kind added here is
// therefore claimed on the press and used on the release together.
bool usesQuickIconRelease(std::int32_t effectKind) {
    return (effectKind >= 12 && effectKind <= 26) || (effectKind >= 30 && effectKind <= 32);
}

// Kinds 9 and 37 act on the press; the release kinds wait for their release.
bool quickIconKindTakesPress(std::int32_t effectKind) {
    return effectKind == 9 || effectKind == 37 || usesQuickIconRelease(effectKind);
}

// A pure test on the current mouse position that leaves the button's state alone, so const queries
// can use it. The borders are excluded: with x 10 and width 43 it accepts 11 to 52. The sums are
// 64 bits wide so that x + w cannot overflow.
bool insideStrict(const Button& b, std::int32_t w, std::int32_t h) {
    const InputState& in = inputState();
    const std::int64_t mx = in.mouseX;
    const std::int64_t my = in.mouseY;
    return b.x < mx && mx < static_cast<std::int64_t>(b.x) + w && b.y < my &&
           my < static_cast<std::int64_t>(b.y) + h;
}

std::int32_t leftTrack(Button& b) {
    const InputState& in = inputState();
    return trackButton(b, in.mouseX, in.mouseY, in.leftDown);
}

std::int32_t rightTrack(Button& b) {
    const InputState& in = inputState();
    return trackButton(b, in.mouseX, in.mouseY, in.rightDown);
}

std::int32_t byteLength(const char* text) { return static_cast<std::int32_t>(std::strlen(text)); }

// A text of the library, cut to a line.
void copyMessage(char (&out)[kTextLineBytes], unsigned id) {
    copyTextBounded(out, sizeof out, messageText(id));
}

}  // namespace

HudOverlay::HudOverlay() {
    initBlink(blinkFast_, kBlinkInterval);
    initBlink(blinkNotice_, kBlinkInterval);
    effectColumnToggle_.setRect(793, 25, 10, 22);
    for (int i = 0; i < kColumnEntries; ++i) {
        // The entries fill columns of eight from the top, and each further column lies 48 pixels
        // to the left: entry 7 is at (745, 277), entry 8 at (697, 25).
        effectColumnButtons_[i].setRect(745 - 48 * (i / 8), 25 + 36 * (i % 8), 48, 36);
    }
    // The notice places are fixed; set here too, so that no press is taken at the screen's
    // corner before the first frame placed them.
    pageNoticeButton_.setRect(10, 475, kNoticeWidth, kNoticeHeight);
    entryNoticeButton_.setRect(58, 475, kNoticeWidth, kNoticeHeight);
    eventNoticeButton_.setRect(59, 475, kNoticeWidth, kNoticeHeight);
}

HudOverlay::~HudOverlay() = default;

// Tests one closed rectangle first, then four bands along z that each have their own upper limit
// for x. The bands need x above 0 and exclude their borders, so z of exactly 64000 lies in none of
// them.
bool HudOverlay::locationHidesParticles(std::int32_t x, std::int32_t z) {
    if (60309 <= x && x <= 61160 && 91990 <= z && z <= 92572) return true;
    if (x <= 0) return false;
    return (x < 64000 && 32000 < z && z < 64000) || (x < 24447 && 64000 < z && z < 67870) ||
           (x < 22281 && 67870 < z && z < 88608) || (x < 11401 && 88608 < z && z < 96000);
}

void HudOverlay::addLine(Renderer& renderer, std::int32_t x, std::int32_t y, const char* text,
                         platform::ColorRef colour, bool centred) {
    renderer.addOutlinedText(x, y, text, kFontHeight, colour, 0,
                             centred ? platform::kTaCenter : platform::kTaLeft);
}

// The order matters. The movement and the frame delta must be ready before the particles use them,
// and previousFrameTick_ may change only after the delta is taken. readQuickEntries must come
// before the two steps that use the entries, and the icons are placed before their buttons are
// tracked. Tooltips of the timed and quick icons are added after both icon columns.
void HudOverlay::drawOverlay(Renderer& renderer) {
    const std::uint8_t blink = blinkState(blinkFast_);
    frameTick_ = platform::tickCount();
    readPlayerMovement();
    frameDelta_ = frameTick_ - previousFrameTick_;
    particles_.update(renderer, renderer.imageSlot(kParticleSheet), frameTick_, frameDelta_,
                      worldDeltaX_, worldDeltaZ_);
    drawTimedIcons(renderer, blink);
    previousFrameTick_ = frameTick_;
    if (hostBindings().specialEffect != nullptr) {
        drawSpecialEffect(renderer);
        drawEffectColumn(renderer, blink);
    }
    readQuickEntries();
    drawQuickIcons(renderer, blink);
    drawTimedIconTooltip(renderer);
    handleQuickIcons(renderer);
    drawBonusIcon(renderer);
    drawNoticeIcons(renderer);
}

// Leaves the movement since the last call in worldDeltaX_ and worldDeltaZ_ and remembers the new
// position. It must run once per frame: a second call would replace the deltas with zero if the
// player had not moved in between.
void HudOverlay::readPlayerMovement() {
    const CharacterRecord player(hostBindings().player);
    const std::int32_t x = player.worldX();
    const std::int32_t z = player.worldZ();
    // Host positions are outside input: the difference wraps as the 32-bit words do.
    worldDeltaX_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) -
                                             static_cast<std::uint32_t>(previousWorldX_));
    worldDeltaZ_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(z) -
                                             static_cast<std::uint32_t>(previousWorldZ_));
    previousWorldX_ = x;
    previousWorldZ_ = z;
}

void HudOverlay::drawTimedIcons(Renderer& renderer, std::uint8_t blink) {
    const DisplaySurface* sheet = renderer.imageSlot(kIconSheet);
    for (int k = 0; k < kTimedIcons; ++k) {
        TimedStatusIcon& icon = timedIcons_[k];
        Button& button = timedIconButtons_[k];
        if (icon.active == 0) {
            button.enabled = 0;
            continue;
        }
        const std::int32_t y = iconRowY(k);
        button.setRect(kTimedIconX, y, kIconSize, kIconSize);
        button.enabled = 1;
        // The end tick is built in unsigned arithmetic and may wrap with the tick counter. The
        // signed difference below still gives the right time left, as long as it stays under 2^31
        // ms, about 35791 minutes.
        const std::uint32_t end = icon.startTick + static_cast<std::uint32_t>(icon.minutes) * kMinuteMs;
        const auto left = static_cast<std::int32_t>(end - frameTick_);
        bool drawn = icon.blinkShown == 1;
        // Above 30 seconds the icon keeps the state it was given when set, which is shown. From
        // then on it follows the blink: a one-minute icon started at tick 1000 ends at 61000 and
        // blinks from 31000. Past its end it goes on blinking, since active is not changed here.
        // The button stays enabled in the dark phase, so the tooltip does not flicker.
        if (left <= kLastSeconds) {
            icon.blinkShown = blink;
            drawn = blink == 1;
        }
        if (drawn) {
            // Icon numbers start at 1 because 0 means none, so icon 3 is the cell from 58 to 87.
            scratchRect_ = {kIconSize * icon.icon - kIconSize, 0, kIconSize * icon.icon, kIconSize};
            renderer.addSprite(kTimedIconX, y, sheet, &scratchRect_);
        }
    }
}

void HudOverlay::drawSpecialEffect(Renderer& renderer) {
    const SpecialEffectRecord effect(hostBindings().specialEffect);
    if (effect.iconShown() == 0) return;
    specialEffectButton_.setRect(kTimedIconX, 50, kIconSize, kIconSize);
    specialEffectButton_.enabled = 1;
    const std::int32_t first = effect.modifier1();
    const std::int32_t second = effect.modifier2();
    if (leftTrack(specialEffectButton_) == Button::kHover) {
        textA_[0] = '\0';
        if (first != 0) formatText(textA_, messageText(kTextFirstValue), {first});
        if (second != 0) {
            // The second value is appended behind the first, with only the rest of the buffer as
            // its limit. When the first is 0 the text starts with the second.
            const std::size_t used = std::strlen(textA_);
            formatText(textA_ + used, sizeof textA_ - used, messageText(kTextSecondValue), {second});
        }
        // Text is reckoned at 6 pixels a byte, so 3 per byte is half its width. The text is
        // centred on x; if its right half would pass the screen edge, x moves left until it just
        // fits.
        const std::int32_t w = 3 * byteLength(textA_);
        const std::int32_t x = 715 + w > Renderer::kScreenWidth ? Renderer::kScreenWidth - w : 715;
        addLine(renderer, x, 24, textA_, first < 0 || second < 0 ? kRed : kBlue, true);
        // This is the whole length of the effect, not the time left. Each end is cut to minutes
        // before the subtraction, so 60 to 119 gives 0 while 59 to 60 gives 1.
        const auto minutes = static_cast<std::int16_t>(effect.timeEnd() / 60 - effect.timeStart() / 60);
        formatText(textB_, messageText(kTextMinutes), {static_cast<int>(minutes)});
        addLine(renderer, x, 36, textB_, kYellow, true);
        textA_[0] = '\0';
    }
    // One positive modifier is enough for the first cell, while one negative modifier is enough
    // for red text. With 5 and -3 the icon is the first cell and its text is red.
    scratchRect_ = first > 0 || second > 0 ? platform::Rect{0, 0, 29, 28} : platform::Rect{29, 0, 57, 28};
    renderer.addSprite(kTimedIconX, 50, renderer.imageSlot(kSpecialEffectSheet), &scratchRect_);
}

// Draws the entries and, if at least one has a kind other than 0, the tab that folds them away.
// The tab is tracked after the loop, so a click takes effect on the entries in the next frame.
void HudOverlay::drawEffectColumn(Renderer& renderer, std::uint8_t blink) {
    const SpecialEffectRecord effect(hostBindings().specialEffect);
    const DisplaySurface* sheet = renderer.imageSlot(kColumnSheet);
    bool any = false;
    for (int i = 0; i < kColumnEntries; ++i) {
        const std::int32_t kind = effect.columnKind(i);
        const std::int32_t row = effect.columnRow(i);
        // A row outside the sheet's fourteen has neither a cell nor a name.
        const bool known = row >= 1 && row <= kColumnRows;
        Button& button = effectColumnButtons_[i];
        if (effectColumnShown_ != 0 && known && (kind == 1 || kind == 2)) {
            // Kind 1 shows its left cell steadily; kind 2 switches to the right cell in the other
            // blink phase. Row 3 covers y 72 to 108 of the sheet.
            const std::int32_t left = kind == 2 && blink == 0 ? 48 : 0;
            scratchRect_ = {left, 36 * row - 36, left + 48, 36 * row};
            renderer.addSprite(button.x, button.y, sheet, &scratchRect_);
        }
        if (kind == 0) continue;
        any = true;
        if (effectColumnShown_ == 0) continue;
        button.enabled = 1;
        effectColumnToggle_.enabled = 1;
        if (leftTrack(button) == Button::kHover && known) {
            copyMessage(textB_, kEffectColumnNames[row]);
            const std::int32_t h = byteLength(textB_) / 2;
            // Keeps the right end of the name at 788 or less, clear of the tab at 793. For a
            // button at 745 and a name of 8 bytes, 769 + 24 is 793, so the centre moves to 764.
            const std::int32_t x = button.x + 6 * h + 24 > 788 ? 788 - 6 * h : button.x + 24;
            addLine(renderer, x, button.y + 5, textB_, kGreen, true);
        }
    }
    if (!any) return;
    const std::int32_t state = leftTrack(effectColumnToggle_);
    if (state == Button::kClicked) effectColumnShown_ = effectColumnShown_ != 0 ? 0 : 1;
    scratchRect_ = state == Button::kPressed || state == Button::kClicked
                       ? platform::Rect{0, 22, 10, 44}
                       : platform::Rect{0, 0, 10, 22};
    renderer.addSprite(793, 25, renderer.imageSlot(kColumnTabSheet), &scratchRect_);
}

// Copies the host's entries into quickEntries_, where drawing, tooltips and the press queries read
// them. The value is taken as milliseconds and turned into minutes counted up: 0 and 59999 give 1,
// 60000 gives 2. For entries that hold a packed date only rawValue is meaningful, which is why it
// is kept as well.
void HudOverlay::readQuickEntries() {
    const CharacterExtendedRecord ext(hostBindings().playerExt);
    for (int k = 0; k < kQuickIcons; ++k) {
        QuickIconEntry& e = quickEntries_[k];
        e.entryKind = ext.quickIconEntryKind(k);
        e.effectKind = ext.quickIconEffectKind(k);
        const std::uint32_t raw = ext.quickIconValue(k);
        e.rawValue = static_cast<std::int32_t>(raw);
        e.minutes = static_cast<std::int32_t>(raw / kMinuteMs + 1);
    }
}

void HudOverlay::drawQuickIcons(Renderer& renderer, std::uint8_t blink) {
    const DisplaySurface* frames = renderer.imageSlot(kIconSheet);
    for (int k = 0; k < kQuickIcons; ++k) {
        const QuickIconEntry& e = quickEntries_[k];
        if (e.entryKind == 0) continue;
        const std::int32_t y = iconRowY(k);
        quickIconButtons_[k].setRect(kQuickIconX, y, kIconSize, kIconSize);
        quickIconButtons_[k].enabled = 1;
        // Minutes below 4 means less than 180000 ms left. A packed date such as 105020304 comes
        // out as 1751 minutes, so its frame does not blink.
        scratchRect_ = e.minutes < 4 && blink == 0 ? kFrameBlinkCell : kFrameCell;
        renderer.addSprite(kQuickIconX, y, frames, &scratchRect_);
        // The effect kind picks the item, but entry kinds 4, 5 and 6 replace it with a fixed one.
        // These numbers count from 1 with 0 for no item, hence the item - 1 in the call.
        std::int32_t item = effectItemId(e.effectKind);
        if (e.entryKind == 4) item = kQuickItemKind4;
        if (e.entryKind == 5) item = kQuickItemKind5;
        if (e.entryKind == 6) item = kQuickItemKind6;
        // An effect kind beyond the table has no item: nothing is drawn for it.
        if (item != 0) drawItemIcon(renderer, kQuickIconX, y, item - 1);
    }
}

// Shows the name and the remaining minutes of the first icon under the mouse, then stops. Only
// full minutes that have passed are taken off: 2.5 minutes into a 10-minute icon it shows 8. When
// none are left, the name stands alone.
void HudOverlay::drawTimedIconTooltip(Renderer& renderer) {
    for (int k = 0; k < kTimedIcons; ++k) {
        if (leftTrack(timedIconButtons_[k]) != Button::kHover) continue;
        const TimedStatusIcon& icon = timedIcons_[k];
        if (icon.active != 0) {
            const std::int32_t y = iconRowY(k);
            copyMessage(textB_, icon.nameText);
            addLine(renderer, 715, y - 26, textB_, kWhite, true);
            const std::uint32_t elapsed = (frameTick_ - icon.startTick) / kMinuteMs;
            const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(icon.minutes) - elapsed);
            if (n > 0) {
                formatText(textB_, messageText(kTextMinutes), {n});
                addLine(renderer, 715, y - 14, textB_, kYellow, true);
            }
        }
        break;
    }
}

// Runs after drawQuickIcons has placed the buttons. These icons answer the right button;
// quickIconBlocked_ holds back the action but not the tooltip. Kind 9 goes to the host with 0 from
// here and with 1 from quickIconPressAction.
void HudOverlay::handleQuickIcons(Renderer& renderer) {
    for (int k = 0; k < kQuickIcons; ++k) {
        const QuickIconEntry& e = quickEntries_[k];
        if (e.entryKind == 0) continue;
        const std::int32_t state = rightTrack(quickIconButtons_[k]);
        if (state == Button::kHover) {
            drawQuickIconTooltip(renderer, e, iconRowY(k));
        } else if (state == Button::kClicked && quickIconBlocked_ == 0) {
            if (usesQuickIconRelease(e.effectKind)) {
                hostcall::hostUseQuickIconType(e.effectKind);
            } else if (e.effectKind == 9) {
                hostcall::hostQuickIconType9(0);
            }
        }
    }
}

void HudOverlay::formatQuickIconTime(const QuickIconEntry& e, char (&out)[kTextLineBytes]) const {
    const std::int32_t m = e.minutes;
    // These effect kinds are tested before the entry kind, so they show a duration even in an
    // entry of kind 2. 59 stays in minutes, 120 becomes 2 hours and 135 becomes 2 hours and 15
    // minutes.
    if (e.effectKind == 5 || e.effectKind == 6 || e.effectKind == 9) {
        if (m < 60) {
            formatText(out, messageText(kTextMinutes), {m});
        } else if (m % 60 != 0) {
            formatText(out, messageText(kTextHoursMinutes), {m / 60, m % 60});
        } else {
            formatText(out, messageText(kTextHours), {m / 60});
        }
        return;
    }
    if (e.entryKind == 2) {
        const auto raw = static_cast<std::uint32_t>(e.rawValue);
        // The value packs its parts in decimal digits: 105020304 gives 2005, 2, 3 and 4.
        formatText(out, messageText(kTextExpiryDate),
                   {raw / 1000000u + 1900u, raw / 10000u % 100u, raw / 100u % 100u, raw % 100u});
        return;
    }
    formatText(out, messageText(kTextMinutes), {m});
}

// Some pairs of entry kind and effect kind have a text of their own; with entry kind 7, effect
// kinds 0 to 2 use texts 1244 to 1246. A pair without one breaks out of the switch and takes the
// description of the effect's item. An effect kind without an item gives an empty string, never
// null.
const char* HudOverlay::quickIconName(const QuickIconEntry& e) {
    const int kind = e.effectKind;
    switch (e.entryKind) {
    case 3:
    case 8:
        if (kind == 35) return messageText(1219);
        if (kind == 36) return messageText(1220);
        break;
    case 4:
    case 6:
        if (kind == 7) return messageText(1222);
        break;
    case 5:
        if (kind == 7) return messageText(1223);
        break;
    case 7:
        if (kind >= 0 && kind <= 2) return messageText(1244 + static_cast<unsigned>(kind));
        break;
    default:
        break;
    }
    const std::int32_t item = effectItemId(kind);
    return item != 0 ? itemDescription(item - 1) : "";
}

void HudOverlay::drawQuickIconTooltip(Renderer& renderer, const QuickIconEntry& e, std::int32_t y) {
    formatQuickIconTime(e, textB_);
    char name[kTextLineBytes];
    copyTextBounded(name, sizeof name, quickIconName(e));
    // Both lines share one centre, so the longer one decides how far it moves left. With 30 bytes
    // w is 90, and if 747 + 90 passes the screen width the centre becomes 705, which ends the line
    // at 795.
    const std::int32_t longest = std::max(byteLength(textB_), byteLength(name));
    const std::int32_t w = 6 * (longest / 2);
    const std::int32_t x = 747 + w > Renderer::kScreenWidth ? 795 - w : 747;
    addLine(renderer, x, y - 14, textB_, kYellow, true);
    addLine(renderer, x, y - 26, name, kWhite, true);
}

void HudOverlay::drawBonusIcon(Renderer& renderer) {
    const std::uint8_t code = CharacterExtendedRecord(hostBindings().playerExt).bonusCode();
    if (code == 0) return;
    renderer.addSprite(70, 470, renderer.imageSlot(kIconSheet), &kFrameCell);
    bonusIconButton_.setRect(70, 470, kIconSize, kIconSize);
    bonusIconButton_.enabled = 1;
    drawItemIcon(renderer, 70, 470, kBonusItem - 1);
    if (leftTrack(bonusIconButton_) != Button::kHover) return;
    copyTextBounded(textB_, sizeof textB_, itemDescription(kBonusItem - 1));
    // The centre lies half a text width plus 5 from the left, so the line starts near x 5 however
    // long the description is: 20 bytes give a centre of 65.
    const std::int32_t x = 6 * (byteLength(textB_) / 2) + 5;
    addLine(renderer, x, 444, textB_, kWhite, true);
    if (const std::int32_t level = bonusLevelOf(code); level != 0) {
        formatText(textB_, messageText(kTextSecondValue), {level});
        addLine(renderer, x, 456, textB_, kYellow, true);
    }
    if (const std::int32_t percent = bonusPercentOf(code); percent != 0) {
        formatText(textB_, kBonusPercentFormat, {percent});
        addLine(renderer, x, 456, textB_, kYellow, true);
    }
}

// Returns null without a window manager or when the window is not found, so callers must check.
// The cast is unchecked and holds only while that id belongs to a GuideBookBase.
GuideBookBase* HudOverlay::guideBook() const {
    if (windowManager_ == nullptr) return nullptr;
    // The stack holds one window per id, each of its own class.
    return static_cast<GuideBookBase*>(windowManager_->findWindow(windowid::kGuideBookWindow));
}

void HudOverlay::drawNoticeIcons(Renderer& renderer) {
    GuideBookBase* guide = guideBook();
    const std::uint8_t blink = blinkState(blinkNotice_);
    pageNoticeButton_.setRect(10, 475, kNoticeWidth, kNoticeHeight);
    entryNoticeButton_.setRect(58, 475, kNoticeWidth, kNoticeHeight);
    // This comes before the check for the guide book, because the event notice does not depend on
    // it. The entry notice is added later and covers nearly the same place, x 58 against 59.
    drawEventNotice(renderer, blink);
    if (guide == nullptr) return;
    if (guide->hasGuideNotice(0) != 0) drawGuideNotice(renderer, *guide, 0, blink);
    if (guide->hasGuideNotice(1) != 0) drawGuideNotice(renderer, *guide, 1, blink);
}

// Acts only while the countdown state is 1. A click, or 60 seconds or less on the clock, sets the
// state to 2 and opens the window; the new state keeps the next frame from opening it again. With
// exactly 0 seconds left it does not open by itself, and the icon stays. eventNoticeShown_ is
// updated on each path because isMouseOverOverlay reads it later.
void HudOverlay::drawEventNotice(Renderer& renderer, std::uint8_t blink) {
    auto* event = windowManager_ != nullptr
                      ? static_cast<TimedEventBase*>(windowManager_->findWindow(windowid::kTimedEventWindow))
                      : nullptr;
    if (event == nullptr || event->countdownState() != 1) {
        eventNoticeShown_ = 0;
        return;
    }
    const std::int32_t left = event->secondsLeft();
    if (left != 0 && left <= kEventOpensAtSeconds) {
        eventNoticeShown_ = 0;
        event->setCountdownState(2);
        event->setShown(WindowBase::kOpen, 0);
        return;
    }
    eventNoticeShown_ = 1;
    eventNoticeButton_.setRect(59, 475, kNoticeWidth, kNoticeHeight);
    if (leftTrack(eventNoticeButton_) == Button::kClicked) {
        event->setCountdownState(2);
        event->setShown(WindowBase::kOpen, 0);
        eventNoticeShown_ = 0;
    }
    scratchRect_ = blink == 1 ? platform::Rect{0, 39, 45, 83} : platform::Rect{45, 39, 90, 83};
    renderer.addSprite(59, 475, renderer.imageSlot(kNoticeSheet), &scratchRect_);
}

void HudOverlay::drawGuideNotice(Renderer& renderer, GuideBookBase& guide, std::int32_t kind,
                                 std::uint8_t blink) {
    Button& button = kind == 0 ? pageNoticeButton_ : entryNoticeButton_;
    if (leftTrack(button) == Button::kClicked) {
        // The record is read at the moment of the click, and the host is told only after the book
        // has been loaded and opened. Page notices load by page with entry 0, entry notices by
        // entry with page 0.
        const CharacterExtendedRecord ext(hostBindings().playerExt);
        if (kind == 0) {
            guide.loadGuide(0, ext.guideNoticePage());
        } else {
            guide.loadGuide(ext.guideNoticeEntry(), 0);
        }
        // The book opens on whatever the load left in it, even an empty page.
        guide.openInFront();
        hostcall::hostGuideNoticeOpened(kind);
    }
    // Both kinds share the cell at 0 in one blink phase and have their own cell in the other: 45
    // for the page notice, 90 for the entry notice.
    const std::int32_t otherLeft = kind == 0 ? 45 : 90;
    scratchRect_ = blink == 1 ? platform::Rect{0, 0, 45, 38} : platform::Rect{otherLeft, 0, otherLeft + 45, 38};
    renderer.addSprite(button.x, button.y, renderer.imageSlot(kNoticeSheet), &scratchRect_);
}

// Covers the notice icons only; the quick icons have their own query in quickIconTakesPress. Guide
// notices are asked for afresh, while the event notice goes by the flag from the last drawn frame.
std::int32_t HudOverlay::isMouseOverOverlay() const {
    if (const GuideBookBase* guide = guideBook()) {
        if (guide->hasGuideNotice(0) != 0 && insideStrict(pageNoticeButton_, kNoticeHitWidth, kNoticeHeight))
            return 1;
        if (guide->hasGuideNotice(1) != 0 && insideStrict(entryNoticeButton_, kNoticeHitWidth, kNoticeHeight))
            return 1;
    }
    return eventNoticeShown_ == 1 && insideStrict(eventNoticeButton_, kNoticeHitWidth, kNoticeHeight) ? 1 : 0;
}

// A result of 1 means that the icon claims the press, even if nothing was sent. The release kinds
// return 1 without a call, since handleQuickIcons acts on them later, and kind 9 does so too when
// leftPressFree is not 1. Kind 37 sends its request whatever leftPressFree says.
std::int32_t HudOverlay::quickIconPressAction(std::int32_t effectKind, std::int32_t leftPressFree) {
    if (!quickIconKindTakesPress(effectKind)) return 0;
    if (effectKind == 9 && leftPressFree == 1) hostcall::hostQuickIconType9(1);
    if (effectKind == 37) hostcall::hostRequest(3, 0, 0, 0, 0);
    return 1;
}

// Finds the first filled entry under the mouse, using entries and rectangles from the last drawn
// frame. The check of entryKind is needed because an emptied entry keeps its old rectangle. The
// pointer leads into quickEntries_, whose contents the next frame overwrites.
const QuickIconEntry* HudOverlay::quickIconAtMouse() const {
    for (int k = 0; k < kQuickIcons; ++k) {
        const QuickIconEntry& e = quickEntries_[k];
        if (e.entryKind != 0 && insideStrict(quickIconButtons_[k], kIconSize, kIconSize)) return &e;
    }
    return nullptr;
}

std::int32_t HudOverlay::handleQuickIconPress(std::int32_t leftPressFree) {
    const QuickIconEntry* e = quickIconAtMouse();
    if (e == nullptr) return 0;
    return quickIconPressAction(e->effectKind, leftPressFree) != 0 ? 1 : 0;
}

// Gives the same answer as handleQuickIconPress but calls nothing in the host, so it can be asked
// any number of times.
std::int32_t HudOverlay::quickIconTakesPress() const {
    const QuickIconEntry* e = quickIconAtMouse();
    if (e == nullptr) return 0;
    return quickIconKindTakesPress(e->effectKind) ? 1 : 0;
}

// Icon 0 clears the entry, 1 to kKindIcons starts it, and an entry or icon out of range changes
// nothing. Setting an entry that is already running restarts its time from now. blinkShown must
// start at 1, because drawTimedIcons does not update it until the last 30 seconds and would
// otherwise leave the icon hidden.
void HudOverlay::setTimedStatusIcon(std::int32_t entry, std::int32_t icon,
                                    [[maybe_unused]] std::int32_t ignored, std::int32_t minutes) {
    if (entry < 0 || entry >= kTimedIcons || icon < 0 || icon > kKindIcons) return;
    TimedStatusIcon& t = timedIcons_[entry];
    if (icon == 0) {
        t.active = 0;
        return;
    }
    t.active = 1;
    t.nameText = kindNameText(icon);
    t.icon = icon;
    t.startTick = platform::tickCount();
    t.minutes = minutes;
    t.spare = 0;
    t.blinkShown = 1;
}

}  // namespace tolvaren
