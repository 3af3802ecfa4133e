/*
 * Draws a two-page window and handles its clicks: the first page puts learned levels into quick
 * slots, the second shows point gauges. A frame places its buttons, tests them against the mouse
 * and draws in one pass. On the first page the groups and assignments are copied from the host's
 * records before the drawing and clicks that rely on them. A click on a level edits the copied
 * pairs and sends them to the host, and the next frame of that page copies the records again. A
 * pending validation runs ahead of all this and clears slots that name an unlearned level.
 */
#include "hud/MasteryWindow.h"

#include <algorithm>

#include "hud/MasterySlots.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "bridge/PlayerRecord.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GameStateBlock.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kOutline = 0x000000;
constexpr ColorRef kGradeColour = 0xF8FC00;
constexpr ColorRef kPercentColour = 0x48D8F8;
constexpr std::int32_t kTextHeight = 12;
constexpr std::int32_t kGaugeTextHeight = 11;
constexpr std::uint32_t kAlignCentre = 6;

// Image slots.
constexpr int kGaugeMarkSlot = 52;    // w303
constexpr int kHeldCloseSlot = 53;    // w302
constexpr int kGaugeBarSlot = 54;     // w301
constexpr int kGaugeCoverSlot = 55;   // w300
constexpr int kMarkSlot = 92;         // w110
constexpr int kSlotStripSlot = 143;   // w243
constexpr int kProgressBarSlot = 187; // b007
constexpr int kSecondPageSlot = 207;  // w299

constexpr Rect kHeldClose{0, 0, 39, 20};
constexpr Rect kLearnedMark{0, 0, 41, 16};
constexpr Rect kAssignedMark{0, 16, 41, 32};
constexpr Rect kSecondPageCell{0, 0, 275, 423};
constexpr Rect kGaugeCover{0, 0, 7, 19};
constexpr Rect kGaugeMark{0, 0, 13, 19};

constexpr std::int32_t kColumnX[MasteryWindow::kGroups] = {37, 91, 146, 199};
constexpr std::int32_t kLabelX[MasteryWindow::kGroups] = {56, 110, 164, 218};
constexpr std::int32_t kProgressBarWidth = 149;
constexpr int kGaugeMarks = 10;
constexpr int kSecondChainStart = 3;  // level index of level 4

// The name text is a format that takes the level number and labels a cell; the label text heads
// the group's column.
struct Kind {
    ColorRef colour;
    unsigned name;
    unsigned label;
};
// Indexed by the kind byte less 1, so the order of the entries must follow the byte's values.
constexpr Kind kKinds[8] = {
    {0x00D8FF, 187, 667}, {0xBCBCBC, 185, 665}, {0x0000FF, 186, 666}, {0xFFE400, 184, 664},
    {0x1170AD, 183, 663}, {0x00E821, 182, 662}, {0x6B6D6E, 181, 661}, {0xFF8400, 180, 660},
};
constexpr std::uint32_t kThresholds[4] = {20650, 362385, 4194289, 99326625};

// The assignment pairs in the order they are copied and checked: (slot, pair).
struct PairPlace {
    int slot;
    int pair;
};
// Slot 0 has a single pair here, so slotPair(0, 1) finds nothing. The index in this table is also
// the index in assignments_.
constexpr PairPlace kPairs[MasteryWindow::kAssignments] = {{0, 0}, {1, 0}, {1, 1}, {2, 0},
                                                          {2, 1}, {3, 0}, {3, 1}};

CharacterExtendedRecord playerExt() { return CharacterExtendedRecord(hostBindings().playerExt); }

// Takes the level index, not the level number: indices 3, 7 and 9 are levels 4, 8 and 10. Those
// may share slot 2 or 3 with the same level of another group; any other level takes the slot
// alone.
bool isExclusiveLevel(std::int32_t level) { return level != 3 && level != 7 && level != 9; }

