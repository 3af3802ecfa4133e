/*
 * Runs the skill tree window frame by frame: it builds the nodes, places the buttons, then lets
 * the current page track the mouse and draw. Clicks change the selection; drawNodeRows turns the
 * selected node into the pending fields, while a click on a cross-class cell sets crossNumber_ and
 * crossLevel_ directly. An action button opens a question in the message box, and a later
 * drawFrame finds the answer there and has answerQuestion send those fields to the host. A button
 * must be placed before it is tracked, and the page must run before the second action button.
 */
#include "hud/SkillTreeWindow.h"

#include "hud/SkillChecks.h"
#include "hud/SkillTooltips.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "bridge/PlayerRecord.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "toolkit/DrawShorthands.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

using platform::ColorRef;
using platform::Rect;
using Tables = SkillNodeTables;

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kLevelColour = 0x60FF;
constexpr std::uint32_t kAlignLeft = 0;
constexpr std::uint32_t kAlignRight = 2;
constexpr std::uint32_t kAlignCentre = 6;

// Image slots.
constexpr int kHeldCloseSlot = 62;       // w281
constexpr int kActionCellsSlot = 63;     // w280
constexpr int kHeldCommonNodeSlot = 64;  // w279
constexpr int kHeldClassNodeSlot = 67;   // w276
constexpr int kFrameSlot = 133;          // w283
constexpr int kIconSlot = 134;           // w282
constexpr int kHeldCrossCellSlot = 40;   // w332
constexpr int kCrossBackgroundSlot = 199;   // w331
constexpr int kCommonBackgroundSlot = 214;  // w274
constexpr int kClassBackgroundSlot = 215;   // w273

constexpr Rect kLearnCell{0, 23, 63, 46};
constexpr Rect kSecondActionCell{0, 46, 63, 69};
constexpr Rect kHeldCrossCell{0, 0, 36, 36};
constexpr std::int32_t kIconCell = 29;
constexpr int kIconColumns = 8;
constexpr int kUnlearnedIcons = 16;

constexpr unsigned kLearnQuestionText = 892;
constexpr unsigned kClassSecondQuestionText = 893;
constexpr unsigned kCommonSecondQuestionText = 868;
constexpr unsigned kLowerLevelText = 857;
constexpr unsigned kCrossLearnQuestionText = 1057;
constexpr unsigned kCrossSecondQuestionText = 1058;
constexpr std::int32_t kQuestionKind = 4;
constexpr ColorRef kQuestionColour = 0x0000FF;

constexpr std::int32_t kNodeSize = 37;
// Offsets from the window's corner. The step from the fourth to the fifth row is 44 where the
// others are 45, so this table and kCommonRowY can't stand in for each other.
constexpr std::int32_t kClassRowY[6] = {70, 115, 160, 205, 249, 294};
constexpr std::int32_t kCommonRowY[6] = {70, 115, 160, 205, 250, 295};
constexpr std::int32_t kCommonColumnX[4] = {44, 94, 145, 195};
struct Place {
    std::int32_t x, y;
};
constexpr Place kAttributeNodes[3] = {{46, 165}, {139, 259}, {191, 218}};

CharacterExtendedRecord playerExt() { return CharacterExtendedRecord(hostBindings().playerExt); }

// Decides which common row is selected at the start: row 0 for these two codes, row 1 for every
// other code, unknown ones included.
bool firstCommonKindIsMain(int classCode) { return classCode == 101 || classCode == 103; }

bool heldOrClicked(std::int32_t state) { return state == Button::kPressed || state == Button::kClicked; }

void levelText(Renderer* r, std::int32_t x, std::int32_t y, int level) {
    char buf[32];
    formatText(buf, "LV%d", {level});
    drawOutlinedText(r, x, y, buf, kLevelColour, kAlignCentre);
}

