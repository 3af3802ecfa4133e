/*
 * Shows the common skills on tabbed pages, one page per kind, and lets the player learn the
 * selected node. Each frame drawFrame tracks the tabs, fetches the page's nodes from the skill
 * tree window, tracks and draws the rows, and then handles the learn and close buttons. Learning
 * takes two steps: a click checks the node and opens a question in the shared message box, and a
 * later frame finds the answer there and calls the host. page_ and selectedRow_ carry the choice
 * between frames.
 */
#include "hud/SkillPointWindow.h"

#include "hud/SkillChecks.h"
#include "hud/SkillNode.h"
#include "hud/SkillNodeTables.h"
#include "hud/SkillTooltips.h"
#include "hud/SkillTreeWindow.h"
#include "platform/DeviceContext.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;

constexpr ColorRef kWhite = 0xFFFFFF;
// With red in the low byte this is red 255 and green 96, an orange.
constexpr ColorRef kLevelColour = 0x60FF;
constexpr ColorRef kOutline = 0x000000;
constexpr ColorRef kQuestionColour = 0x0000FF;
constexpr std::int32_t kTextHeight = 12;
constexpr std::int32_t kRequirementLineStep = 13;

// Image slots.
constexpr int kHeldCloseSlot = 62;  // w281
constexpr int kLearnCellsSlot = 63;  // w280
constexpr int kHeldRowSlot = 65;    // w278
constexpr int kTabHighlightSlot = 66;  // w277
constexpr int kSelectionSlot = 132;  // w284
constexpr int kIconSlot = 134;      // w282

constexpr Rect kHeldLearn{0, 0, 63, 23};
constexpr std::int32_t kIconCell = 29;
constexpr int kIconColumns = 8;
// Unlearned icons start 16 cells, two full rows, after the learned ones.
constexpr int kUnlearnedIcons = 16;
constexpr std::int32_t kTabHeight = 23;

// The middle step is 52 and the others 50, so the tabs are listed rather than computed.
constexpr std::int32_t kPageX[SkillPointWindow::kPageCount] = {34, 84, 136, 186};
constexpr unsigned kLearnQuestionText = 880;
constexpr std::int32_t kQuestionKind = 4;

bool heldOrClicked(std::int32_t state) { return state == Button::kPressed || state == Button::kClicked; }

// Cells run left to right, eight to a row: cell 27 is column 3 of row 3, so its left and top are
// both 87.
Rect iconCell(int cell) {
    const std::int32_t left = (cell % kIconColumns) * kIconCell;
    const std::int32_t top = (cell / kIconColumns) * kIconCell;
    return Rect{left, top, left + kIconCell, top + kIconCell};
}

}  // namespace

SkillPointWindow::SkillPointWindow(DisplaySurface* background, std::int32_t hiddenX,
                                   std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                   float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    resetSelection();
}

SkillPointWindow::~SkillPointWindow() = default;

std::int32_t SkillPointWindow::mainCommonKind(int classCode) {
    const SkillNodeTables::ClassChoices* choices = SkillNodeTables::classChoices(classCode);
    // An unknown class falls back to kind 0, which is still a valid page.
    if (choices == nullptr) return 0;
    return choices->mainCommonGroup - SkillNode::kFirstCommonGroup;
}

// Opens on the class's main common skill: class 105 has group 13, so it starts on page 2.
void SkillPointWindow::resetSelection() {
    selectedRow_ = 0;
    page_ = mainCommonKind(CharacterRecord(hostBindings().player).classCode());
}

void SkillPointWindow::setShown(std::int32_t state, std::int32_t immediate) {
    if (state == kOpen) resetSelection();
    WindowBase::setShown(state, immediate);
}

const Button& SkillPointWindow::pageButton(int i) const {
    // One shared default button stands in for an index out of range, so the returned reference is
    // valid for any i.
    static const Button none;
    return i >= 0 && i < kPageCount ? pageButtons_[i] : none;
}