// Levels 4, 6, 8, 9 and 10 show their progress toward the grade.
bool showsProgress(std::int32_t levelIndex) {
    return levelIndex == 3 || levelIndex == 5 || levelIndex == 7 || levelIndex == 8 || levelIndex == 9;
}

bool validGroup(std::int32_t g) { return g >= 0 && g < MasteryWindow::kGroups; }
bool validLevel(std::int32_t n) { return n >= 0 && n < MasteryWindow::kLevels; }

// Both groups come first and then both levels, while an Assignment holds its group and level
// together; mixing up the two orders would still compile.
void action(std::int32_t slot, std::int32_t g0, std::int32_t g1, std::int32_t l0, std::int32_t l1) {
    hostcall::hostMasteryAction(slot, g0, g1, l0, l1);
}

}  // namespace

MasteryWindow::MasteryWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                             std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

MasteryWindow::~MasteryWindow() = default;

// 0 stands for a grade without a threshold, so a caller must test the result before dividing by
// it.
std::uint32_t MasteryWindow::gradeThreshold(std::int32_t grade) {
    return grade >= 1 && grade <= 4 ? kThresholds[grade - 1] : 0;
}

ColorRef MasteryWindow::kindColour(std::int32_t kind) { return kind >= 0 && kind < 8 ? kKinds[kind].colour : 0; }
unsigned MasteryWindow::kindNameText(std::int32_t kind) { return kind >= 0 && kind < 8 ? kKinds[kind].name : 0; }
unsigned MasteryWindow::kindLabelText(std::int32_t kind) { return kind >= 0 && kind < 8 ? kKinds[kind].label : 0; }

// Maps a row on the page to the gauge it shows. Rows 1 and 2 are swapped, as are 6 and 7, so the
// mapping is its own inverse.
int MasteryWindow::gaugeOfRow(int row) {
    switch (row) {
        case 1: return 2;
        case 2: return 1;
        case 6: return 7;
        case 7: return 6;
        default: return row;
    }
}

// The buttons are static, so their press state lasts from frame to frame and is shared by every
// window of this class. A row out of range gets a spare button instead of an array overrun.
Button& MasteryWindow::gaugeArea(int row) {
    static Button areas[kGauges];
    static Button none;
    return row >= 0 && row < kGauges ? areas[row] : none;
}

// A bad index yields a static empty record, so the reference stays valid without a check by the
// caller. The three accessors below work the same way.
const MasteryWindow::GroupRecord& MasteryWindow::group(int g) const {
    static const GroupRecord none;
    return validGroup(g) ? groups_[g] : none;
}

const MasteryWindow::Assignment& MasteryWindow::assignment(int i) const {
    static const Assignment none;
    return i >= 0 && i < kAssignments ? assignments_[i] : none;
}

const Button& MasteryWindow::cellButton(int g, int n) const {
    static const Button none;
    return validGroup(g) && validLevel(n) ? cellButtons_[g][n] : none;
}

const Button& MasteryWindow::slotButton(int s) const {
    static const Button none;
    return s >= 0 && s < kSlots ? slotButtons_[s] : none;
}

// Null for a pair that the table does not list, which a caller must rule out by its choice of slot
// and pair or by a test.
MasteryWindow::Assignment* MasteryWindow::slotPair(int s, int p) {
    for (int i = 0; i < kAssignments; ++i) {
        if (kPairs[i].slot == s && kPairs[i].pair == p) return &assignments_[i];
    }
    return nullptr;
}

// The weakest gauge sets the result, rounded up to a whole hundred: 250 points give 3, 200 give 2
// and 0 gives 0.
std::int32_t MasteryWindow::lowestGaugeLevel() {
    const GameStateBlock state(hostBindings().gameState);
    std::int32_t lowest = state.masteryPoints(0);
    for (int i = 1; i < kGauges; ++i) lowest = std::min<std::int32_t>(lowest, state.masteryPoints(i));
    return (lowest + 99) / 100;
}

// The real place is given just while the window is visible on its second page; otherwise both
// coordinates are kOffPage.
MasteryWindow::Position MasteryWindow::masteryPagePosition() const {
    if (visible_ != 0 && pageId_ == kSecondPage) return {x_, y_};
    return {kOffPage, kOffPage};
}