// Cells are numbered row by row: cell 19 is column 3 of row 2, the rectangle from 87, 58 to 116,
// 87.
Rect iconCell(int cell) {
    const std::int32_t left = (cell % kIconColumns) * kIconCell;
    const std::int32_t top = (cell / kIconColumns) * kIconCell;
    return Rect{left, top, left + kIconCell, top + kIconCell};
}

}  // namespace

SkillTreeWindow::SkillTreeWindow(DisplaySurface* background, std::int32_t hiddenX,
                                 std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                 float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

SkillTreeWindow::~SkillTreeWindow() = default;

// The cells are function statics, so all windows of this class share them. An index out of range
// yields a spare button: the reference can be used without a check, but what is written to it
// reaches no cell.
Button& SkillTreeWindow::crossCell(int index) {
    static Button cells[kCrossCells];
    static Button none;
    if (index < 0 || index >= kCrossCells) return none;
    return cells[index];
}

const Button& SkillTreeWindow::nodeButton(int row, int index) const {
    static const Button none;
    if (row < 0 || row >= kRows || index < 0 || index >= rowLength(row)) return none;
    return nodeButtons_[row][index];
}

SkillNode* const* SkillTreeWindow::nodeRow(int row) const {
    if (row < 0 || row >= kRows || rows_[row][0] == nullptr) return nullptr;
    return rows_[row];
}

const SkillNode* SkillTreeWindow::node(int row, int index) const {
    if (row < 0 || row >= kRows || index < 0 || index >= rowLength(row)) return nullptr;
    return rows_[row][index];
}

// Searches only the common rows and compares just the first node of each, so it relies on a row
// holding a single group. The count is 6 for the first common row and 3 for the others. Without a
// match outCount is left as it was, so the returned pointer has to be checked first.
SkillNode* const* SkillTreeWindow::findSkillNode(int group, std::int32_t* outCount) const {
    for (int r = 0; r < Tables::kCommonRows; ++r) {
        const int row = Tables::kFirstCommonRow + r;
        if (rows_[row][0] != nullptr && rows_[row][0]->group == group) {
            if (outCount != nullptr) *outCount = r == 0 ? 6 : 3;
            return rows_[row];
        }
    }
    return nullptr;
}

// Adds to values without clearing it, so the caller sets the three counters first. A node's
// counter is its group's distance from kFirstAttributeGroup, while the bit tested for it comes
// from its level.
void SkillTreeWindow::countLearnedAttributeNodes(std::int32_t (&values)[3]) const {
    const CharacterExtendedRecord ext = playerExt();
    for (int i = 0; i < rowLength(2); ++i) {
        const SkillNode* n = rows_[2][i];
        if (n == nullptr || n->group >= SkillNode::kFirstCommonGroup) continue;
        const int k = n->group - SkillNode::kFirstAttributeGroup;
        if (k < 0 || k >= 3) continue;
        if ((ext.attributeNodeBits() & SkillChecks::attributeNodeBit(n->level)) != 0) ++values[k];
    }
}

std::int32_t SkillTreeWindow::checkNodeLearnable(const SkillNode& n) const {
    return SkillChecks::checkNodeLearnable(n, player(), playerExt());
}

void SkillTreeWindow::buildSkillNodes() {
    // An empty first slot means nothing has been built. Once the nodes exist, a further call keeps
    // them and only resets the selection.
    if (rows_[0][0] == nullptr) {
        const int classCode = player().classCode();
        if (Tables::buildClassNodes(classCode, nodes_)) {
            classCode_ = classCode;
            // rows_ only borrows the pointers that nodes_ holds, so whoever rebuilds nodes_ must
            // refill rows_ as well.
            for (int r = 0; r < kRows; ++r)
                for (int i = 0; i < Tables::kMaxRowLength; ++i) rows_[r][i] = nodes_[r][i].get();
        }
    }
    tab_ = kClassTab;
    classRow_ = 0;
    classNode_ = 0;
    commonRow_ = firstCommonKindIsMain(player().classCode()) ? 0 : 1;
    commonNode_ = 0;
    pendingTab_ = 0;
    pendingKind_ = 0;
    pendingLevel_ = 1;
}

void SkillTreeWindow::resetSelection() {
    const bool first = firstCommonKindIsMain(player().classCode());
    tab_ = kClassTab;
    classRow_ = 0;
    classNode_ = 0;
    commonRow_ = first ? 0 : 1;
    commonNode_ = 0;
    crossRow_ = 0;
    crossColumn_ = 0;
    // A click on a cell sets this from crossClassNumber. Until then the start value goes with row
    // 0, column 0, so that the action buttons have a target before the first click.
    crossNumber_ = first ? 2 : 1;
    crossLevel_ = 1;
    pendingTab_ = 0;
    pendingKind_ = 0;
    pendingLevel_ = 1;
}

void SkillTreeWindow::setShown(std::int32_t state, std::int32_t immediate) {
    if (state == kOpen) resetSelection();
    WindowBase::setShown(state, immediate);
}

std::int32_t SkillTreeWindow::track(Button& button) {
    const InputState& in = inputState();
    const std::int32_t state = trackButton(button, in.mouseX, in.mouseY, in.leftDown);
    // A held button cancels dragging; otherwise the window would move along with the mouse.
    if (state == Button::kPressed) dragging_ = 0;
    return state;
}

void SkillTreeWindow::trackTab(Button& button, Tab target) {
    if (track(button) != Button::kClicked) return;
    playClickSound();
    // The page already running finishes this frame; the new one is drawn from the next.
    tab_ = target;
}

std::int32_t SkillTreeWindow::drawFrame(Renderer* renderer) {
    if (buildPending_ != 0) {
        buildSkillNodes();
        // A character without a class of the tables is tried again on later frames.
        if (hasNodes()) buildPending_ = 0;
    }
    if (drawBackground(renderer, 1) == 0 || renderer == nullptr) return 0;
    MessageBoxWindow* box = MessageBoxWindow::find(windowManager_);
    // Read again each frame and used to place every button, so the hit areas follow the window
    // while it slides or is dragged.
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    classTabButton_.setRect(x + 34, y + 24, 59, 13);
    commonTabButton_.setRect(x + 116, y + 24, 59, 13);
    crossTabButton_.setRect(x + 177, y + 24, 59, 13);
    learnButton_.setRect(x + 27, y + 384, 63, 23);
    secondActionButton_.setRect(x + 92, y + 384, 63, 23);
    closeButton_.setRect(x + 212, y + 384, 42, 23);
    for (Button* b : {&classTabButton_, &commonTabButton_, &learnButton_, &secondActionButton_,
                      &closeButton_, &crossTabButton_}) {
        // The buttons are enabled only while the window has the front request, which ask() has the
        // manager clear before a question opens.
        b->enabled = frontRequest_;
    }

    switch (tab_) {
        case kClassTab: drawClassTab(renderer); break;
        case kCommonTab: drawCommonTab(renderer); break;
        case kCrossTab: drawCrossTab(renderer); break;
        default: break;
    }
    // Has to follow the page: drawCommonTab moves this button, and drawNodeRows sets the pending
    // fields that it compares.
    drawSecondAction(renderer, box);

    // The answer is polled each frame, not delivered by a call. A box that has lost its front
    // request is closed, so a question left behind by a switch to another window doesn't stay
    // open.
    if (box != nullptr && box->visible() != 0) {
        if (box->frontRequest() == 0) box->setShown(kClosed, 0);
        if (box->result() == MessageBoxWindow::kFirstButton) answerQuestion(box);
    }

    if (tab_ != kCrossTab) {
        drawOutlinedText(renderer, x + 32, y + 365, "Skill Point :", kWhite, kAlignLeft);
        char points[32];
        formatText(points, "%d (SP)", {static_cast<int>(playerExt().skillPoints())});
        drawOutlinedText(renderer, x + 248, y + 365, points, kWhite, kAlignRight);
    }

    const std::int32_t close = track(closeButton_);
    if (close == Button::kClicked) {
        playClickSound();
        setShown(kClosed, 0);
    }
    if (heldOrClicked(close))
        drawSprite(renderer, closeButton_.x, closeButton_.y, kHeldCloseSlot, nullptr);
    return 1;
}

void SkillTreeWindow::drawSecondAction(Renderer* renderer, MessageBoxWindow* box) {
    const std::int32_t state = track(secondActionButton_);
    if (state == Button::kClicked) {
        playClickSound();
        if (tab_ == kCrossTab) {
            ask(box, kCrossSecondQuestionText, kCrossSecondQuestion);
        } else {
            // Result 0 opens the question and result 2 posts a notice; any other result ends with
            // the click sound alone. The cross-class page asks without this comparison.
            switch (SkillChecks::compareSkillLevel(pendingTab_, pendingKind_, pendingLevel_, playerExt())) {
                case 0:
                    ask(box, tab_ == kClassTab ? kClassSecondQuestionText : kCommonSecondQuestionText,
                        kSecondActionQuestion);
                    break;
                case 2:
                    postCentreNotice(messageText(kLowerLevelText), kRed);
                    break;
                default:
                    break;
            }
        }
    }
    if (heldOrClicked(state)) {
        drawSprite(renderer, secondActionButton_.x, secondActionButton_.y, kActionCellsSlot,
                   &kSecondActionCell);
    }
}

// Sends the selection as it stands when the answer is read, not a copy taken when the question was
// asked, so the selection must not change in between. Sub-kinds not listed here are ignored,
// because other windows ask through the same box.
void SkillTreeWindow::answerQuestion(MessageBoxWindow* box) {
    switch (box->subKind()) {
        case kSecondActionQuestion:
            hostcall::hostSkillActionB(pendingTab_, pendingKind_, pendingLevel_);
            break;
        case kLearnQuestion:
            hostcall::hostLearnSkill(pendingTab_, pendingKind_, pendingLevel_);
            break;
        case kCrossLearnQuestion:
            hostcall::hostSkillActionC(1, crossNumber_, crossLevel_);
            break;
        case kCrossSecondQuestion:
            hostcall::hostSkillActionC(0, crossNumber_, crossLevel_);
            break;
        default:
            break;
    }
}

void SkillTreeWindow::ask(MessageBoxWindow* box, unsigned textId, std::int32_t subKind) {
    if (box == nullptr || !box->mayAsk(subKind)) return;
    // Cleared before the box opens, not after, since drawFrame closes a box whose front request is
    // 0.
    if (windowManager_ != nullptr) windowManager_->clearFrontRequests();
    (void)box->openWithLines(kQuestionKind, subKind, messageText(textId), kQuestionColour, this);
}

const SkillNode* SkillTreeWindow::selectedNode() const {
    if (tab_ == kClassTab) return node(classRow_, classNode_);
    if (tab_ == kCommonTab) return node(Tables::kFirstCommonRow + commonRow_, commonNode_);
    return nullptr;
}

void SkillTreeWindow::drawClassTab(Renderer* renderer) {
    setBackground(renderer->imageSlot(kClassBackgroundSlot), 0, 0, 0);
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    for (int i = 0; i < rowLength(0); ++i) nodeButtons_[0][i].setRect(x + 92, y + kClassRowY[i], kNodeSize, kNodeSize);
    for (int i = 0; i < rowLength(1); ++i) nodeButtons_[1][i].setRect(x + 163, y + kClassRowY[i], kNodeSize, kNodeSize);
    for (int i = 0; i < rowLength(2); ++i) {
        nodeButtons_[2][i].setRect(x + kAttributeNodes[i].x, y + kAttributeNodes[i].y, kNodeSize, kNodeSize);
    }
    for (int r = 0; r < Tables::kClassRows; ++r)
        for (int i = 0; i < rowLength(r); ++i) nodeButtons_[r][i].enabled = frontRequest_;
    if (const Tables::ClassChoices* c = Tables::classChoices(classCode_)) {
        drawOutlinedText(renderer, x + 109, y + 51,
                         messageText(Tables::classSkillNameId(c->mainGroup)), kGreen, kAlignCentre);
        drawOutlinedText(renderer, x + 179, y + 51,
                         messageText(Tables::classSkillNameId(c->secondGroup)), kGreen,
                         kAlignCentre);
    }
    // Runs before the learn button is tracked, so a node clicked in this frame is already the one
    // that the check and the question refer to.
    drawNodeRows(renderer);
    trackTab(crossTabButton_, kCrossTab);
    trackTab(commonTabButton_, kCommonTab);
    const std::int32_t learn = track(learnButton_);
    if (learn == Button::kClicked) {
        playClickSound();
        if (const SkillNode* n = node(classRow_, classNode_)) {
            // Checked before asking, so the question appears only for a node that passes; any
            // other code is reported to the player instead.
            const std::int32_t code = checkNodeLearnable(*n);
            if (code == SkillChecks::kLearnable) {
                ask(MessageBoxWindow::find(windowManager_), kLearnQuestionText, kLearnQuestion);
            } else {
                SkillChecks::reportSkillCheck(code);
            }
        }
    }
    if (heldOrClicked(learn))
        drawSprite(renderer, learnButton_.x, learnButton_.y, kActionCellsSlot, &kLearnCell);
}

void SkillTreeWindow::drawCommonTab(Renderer* renderer) {
    setBackground(renderer->imageSlot(kCommonBackgroundSlot), 0, 0, 0);
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    // The learn button isn't tracked on this page, so the second action button takes its place, 65
    // pixels to the left of where drawFrame put it.
    secondActionButton_.setRect(x + 27, y + 384, 63, 23);
    for (int r = 0; r < Tables::kCommonRows; ++r) {
        const int row = Tables::kFirstCommonRow + r;
        const SkillNode* first = rows_[row][0];
        // The column follows the skill, not the row, because a row's place in rows_ need not match
        // its skill's number. A row whose group is kFirstCommonGroup + 2 lands in column 2, at x +
        // 145; a row without nodes falls back to its own number.
        const int column = first != nullptr ? first->group - SkillNode::kFirstCommonGroup : r;
        if (column < 0 || column >= Tables::kCommonRows) continue;
        for (int i = 0; i < rowLength(row); ++i) {
            Button& b = nodeButtons_[row][i];
            b.setRect(x + kCommonColumnX[column], y + kCommonRowY[i], kNodeSize, kNodeSize);
            b.enabled = frontRequest_;
        }
    }
    drawNodeRows(renderer);
    trackTab(crossTabButton_, kCrossTab);
    trackTab(classTabButton_, kClassTab);
}

// Works in three passes: icons and clicks, then the frame and the pending fields, then the
// tooltips. The frame thus shows a click made in the same pass over the nodes, and no icon drawn
// later covers a tooltip.
void SkillTreeWindow::drawNodeRows(Renderer* renderer) {
    const bool classTab = tab_ == kClassTab;
    const int firstRow = classTab ? 0 : Tables::kFirstCommonRow;
    const int rowCount = classTab ? Tables::kClassRows : Tables::kCommonRows;
    const int heldSlot = classTab ? kHeldClassNodeSlot : kHeldCommonNodeSlot;
    const CharacterExtendedRecord ext = playerExt();
    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        for (int i = 0; i < rowLength(row); ++i) {
            const SkillNode* n = rows_[row][i];
            if (n == nullptr) continue;
            Button& b = nodeButtons_[row][i];
            const std::int32_t state = track(b);
            std::int32_t sx = 0;
            std::int32_t sy = 0;
            if (state == Button::kPressed) {
                drawSprite(renderer, b.x, b.y, heldSlot, nullptr);
                sx = -1;
                sy = 1;
            } else if (state == Button::kClicked) {
                playClickSound();
                if (classTab) {
                    classRow_ = static_cast<std::uint8_t>(row);
                    classNode_ = static_cast<std::uint8_t>(i);
                } else {
                    commonRow_ = static_cast<std::uint8_t>(row - Tables::kFirstCommonRow);
                    commonNode_ = static_cast<std::uint8_t>(i);
                }
            }
            // isNodeLearned gets the row for a class node, but for a common node the skill's
            // number within the common groups, which need not be its row.
            const int pos = classTab ? row : n->group - SkillNode::kFirstCommonGroup;
            const int order = Tables::iconOrder(n->group);
            const Rect cell = iconCell(SkillChecks::isNodeLearned(*n, pos, ext) ? order : kUnlearnedIcons + order);
            drawSprite(renderer, b.x + 4 + sx, b.y + 4 + sy, kIconSlot, &cell);
            levelText(renderer, b.x + 18 + sx, b.y + 22 + sy, n->level);
        }
    }

    const int selectedRow = classTab ? classRow_ : Tables::kFirstCommonRow + commonRow_;
    const int selectedIndex = classTab ? classNode_ : commonNode_;
    const SkillNode* selected = node(selectedRow, selectedIndex);
    if (selected != nullptr) {
        const Button& b = nodeButtons_[selectedRow][selectedIndex];
        // tab_ is part of the offset, so the numeric value of the tab matters: one more moves the
        // frame a pixel to the right.
        drawSprite(renderer, b.x + tab_ - 3, b.y - 1, kFrameSlot, nullptr);
        // Translates the selection into the numbers the host calls take, again in each frame, so
        // they match the framed node. Class row 0 is kind 0 and row 1 is kind 2, as kind 1 belongs
        // to the attribute row. With no selected node the old values stay.
        pendingTab_ = tab_;
        pendingLevel_ = selected->level;
        if (!classTab) {
            pendingKind_ = static_cast<std::uint8_t>(selected->group - SkillNode::kFirstCommonGroup);
        } else if (selectedRow == 0) {
            pendingKind_ = 0;
        } else if (selectedRow == 1) {
            pendingKind_ = 2;
        } else {
            // The attribute row: its first two nodes are kind 1 levels 1 and 2, the third kind 3.
            pendingKind_ = selectedIndex == 2 ? 3 : 1;
            pendingLevel_ = selectedIndex == 2 ? 1 : static_cast<std::uint8_t>(selectedIndex + 1);
        }
    }

    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        for (int i = 0; i < rowLength(row); ++i) {
            const SkillNode* n = rows_[row][i];
            const Button& b = nodeButtons_[row][i];
            // Hovered, held and clicked nodes all show their tooltip, unlike the cross-class
            // cells, which show it on hover only.
            if (n == nullptr || b.state == Button::kIdle) continue;
            SkillTooltips::drawTooltipBox(renderer, SkillTooltips::skillNodeTooltip(*n, nullptr), b.x + 19, b.y + 10);
        }
    }
}