const Button& SkillPointWindow::rowButton(int i) const {
    static const Button none;
    return i >= 0 && i < kRowCount ? rowButtons_[i] : none;
}

std::int32_t SkillPointWindow::track(Button& button) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
    // Keeps a press on a button from dragging the window along.
    if (state == Button::kPressed) dragging_ = 0;
    return state;
}

SkillTreeWindow* SkillPointWindow::skillTree() const {
    if (windowManager_ == nullptr) return nullptr;
    // The cast relies on this window id belonging to SkillTreeWindow alone.
    return static_cast<SkillTreeWindow*>(windowManager_->findWindow(SkillTreeWindow::kWindowId));
}

MessageBoxWindow* SkillPointWindow::messageBox() const {
    return MessageBoxWindow::find(windowManager_);
}

void SkillPointWindow::ask(MessageBoxWindow* box) {
    // Tested before the front requests are cleared, so a refused question leaves the other windows
    // as they were.
    if (box == nullptr || !box->mayAsk(kLearnQuestion)) return;
    if (windowManager_ != nullptr) windowManager_->clearFrontRequests();
    (void)box->openWithLines(kQuestionKind, kLearnQuestion, messageText(kLearnQuestionText),
                             kQuestionColour, this);
}

std::int32_t SkillPointWindow::drawFrame(Renderer* renderer) {
    // The background call runs even without a renderer; past this line renderer is never null.
    if (drawBackground(renderer, 1) == 0 || renderer == nullptr) return 0;
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    for (int i = 0; i < kPageCount; ++i) pageButtons_[i].setRect(x + kPageX[i], y + 26, 50, 20);
    learnButton_.setRect(x + 27, y + 385, 63, 23);
    closeButton_.setRect(x + 213, y + 385, 42, 23);
    for (int i = 0; i < kRowCount; ++i) rowButtons_[i].setRect(x + 37, y + 59 + 48 * i, 200, 44);
    for (Button& b : pageButtons_) b.enabled = frontRequest_;
    for (Button& b : rowButtons_) b.enabled = frontRequest_;
    learnButton_.enabled = frontRequest_;
    closeButton_.enabled = frontRequest_;

    for (int i = 0; i < kPageCount; ++i) {
        // Tabs are tracked before the nodes are fetched, so a new page takes effect in this frame.
        // The old row number meant a node of the old page, hence the return to row 0.
        if (track(pageButtons_[i]) != Button::kClicked) continue;
        playClickSound();
        page_ = i;
        selectedRow_ = 0;
    }
    // Page 0 adds no highlight. The sheet holds strips for the later pages only, so page 2 uses y
    // 23 to 46.
    if (page_ > 0) {
        const Rect highlight{0, kTabHeight * page_ - kTabHeight, 216, kTabHeight * page_};
        renderer->addSprite(x + 31, y + 24, renderer->imageSlot(kTabHighlightSlot), &highlight);
    }

    // Until the skill tree has built the character's nodes there is nothing to show.
    const SkillTreeWindow* tree = skillTree();
    std::int32_t count = 0;
    // page_ is also the common kind, so page 2 asks for group 13.
    SkillNode* const* row = tree != nullptr ? tree->findSkillNode(SkillNode::kFirstCommonGroup + page_, &count) : nullptr;
    if (row == nullptr) return 0;
    // Rows index rowButtons_ below, which has kRowCount entries.
    if (count > kRowCount) count = kRowCount;

    const CharacterExtendedRecord ext(hostBindings().playerExt);
    for (int i = 0; i < count; ++i) {
        const SkillNode* node = row[i];
        if (node == nullptr) continue;
        Button& b = rowButtons_[i];
        const std::int32_t state = track(b);
        if (state == Button::kClicked) {
            playClickSound();
            selectedRow_ = i;
        }
        std::int32_t sx = 4;
        std::int32_t sy = 4;
        // A held row moves its icon and texts one pixel right and one up.
        if (heldOrClicked(state)) {
            renderer->addSprite(b.x, b.y, renderer->imageSlot(kHeldRowSlot), nullptr);
            sx = 5;
            sy = 3;
        }
        const int order = SkillNodeTables::iconOrder(node->group);
        // Common groups keep their number as icon order: group 11 uses cell 11 when learned and
        // cell 27 when not.
        const Rect icon = iconCell(SkillChecks::isNodeLearned(*node, page_, ext) ? order : kUnlearnedIcons + order);
        renderer->addSprite(b.x + sx + 4, b.y + sy + 4, renderer->imageSlot(kIconSlot), &icon);
        char level[16];
        formatText(level, "LV%d", {static_cast<int>(node->level)});
        drawOutlinedText(renderer, b.x + sx + 18, b.y + sy + 21, level, kLevelColour,
                         platform::kTaCenter);
        renderer->addOutlinedTextLines(b.x + sx + 48, b.y + sy + 7,
                                       SkillTooltips::skillNodeRequirementText(*node, nullptr), kTextHeight,
                                       kWhite, kOutline, platform::kTaLeft, kRequirementLineStep);
    }

    // Read after the row clicks, so this frame's choice is the one marked and learned. It is null
    // for an empty slot or a row past count, and a learn click then only makes its sound.
    const SkillNode* selected = selectedRow_ >= 0 && selectedRow_ < count ? row[selectedRow_] : nullptr;
    if (selected != nullptr) {
        const Button& b = rowButtons_[selectedRow_];
        renderer->addSprite(b.x - 1, b.y, renderer->imageSlot(kSelectionSlot), nullptr);
    }

    renderer->addText(x + 190, y + 390, formatThousands(hostBindings().availableMoney()), kTextHeight, kWhite, platform::kTaRight);
    drawOutlinedText(renderer, x + 32, y + 365, "Skill Point :", kWhite, platform::kTaLeft);
    char points[32];
    formatText(points, "%d (SP)", {static_cast<int>(ext.skillPoints())});
    drawOutlinedText(renderer, x + 248, y + 365, points, kWhite, platform::kTaRight);

    // A second pass queues the tooltips after all the rows, so no later row is queued on top of
    // one.
    for (int i = 0; i < count; ++i) {
        const Button& b = rowButtons_[i];
        if (row[i] == nullptr || b.state == Button::kIdle) continue;
        SkillTooltips::drawTooltipBox(renderer, SkillTooltips::skillNodeTooltip(*row[i], nullptr), b.x + 123, b.y + 3);
    }

    MessageBoxWindow* box = messageBox();
    const std::int32_t learn = track(learnButton_);
    if (learn == Button::kClicked) {
        playClickSound();
        if (selected != nullptr) {
            // tree cannot be null here, since selected comes only from a row that the tree
            // returned.
            const std::int32_t code = tree->checkNodeLearnable(*selected);
            if (code == SkillChecks::kLearnable) {
                ask(box);
            } else {
                SkillChecks::reportSkillCheck(code);
            }
        }
    }
    if (heldOrClicked(learn)) {
        renderer->addSprite(learnButton_.x, learnButton_.y, renderer->imageSlot(kLearnCellsSlot), &kHeldLearn);
    }

    if (box != nullptr && box->visible() != 0) {
        if (box->frontRequest() == 0) box->setShown(kClosed, 0);
        // The answer is polled each frame. The node asked about is not stored, so page_ and
        // selectedRow_ must still point to it when the box reports its first button.
        if (box->subKind() == kLearnQuestion && box->result() == MessageBoxWindow::kFirstButton && selected != nullptr) {
            hostcall::hostLearnSkill(1, page_, selected->level);
        }
    }

    // Tracked last, so a click closes the window only after this frame's answer has been handled.
    const std::int32_t close = track(closeButton_);
    if (close == Button::kClicked) {
        playClickSound();
        setShown(kClosed, 0);
    }
    if (heldOrClicked(close)) renderer->addSprite(closeButton_.x, closeButton_.y, renderer->imageSlot(kHeldCloseSlot), nullptr);
    return 1;
}

}  // namespace tolvaren