std::int32_t MasteryWindow::track(Button& button) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
    // A press on a button cancels the window's drag, so that holding the button does not also move
    // the window.
    if (state == Button::kPressed) dragging_ = 0;
    return state;
}

// Must run before the assignments are validated or the first page is drawn, since both use the
// level counts. A group with nothing learned gets kind -1 whatever its byte says, and that hides
// it on the first page. A kind byte of 3 with learned levels becomes kind 2.
void MasteryWindow::computeGroups() {
    const CharacterExtendedRecord ext = playerExt();
    for (int g = 0; g < kGroups; ++g) {
        GroupRecord& r = groups_[g];
        r.levelCount = masteryLearnedCount(g, ext);
        r.grade = ext.masteryGrade(g, r.levelCount);
        r.progress = ext.masteryProgress(g, r.levelCount);
        const std::int32_t kind = static_cast<std::int32_t>(ext.masteryGroupKind(g)) - 1;
        // A kind byte beyond the eight kinds names no kind.
        groupKinds_[g] = kind >= 0 && kind < 8 && r.levelCount > 0 ? kind : -1;
    }
}

// The host's record has the last word: this overwrites the pairs that assign changed, so an edit
// lasts past the next copy only if the record has taken it.
void MasteryWindow::copyAssignments() {
    const CharacterRecord p = player();
    for (int i = 0; i < kAssignments; ++i) {
        assignments_[i].group = p.quickSlotGroup(kPairs[i].slot, kPairs[i].pair);
        assignments_[i].level = p.quickSlotLevel(kPairs[i].slot, kPairs[i].pair);
    }
    // Slots 2 and 3 can hold two pairs, and assign relies on this count to tell an empty, a single
    // and a double slot apart.
    for (int s = 2; s < kSlots; ++s) {
        int count = 0;
        for (int pair = 0; pair < 2; ++pair) {
            if (slotPair(s, pair)->level != kNoLevel) ++count;
        }
        slotCounts_[s] = count;
    }
}

// Reads the record itself rather than assignments_, because it can run before the first page has
// made its copy.
void MasteryWindow::validateAssignments() {
    const CharacterRecord p = player();
    for (const PairPlace& place : kPairs) {
        const std::int32_t g = p.quickSlotGroup(place.slot, place.pair);
        const std::int32_t n = p.quickSlotLevel(place.slot, place.pair);
        if (g == kNoGroup) continue;
        // A group word or level word outside the window's ranges is cleared like a level that
        // is not learned.
        const bool stale = !validGroup(g) || n < 0 || n > groups_[g].levelCount - 1;
        // The request empties both pairs of the slot, even when just one of them is stale.
        if (stale) action(place.slot, kNoGroup, kNoGroup, kNoLevel, kNoLevel);
    }
}

std::int32_t MasteryWindow::drawFrame(Renderer* renderer) {
    // Comes before the visibility test, so stale slots are cleared even while the window is
    // hidden.
    if (validatePending_ != 0) {
        computeGroups();
        validateAssignments();
        validatePending_ = 0;
    }
    if (drawBackground(renderer, 1) == 0 || renderer == nullptr) return 0;
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    firstPageButton_.setRect(x + 43, y + 21, 86, 13);
    secondPageButton_.setRect(x + 145, y + 21, 86, 13);
    firstPageButton_.enabled = frontRequest_;
    secondPageButton_.enabled = frontRequest_;
    if (track(firstPageButton_) == Button::kClicked) {
        playClickSound();
        pageId_ = kFirstPage;
    }
    if (track(secondPageButton_) == Button::kClicked) {
        playClickSound();
        pageId_ = kSecondPage;
    }
    // Tested after the page buttons, so a click shows the new page in the same frame.
    if (pageId_ == kFirstPage) {
        drawFirstPage(renderer);
    } else if (pageId_ == kSecondPage) {
        drawSecondPage(renderer);
    }
    return 1;
}