void SkillTreeWindow::drawCrossTab(Renderer* renderer) {
    setBackground(renderer->imageSlot(kCrossBackgroundSlot), 0, 0, 0);
    const std::int32_t x = x_;
    const std::int32_t y = y_;
    int groups[Tables::kCrossRows];
    const int rows = Tables::crossClassGroups(player().classCode(), groups);
    for (int r = 0; r < rows; ++r) {
        drawOutlinedText(renderer, x + 64, y + 71 + 53 * r,
                         messageText(Tables::classSkillNameId(groups[r])), kGreen, kAlignCentre);
        for (int c = 0; c < Tables::kCrossLevels; ++c) {
            Button& cell = crossCell(r * Tables::kCrossLevels + c);
            // A cell is as large as an icon, so icons go at its corner, while the 37-pixel nodes
            // need an inset of 4. Row 1, column 2 lies at x + 211, y + 115.
            cell.setRect(x + 109 + 51 * c, y + 62 + 53 * r, kIconCell, kIconCell);
            cell.enabled = frontRequest_;
        }
    }
    // Drawn before the cells, so the icons lie over the frame, and a click made below moves the
    // frame in the next drawFrame. The check covers a class with fewer rows than the one selected.
    if (crossRow_ < rows && crossColumn_ < Tables::kCrossLevels) {
        const Button& s = crossCell(crossRow_ * Tables::kCrossLevels + crossColumn_);
        drawSprite(renderer, s.x - 7, s.y - 7, kFrameSlot, nullptr);
    }
    const CharacterExtendedRecord ext = playerExt();
    for (int r = 0; r < rows; ++r) {
        const int number = Tables::crossClassNumber(groups[r]);
        for (int c = 0; c < Tables::kCrossLevels; ++c) {
            Button& cell = crossCell(r * Tables::kCrossLevels + c);
            const std::int32_t state = track(cell);
            std::int32_t sx = 0;
            std::int32_t sy = 0;
            if (state == Button::kPressed) {
                drawSprite(renderer, cell.x - 4, cell.y - 4, kHeldCrossCellSlot, &kHeldCrossCell);
                sx = -1;
                sy = 1;
            } else if (state == Button::kClicked) {
                playClickSound();
                // Row and column place the frame; number and level are what the host is sent, with
                // levels counting from 1.
                crossRow_ = static_cast<std::uint8_t>(r);
                crossColumn_ = static_cast<std::uint8_t>(c);
                crossNumber_ = static_cast<std::uint8_t>(number);
                crossLevel_ = static_cast<std::uint8_t>(c + 1);
            }
            // If the kind matches, the columns below the character's level count as learned: at
            // level 2, columns 0 and 1. A held cell takes the other branch, where the icon is
            // shifted.
            const bool learned = ext.crossClassKind() == number && c < ext.crossClassLevel() &&
                                 state != Button::kPressed;
            if (learned) {
                const Rect icon = iconCell(number - 1);
                drawSprite(renderer, cell.x, cell.y, kIconSlot, &icon);
                levelText(renderer, cell.x + 14, cell.y + 16, c + 1);
            } else {
                // Numbers start at 1 and sheet cells at 0, and the unlearned icons lie 16 cells
                // after the learned ones: number 2 is cell 17, column 1 of row 2.
                const Rect icon = iconCell(kUnlearnedIcons + number - 1);
                drawSprite(renderer, cell.x + sx, cell.y + sy, kIconSlot, &icon);
                levelText(renderer, cell.x + 14 + sx, cell.y + 16 + sy, c + 1);
            }
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < Tables::kCrossLevels; ++c) {
            const Button& cell = crossCell(r * Tables::kCrossLevels + c);
            if (cell.state != Button::kHover) continue;
            SkillTooltips::drawTooltipBox(renderer, SkillTooltips::skillLevelTooltip(groups[r], c), cell.x + 19, cell.y + 10);
        }
    }
    const std::int32_t learn = track(learnButton_);
    if (learn == Button::kClicked) {
        playClickSound();
        // No check comes before the question here; a yes sends crossNumber_ and crossLevel_ to the
        // host as they are.
        ask(MessageBoxWindow::find(windowManager_), kCrossLearnQuestionText, kCrossLearnQuestion);
    }
    if (heldOrClicked(learn))
        drawSprite(renderer, learnButton_.x, learnButton_.y, kActionCellsSlot, &kLearnCell);
    trackTab(commonTabButton_, kCommonTab);
    trackTab(classTabButton_, kClassTab);
}

}  // namespace tolvaren