void MasteryWindow::drawFirstPage(Renderer* renderer) {
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    computeGroups();
    copyAssignments();
    // The cells are placed before anything is drawn, because the marks and names further down take
    // their positions from these buttons.
    for (int g = 0; g < kGroups; ++g) {
        for (int n = 0; n < kLevels; ++n) {
            Button& b = cellButtons_[g][n];
            b.setRect(x + kColumnX[g], y + 99 + 21 * n, 47, 22);
            b.enabled = frontRequest_;
        }
    }
    closeButton_.setRect(x + 169, y + 376, 39, 20);
    closeButton_.enabled = frontRequest_;
    const std::int32_t close = track(closeButton_);
    if (close == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
    }
    if (close == Button::kPressed)
        drawSprite(renderer, closeButton_.x, closeButton_.y, kHeldCloseSlot, &kHeldClose);

    const std::int32_t s = selectedSlot_;
    // The image holds one row per selected slot, 22 apart: slot 1 takes 22 to 43. The last row is
    // cut one line taller than the others.
    const Rect strip = s < 3 ? Rect{0, 22 * s, 216, 22 * s + 21} : Rect{0, 66, 216, 88};
    drawSprite(renderer, x + 32, y + 64, kSlotStripSlot, &strip);

    for (int g = 0; g < kGroups; ++g) {
        const std::int32_t kind = groupKinds_[g];
        if (kind < 0) continue;
        renderer->addOutlinedText(x + kLabelX[g], y + 48, messageText(kindLabelText(kind)), kTextHeight,
                                  kindColour(kind), kOutline, kAlignCentre);
    }

    // A click changes the selection at once, so the assigned marks below already follow it, while
    // the strip drawn above catches up in the next frame.
    for (int i = 0; i < kSlots; ++i) {
        Button& b = slotButtons_[i];
        b.setRect(x + 40 + 49 * i, y + 70, 39, 20);
        b.enabled = 1;
        if (track(b) == Button::kClicked) selectedSlot_ = i;
    }

    for (int g = 0; g < kGroups; ++g) {
        if (groupKinds_[g] < 0) continue;
        // Marks every learned level, including the first three of groups 1 to 3, which get no name
        // and no click further down.
        for (int n = 0; n < groups_[g].levelCount && n < kLevels; ++n) {
            const Button& b = cellButtons_[g][n];
            drawSprite(renderer, b.x, b.y, kMarkSlot, &kLearnedMark);
        }
    }

    // Slots 0 and 1 take one level, so just their first pair is marked, even though the table
    // lists a second pair for slot 1.
    const int marked = selectedSlot_ >= 2 ? 2 : 1;
    for (int pair = 0; pair < marked; ++pair) {
        const Assignment* a = slotPair(selectedSlot_, pair);
        if (a == nullptr || a->level == kNoLevel || !validGroup(a->group) || !validLevel(a->level)) continue;
        const Button& b = cellButtons_[a->group][a->level];
        drawSprite(renderer, b.x, b.y, kMarkSlot, &kAssignedMark);
    }

    for (int g = 0; g < kGroups; ++g) {
        // The cap keeps a larger level count from running past the cell buttons.
        const std::int32_t count = std::min<std::int32_t>(groups_[g].levelCount, kLevels);
        // Groups 1..3 list only their second chain, from level 4.
        const int first = g == 0 ? 0 : kSecondChainStart;
        if (g != 0 && count <= kSecondChainStart) continue;
        const std::int32_t kind = groupKinds_[g];
        for (int n = first; n < count; ++n) {
            Button& b = cellButtons_[g][n];
            if (kind >= 0) {
                formatText(textBuffer_, messageText(kindNameText(kind)), {n + 1});
                renderer->addOutlinedText(b.x + 20, b.y + 3, textBuffer_, kTextHeight, kindColour(kind),
                                          kOutline, kAlignCentre);
            }
            const std::int32_t state = track(b);
            if (state == Button::kHover) {
                // Nothing on this page resets the hovered cell when the mouse leaves, so the line
                // at the bottom goes on showing the last one.
                hoverGroup_ = g;
                hoverLevel_ = n;
            } else if (state == Button::kClicked) {
                assign(g, n);
            }
        }
    }
    // Drawn after the cells, so it shows a cell hovered in this same frame.
    drawHoverLine(renderer);
}

void MasteryWindow::drawHoverLine(Renderer* renderer) {
    const std::int32_t g = hoverGroup_;
    const std::int32_t n = hoverLevel_;
    if (!validGroup(g) || !validLevel(n)) return;
    const std::int32_t kind = groupKinds_[g];
    if (kind < 0) return;
    const CharacterExtendedRecord ext = playerExt();
    // The record counts levels from 1 and the window from 0, hence n + 1 here and for the
    // progress.
    const std::int32_t grade = ext.masteryGrade(g, n + 1);
    if (grade == 0) return;
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    formatText(textBuffer_, messageText(kindNameText(kind)), {n + 1});
    renderer->addOutlinedText(x + 72, y + 336, textBuffer_, kTextHeight, kindColour(kind), kOutline, kAlignCentre);
    renderer->addOutlinedNumber(x + 186, y + 338, grade, kTextHeight, kGradeColour, kOutline, kAlignCentre);
    const std::uint32_t threshold = gradeThreshold(grade);
    // A grade beyond the four has no threshold to measure against.
    if (!showsProgress(n) || threshold == 0) return;
    const std::uint32_t progress = ext.masteryProgress(g, n + 1);
    // The product needs 64 bits, since the largest threshold times 149 is over 14 billion. At
    // grade 1, a progress of 10325 against 20650 gives a bar of 74 pixels and the text 50.00%.
    const std::int64_t width = static_cast<std::int64_t>(progress) * kProgressBarWidth / threshold;
    const Rect bar{0, 0, static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX)), 5};
    drawSprite(renderer, x + 77, y + 362, kProgressBarSlot, &bar);
    char percent[64];
    formatText(percent, "%.2f%%", {static_cast<double>(progress) * 100.0 / threshold});
    renderer->addOutlinedText(x + 150, y + 359, percent, kTextHeight, kPercentColour, kOutline, kAlignCentre);
}

// Turns a click on a cell into the slot's new pairs. Slots 0 and 1 simply take the level; slots 2
// and 3 toggle, replace or combine, depending on what they hold. The caller has to pass a valid
// group and level.
void MasteryWindow::assign(std::int32_t g, std::int32_t n) {
    const std::int32_t slot = selectedSlot_;
    if (slot == 0 || slot == 1) {
        Assignment* p0 = slotPair(slot, 0);
        *p0 = {g, n};
        // A single level is sent to the host as both pairs, while the local copy changes just the
        // first.
        action(slot, g, g, n, n);
        playClickSound();
        return;
    }
    if (slot != 2 && slot != 3) return;
    const bool exclusive = isExclusiveLevel(n);
    if (exclusive) playClickSound();
    Assignment* pairs[2] = {slotPair(slot, 0), slotPair(slot, 1)};
    Assignment& p0 = *pairs[0];
    Assignment& p1 = *pairs[1];
    std::int32_t& count = slotCounts_[slot];
    int found = -1;
    // Looks for the clicked group among the filled pairs, as a group holds at most one place in a
    // slot.
    for (int a = 0; a < count && a < 2; ++a) {
        if (pairs[a]->group == g) {
            found = a;
            break;
        }
    }
    if (found >= 0) {
        Assignment& hit = *pairs[found];
        // A second click on an assigned level takes it out. The other pair moves down to fill the
        // first place: (1, 3) and (2, 3) with a click on group 1, level index 3, leave (2, 3)
        // alone.
        if (hit.level == n) {
            if (found == 0) p0 = p1;
            p1 = {kNoGroup, kNoLevel};
            --count;
        } else if (count == 2) {
            hit.level = n;
            const Assignment& other = *pairs[1 - found];
            // Two pairs stay together just when their levels match. With (0, 3) and (1, 3), a
            // click on group 0, level index 7, leaves (0, 7) alone.
            if (other.level != n) {
                p0 = {g, n};
                p1 = {kNoGroup, kNoLevel};
            }
        } else {
            hit.level = n;
        }
    } else if (exclusive || count == 0) {
        p0 = {g, n};
        p1 = {kNoGroup, kNoLevel};
    } else if (count == 1) {
        // Another group joins when its level equals the one held: (0, 3) and a click on group 2,
        // level index 3, give both pairs. A different level replaces the old pair.
        if (n == p0.level) {
            p1 = {g, n};
        } else {
            p0 = {g, n};
            p1 = {kNoGroup, kNoLevel};
        }
    }
    // An extra request that names group 3 in both places; the ordinary request below still follows
    // it.
    if (g == 3 && slot == 2 && exclusive) action(2, 3, 3, n, n);
    // Sends the slot's whole new state, so a removed pair reaches the host as kNoGroup and
    // kNoLevel.
    action(slot, p0.group, p1.group, p0.level, p1.level);
}

void MasteryWindow::drawSecondPage(Renderer* renderer) {
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    drawSprite(renderer, x, y, kSecondPageSlot, &kSecondPageCell);
    secondCloseButton_.setRect(x + 185, y + 375, 39, 20);
    secondCloseButton_.enabled = frontRequest_;
    const std::int32_t close = track(secondCloseButton_);
    if (close == Button::kClicked) {
        setShown(kClosed, 0);
        playClickSound();
    }
    if (close == Button::kPressed) {
        drawSprite(renderer, secondCloseButton_.x, secondCloseButton_.y, kHeldCloseSlot,
                   &kHeldClose);
    }
    const GameStateBlock state(hostBindings().gameState);
    for (int r = 0; r < kGauges; ++r) {
        // The row r decides the place and the strip of the image, while e picks the gauge whose
        // points and level are read; they differ in the swapped rows.
        const int e = gaugeOfRow(r);
        Button& area = gaugeArea(r);
        area.setRect(x + 53, y + 83 + 32 * r, 189, 6);
        area.enabled = frontRequest_;
        const std::int32_t hover = track(area);
        const std::int32_t points = state.masteryPoints(e);
        if (points > 0) {
            // 100 points are 19 pixels, the pitch of the covers and marks below: 250 points give
            // 47 pixels, rounded down.
            const Rect bar{0, 5 * r, points * 19 / 100, 5 * r + 5};
            drawSprite(renderer, x + 53, y + 83 + 32 * r, kGaugeBarSlot, &bar);
        }
        const std::int32_t level = state.masteryLevel(e);
        // Covers the places not yet reached, so it has to come after the bar. Level 3 covers
        // places 3 to 9, and level 10 leaves all ten open.
        for (std::int32_t m = level; m <= 9; ++m) {
            drawSprite(renderer, x + 53 + 19 * m, y + 76 + 32 * r, kGaugeCoverSlot, &kGaugeCover);
        }
        if (hover == Button::kHover) {
            char text[64];
            // The second number is the points that the current level allows: 250 points at level 3
            // read 250/300.
            formatText(text, "%d/%d", {points, level * 100});
            renderer->addOutlinedText(x + 142, y + 80 + 32 * r, text, kGaugeTextHeight, kWhite, kOutline,
                                      kAlignCentre);
        }
    }
    // The gauge has ten places; a larger level marks them all.
    const std::int32_t marks = std::min<std::int32_t>(lowestGaugeLevel(), kGaugeMarks);
    // One shared row of marks under the gauges shows how far the weakest of them has come: a
    // lowest value of 250 points draws three.
    for (std::int32_t j = 0; j < marks; ++j) {
        drawSprite(renderer, x + 50 + 19 * j, y + 333, kGaugeMarkSlot, &kGaugeMark);
    }
}

}  // namespace tolvaren
