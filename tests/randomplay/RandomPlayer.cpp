/*
 * Chooses the random player's next step from the windows now on screen and returns it as script
 * lines; nothing here runs them. next() serves the main part of a sequence: it goes on with a
 * planned flow or a drag if there is one, and otherwise draws a single action by weight.
 * nextEnding() then walks through fixed stages that close everything and check the screen at rest.
 * Both read the session afresh on each call, so the previous step must have run first. mouse_
 * holds the last point aimed at, which drags and releases start from, and plan_ holds what is left
 * of a flow.
 */
#include "randomplay/RandomPlayer.h"

#include <algorithm>

#include "bridge/WindowIds.h"
#include "host/HostPlatform.h"
#include "host/HostSession.h"
#include "host/WindowCheck.h"
#include "platform/Keyboard.h"
#include "randomplay/StockedGame.h"
#include "randomplay/WindowPlaces.h"

namespace tolvaren::test {

namespace {

namespace w = windowid;

// Points are clamped to 0 to 799 and 0 to 599, the pixels of this screen.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

std::string at(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// The NPC service types that open something, with the NPCs that have them.
const std::vector<int> kServices = {0,   1,   2,   3,   4,   5,   6,   7,   9,   10,  11,  12,  14,  20,
                                    21,  27,  28,  120, 121, 122, 123, 124, 125, 126, 127, 129, 130, 131,
                                    132, 133, 141, 145, 151, 152, 153, 154, 155, 156, 157, 158, 159, 164,
                                    187, 188, 190, 370, 373, 396, 902, 2,   2,   121, 121, 7};
const std::vector<int> kNpcs = {4321, 4321, 4321, 9645, 9678};

// Words a player types: chat, names, chat commands, amounts, and Chinese as GBK bytes.
const std::vector<std::string> kWords = {
    "hello", "Wren", "ok", "1", "5", "12", "99", "300", "30000", "0", "/w Wren hi", "@Orla ", "#", "!", " ",
    "\\xc4\\xe3\\xba\\xc3", "\\xd6\\xd0\\xce\\xc4", "abc123", "x"};
const std::vector<std::string> kComposed = {"\\xc4\\xe3\\xba\\xc3", "\\xd6\\xd0\\xce\\xc4", "\\xc4\\xe3"};

// Keys a player presses on their own.
const std::vector<std::string> kKeys = {"Tab", "Esc", "Enter", "Enter", "Backspace", "F1", "F2",  "F3",
                                        "F4",  "F5",  "F6",    "F7",    "F8",        "F9", "F10", "F11",
                                        "F12", "Up",  "Down",  "Delete", "Home",     "Tab", "Esc"};
// Ctrl with these letters: the hotkeys' windows and modes, and the bars' own shortcuts.
const std::vector<std::string> kCtrlLetters = {"A", "C", "D", "E", "G", "H", "I", "K", "M", "P", "Q", "Z",
                                               "W", "R", "F", "S", "V", "X", "U", "T", "U", "Z"};

// Keeps the lines in order as one step, and the rules are looked at again only once the whole step
// has run.
PlayStep lines(std::initializer_list<std::string> l) { return PlayStep{std::vector<std::string>(l)}; }

}  // namespace

RandomPlayer::Point RandomPlayer::anywhere() {
    return {random_.below(kScreenWidth), random_.below(kScreenHeight)};
}

// A point of a shown window: one of its places, else anywhere on its picture; now and then
// the world outside every window.
RandomPlayer::Point RandomPlayer::place(const std::vector<WindowProbeWindow>& windows) {
    // The pointers lead into the caller's list and are good only as long as it is. Hidden windows
    // and those without an area are left out, since below() needs a size above zero.
    std::vector<const WindowProbeWindow*> shown;
    for (const WindowProbeWindow& win : windows) {
        if (win.visible != 0 && win.width > 0 && win.height > 0) shown.push_back(&win);
    }
    if (shown.empty() || random_.chance(12)) return anywhere();
    // The windows on top are the ones a player works in.
    const WindowProbeWindow& win =
        random_.chance(50) ? *shown.back() : *shown[static_cast<std::size_t>(random_.below(static_cast<int>(shown.size())))];
    // Places are offsets from the window's top left corner, so they hold wherever the window has
    // been dragged.
    const std::vector<PlacePoint>& places = WindowPlaces::of(win.id);
    Point p{};
    if (!places.empty() && random_.chance(70)) {
        const PlacePoint& q = random_.pick(places);
        p = {win.x + q.dx + random_.between(-3, 3), win.y + q.dy + random_.between(-3, 3)};
    } else if (random_.chance(25)) {
        // The top strip, where most windows are dragged by.
        p = {win.x + random_.below(win.width), win.y + random_.below(std::min(win.height, 24))};
    } else {
        p = {win.x + random_.below(win.width), win.y + random_.below(win.height)};
    }
    // A window may hang over the edge of the screen: with its left side at 780, a place 40 pixels
    // in would be 820 and becomes 799.
    p.x = std::clamp(p.x, 0, kScreenWidth - 1);
    p.y = std::clamp(p.y, 0, kScreenHeight - 1);
    return p;
}

// Every helper that moves the pointer stores the point in mouse_, because a later release or drag
// step is written from there and not from the host.
PlayStep RandomPlayer::click(const Point& p, bool right) {
    mouse_ = p;
    return lines({std::string("click ") + (right ? "right " : "left ") + at(p.x, p.y)});
}

// The button stays down after this step. next() notices through leftHeld() and then mostly carries
// on with dragOn(), which is what lets go in the end.
PlayStep RandomPlayer::press(const Point& p) {
    mouse_ = p;
    return lines({"move " + at(p.x, p.y), "frame 1", "press left " + at(p.x, p.y), "frame 1"});
}

PlayStep RandomPlayer::hover(const Point& p) {
    mouse_ = p;
    return lines({"move " + at(p.x, p.y), "frame " + std::to_string(random_.between(1, 4))});
}

// With the left button held: the mouse goes on towards a place, or lets go there.
PlayStep RandomPlayer::dragOn(PlaySession& play, const std::vector<WindowProbeWindow>& windows) {
    (void)play;
    // The target is drawn from all windows, so a drag may end on another window than it began on,
    // or outside them all.
    const Point to = place(windows);
    if (random_.chance(35)) {
        mouse_ = to;
        return lines({"move " + at(to.x, to.y), "frame 1", "release left " + at(to.x, to.y), "frame 2"});
    }
    // Halfway first, as a hand moves.
    const Point half{(mouse_.x + to.x) / 2, (mouse_.y + to.y) / 2};
    // The halfway point needs the old mouse_, so it is worked out before this line. From 100 100
    // to 301 200 the mouse stops at 200 150 on its way, the odd pixel being cut off.
    mouse_ = to;
    return lines({"move " + at(half.x, half.y), "frame 1", "move " + at(to.x, to.y), "frame 1"});
}

PlayStep RandomPlayer::key() {
    const std::string& k = random_.pick(kKeys);
    return lines({"key " + k + " press", "frame 1"});
}

// Ctrl goes down a frame before the letter and comes up after it. Both are up again when the step
// ends, so a hotkey leaves no key held for the steps that follow.
PlayStep RandomPlayer::hotkey() {
    const std::string& letter = random_.pick(kCtrlLetters);
    return lines({"key Ctrl down", "frame 1", "key " + letter + " down", "frame 1", "key " + letter + " up",
                  "key Ctrl up", "frame 1"});
}

// Text needs a field with the focus, since a line that cannot be typed is itself reported as a
// broken rule. Without focus a plain key is pressed instead, so the caller can ask for typing at
// any moment.
PlayStep RandomPlayer::typed(bool focus, bool calm) {
    if (!focus) return key();
    // A window sliding in may take the keyboard in the middle of a word: the player waits.
    if (!calm) return lines({"frame " + std::to_string(random_.between(15, 30))});
    // Plain typing gets 70 parts in 100, composed text 20 and pasting 10, to take text into a
    // field by three different ways.
    const int what = random_.weighted({70, 20, 10});
    if (what == 0) return lines({"type \"" + random_.pick(kWords) + "\""});
    if (what == 1) return lines({"compose \"" + random_.pick(kComposed) + "\""});
    return lines({"paste \"" + random_.pick(kWords) + "\""});
}

// A long wait is 45 to 70 frames, around the 60 of kSettleFrames, so some of these waits reach the
// checks at rest within one step and others stop short of them.
PlayStep RandomPlayer::idle() {
    // Long waits let every slide end, and the screen at rest is checked.
    if (random_.chance(30)) return lines({"frame " + std::to_string(random_.between(45, 70))});
    return lines({"frame " + std::to_string(random_.between(1, 12))});
}

// What the game does to the bag between frames: an item used up, sold or taken, a new one, a
// stack grown or shrunk, two cells swapped; then the host's item refresh.
PlayStep RandomPlayer::refresh(PlaySession& play) {
    PlayStep s;
    // The item being dragged is the one the game most likes to take: used, sold, looted.
    WindowProbeDrag drag{};
    // The probe may be missing, in which case no slot is favoured and the changes fall on random
    // ones.
    const WindowProbe* probe = play.host().windowProbe();
    // The drag counts only when its source kind is 0 and its slot lies within 0 to 64, the range
    // the item lines below write to.
    const bool dragged = probe != nullptr && probe->itemDrag(&drag) != 0 && drag.dragging != 0 &&
                         drag.sourceKind == 0 && drag.dragSlot >= 0 && drag.dragSlot <= 64;
    const int changes = random_.between(1, 3);
    for (int i = 0; i < changes; ++i) {
        // Mostly a slot from 15 to 64 and sometimes one from 0 to 13; slot 14 is reached only when
        // it is the one being dragged.
        int slot = random_.chance(85) ? random_.between(15, 64) : random_.between(0, 13);
        // Only the first change aims at the dragged item, so at most one of the three is steered
        // and the others stay random.
        if (i == 0 && dragged && random_.chance(60)) slot = drag.dragSlot;
        const int what = random_.weighted({35, 40, 25});
        // Outcome 0 clears the slot, with weight 35 in 100; the other two both put a random piece
        // there.
        if (what == 0) {
            s.lines.push_back("item player " + std::to_string(slot) + " 0 0");
        } else {
            StockedGame::Piece piece = StockedGame::randomPiece(random_.next() ^ ++pieces_);
            s.lines.push_back(StockedGame::itemLine("player", slot, piece));
        }
    }
    if (random_.chance(20)) {
        // The partner's offer changes as well, or confirms.
        s.lines.push_back(StockedGame::itemLine("trade", 12 + random_.below(12), StockedGame::randomPiece(random_.next())));
        s.lines.push_back("set trade+27 u8 " + std::to_string(random_.below(2)));
    }
    if (random_.chance(15)) {
        s.lines.push_back(StockedGame::itemLine("storage1", random_.below(50), StockedGame::randomPiece(random_.next())));
    }
    // One refresh follows all the item lines, so the module meets every change of the step at
    // once. The frame after it lets the checks see the result.
    s.lines.push_back("call loadPlayerItems 0");
    s.lines.push_back("frame 1");
    return s;
}

// The twelve weights belong to cases 0 to 10 and the default by position, so a new case needs its
// weight at the same index. They add up to 74, not 100: opening an NPC service comes up 22 times
// in 74.
PlayStep RandomPlayer::hostCommand() {
    const int what = random_.weighted({22, 8, 4, 9, 6, 3, 3, 2, 10, 3, 2, 2});
    switch (what) {
        case 0:
            return lines({"call openNpcService " + std::to_string(random_.pick(kServices)) + " " +
                              std::to_string(random_.pick(kNpcs)),
                          "frame " + std::to_string(random_.between(1, 30))});
        case 1: return lines({"call closeNpcWindows 0", "frame 1"});
        case 2: return lines({"call closeShops", "frame 1"});
        case 3: return lines({"call updateTrade " + std::to_string(random_.between(1, 3)), "frame 1"});
        case 4: return lines({"call openShop " + std::to_string(random_.below(2)) + " 0", "frame 1"});
        // A value listed twice is drawn twice as often: here 0 comes in two draws of three and 2
        // in one. The service, NPC and key lists are weighted the same way.
        case 5: return lines({"call leaveGame " + std::to_string(random_.pick(std::vector<int>{0, 0, 2})), "frame 1"});
        case 6:
            return lines({"call postSystemNotice " + std::to_string(random_.pick(std::vector<int>{9906, 9906, 1, 7, 200, 9907})) +
                              " " + std::to_string(random_.pick(std::vector<int>{101, 102, 77, 0})) + " 0",
                          "frame 1"});
        case 7:
            return lines({random_.chance(50) ? "call postLeftNotice \"The gate opens\" 65535"
                                             : "call noticeByCode " + std::to_string(random_.between(0, 40)),
                          "frame 1"});
        case 8: {
            // The dialogs a host opens.
            static const std::vector<std::string> openers = {
                "call showExitConfirm",        "call showTravelDialog",          "call showNamedNotice",
                "call showConfirmPromptA",     "call showConfirmPromptB",        "call showMessage573",
                "call showMessage603",         "call showMessage669",            "call showMessageByType 0 1",
                "call showMessageByType 1 2",  "call showMessage694Items 3",     "call showHostChoice",
                "call showListBoard",          "call showInvitation \"Wren\"",   "call showRequestDialogA \"Wren\" 1",
                "call showRequestDialogB \"Tamsin\" 2", "call pushRequest \"Oswin\" 0", "call pushNamedRequest \"Bram\"",
                "call showDestinationMap 1",   "call showCraftResult 25 1",      "call showItemListBox [25,170,386] 3",
                "call updateTrade 1",          "call showRequestDialogA \"Wren\" 4"};
            return lines({random_.pick(openers), "frame 1"});
        }
        case 9:
            return lines({random_.chance(50) ? "call fillChatInputWithName \"Wren\"" : "call setChatInput \"see you\"",
                          "frame 1"});
        case 10: return lines({"call reportSecondPasswordResult " + std::to_string(random_.below(2)), "frame 1"});
        default: return lines({"call noticeGuildResult " + std::to_string(random_.between(0, 12)), "frame 1"});
    }
}

// These steps run no frame, so a changed answer is first met by whatever step comes next.
PlayStep RandomPlayer::answer() {
    switch (random_.below(4)) {
        case 0: return lines({"answer request 4989 2 1 = " + std::to_string(random_.between(0, 4))});
        case 1: return lines({"answer hostCompanionASwitchState " + std::to_string(random_.below(2))});
        case 2: return lines({"answer request 4989 2 3 = " + std::to_string(random_.pick(std::vector<int>{80, 100, 120}))});
        default: return lines({"answer hostGuildFeatureState " + std::to_string(random_.below(2))});
    }
}

// A window that is drawn but that staysOpen() turns down counts as not shown, which keeps flows
// and answers from aiming at it. The result points into the caller's list and is null when nothing
// fits.
const WindowProbeWindow* shownWindow(const std::vector<WindowProbeWindow>& windows, std::uint32_t id) {
    for (const WindowProbeWindow& win : windows) {
        if (win.id == id && win.visible != 0 && host::WindowCheck::staysOpen(win)) return &win;
    }
    return nullptr;
}

std::vector<PlacePoint> bagCells() { return WindowPlaces::of(w::kInventoryWindow); }

// Returns a copy, so it may be given a temporary list such as that of bagCells(). A list shorter
// than n comes back whole: 8 asked of 5 gives 5.
std::vector<PlacePoint> firstOf(const std::vector<PlacePoint>& all, std::size_t n) {
    return std::vector<PlacePoint>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size())));
}

// Only fills plan_; realize() turns the parts into steps one at a time. Window positions are
// looked up then and not here, so a flow survives a window being moved in between. Where a part
// lists several places, one is picked at that time.
void RandomPlayer::startFlow(const std::vector<WindowProbeWindow>& windows) {
    (void)windows;
    using P = Planned;
    const auto linesOf = [](std::vector<std::string> l) { return P{P::kLines, 0, {}, std::move(l)}; };
    const auto on = [](P::Kind k, std::uint32_t id, std::vector<PlacePoint> places) { return P{k, id, std::move(places), {}}; };
    // The cells start after the first five places of the shop window, so its list must hold at
    // least five; with fewer, this range would begin past its end.
    const std::vector<PlacePoint> shopCells(WindowPlaces::of(w::kNpcShopWindow).begin() + 5,
                                            WindowPlaces::of(w::kNpcShopWindow).end());
    // Makes the flow answer an open amount or message dialog. If none is open when its turn comes,
    // the flow ends there.
    const P answer{P::kAnswer, 0, {}, {}};
    // Gives a window just asked for 25 frames to appear, because the next click fails when its
    // window is not yet shown.
    const P wait = linesOf({"frame 25"});
    std::vector<P> flow;
    switch (random_.below(8)) {
        // Two of the eight draws lead here and two to the bag drag below; the other flows get one
        // each.
        case 0:
        case 1:
            // The smith: the Shop button, the sell or buy tab, an item, the question or amount.
            flow = {linesOf({"call openNpcService 2 4321", "frame 25"}), on(P::kClick, w::kNpcDialogWindow, {{116, 152}}),
                    wait, on(P::kClick, w::kNpcShopWindow, {random_.chance(60) ? PlacePoint{148, 30} : PlacePoint{70, 30}}),
                    on(P::kClick, w::kNpcShopWindow, firstOf(shopCells, 8)), answer, answer};
            break;
        // Both page places are listed in one part, so either page may be chosen before the item is
        // clicked.
        case 2:
            // The storekeeper: Storage, a page, an item, how many.
            flow = {linesOf({"call openNpcService 121 4321", "frame 25"}), on(P::kClick, w::kNpcDialogWindow, {{116, 175}}),
                    wait, on(P::kClick, w::kStorageWindow, {{70, 30}, {148, 30}}),
                    on(P::kClick, w::kStorageWindow, firstOf(WindowPlaces::of(w::kStorageWindow), 8)), answer};
            break;
        // Press, move and release are separate parts, so other actions can come between them while
        // the item is held. Move and release each pick their own place, so the item may be let go
        // over another cell than it was last moved to.
        case 3:
            // A trade: the request accepted, the window opened, a bag item onto the own offer.
            flow = {linesOf({"call updateTrade 1", "frame 25"}), on(P::kClick, w::kTradeRequestDialog, {{47, 59}}),
                    linesOf({"call updateTrade 2", "frame 25"}), on(P::kPress, w::kInventoryWindow, firstOf(bagCells(), 20)),
                    on(P::kMove, w::kTradeWindow, {{62, 243}, {97, 243}}), on(P::kRelease, w::kTradeWindow, {{62, 243}, {97, 243}}),
                    answer, on(P::kClick, w::kTradeWindow, {{163, 360}})};
            break;
        case 4:
            // Another player's stall: an item and the confirmation.
            flow = {linesOf({"call openShop 1 0", "frame 25"}),
                    on(P::kClick, w::kShopPurchaseWindow, firstOf(WindowPlaces::of(w::kShopPurchaseWindow), 4)), answer,
                    answer};
            break;
        case 5:
        case 6: {
            // A bag item dragged to another cell, a quick slot or a worn slot.
            const std::uint32_t target = random_.chance(60) ? w::kInventoryWindow : w::kMainMenuBar;
            // For the bag every place it has is a target; for the main bar the list is four points
            // 41 pixels apart in one row.
            const std::vector<PlacePoint> to =
                target == w::kInventoryWindow ? WindowPlaces::of(w::kInventoryWindow)
                                              : std::vector<PlacePoint>{{338, 51}, {379, 51}, {420, 51}, {461, 51}};
            // The bag has to be open before the press, which the first part sees to. The closing
            // answer is for a dialog the drop may raise; without one the flow simply ends.
            flow = {P{P::kInventory, 0, {}, {}}, on(P::kPress, w::kInventoryWindow, firstOf(bagCells(), 30)),
                    on(P::kMove, target, to), on(P::kRelease, target, to), answer};
            break;
        }
        // The bar to click is drawn without looking at which one is on screen. If the other is
        // showing, realize() fails and the flow is dropped.
        default:
            // The bars swapped: the main bar's switch, or Ctrl+U.
            flow = {random_.chance(50) ? on(P::kClick, w::kMainMenuBar, {{674, 32}}) : on(P::kClick, w::kCompactMainBar, {{764, 79}}),
                    linesOf({"frame " + std::to_string(random_.between(1, 30))})};
            break;
    }
    // Appended in order, as next() takes its parts from the front.
    for (P& p : flow) plan_.push_back(std::move(p));
}

// The amount dialog is looked for before the message box, so with both open it is the one
// answered. When neither is shown the result is false and the step is left as it was.
bool RandomPlayer::answerDialog(const std::vector<WindowProbeWindow>& windows, PlayStep* step) {
    if (const WindowProbeWindow* amount = shownWindow(windows, w::kAmountEntryDialog)) {
        step->lines.clear();
        // Now and then nothing is typed, so that the dialog is also confirmed or left with
        // whatever amount it already holds.
        if (random_.chance(80)) step->lines.push_back("type \"" + random_.pick(std::vector<std::string>{"1", "2", "5", "12", "99999"}) + "\"");
        if (random_.chance(30)) {
            step->lines.push_back("key Enter press");
            step->lines.push_back("frame 2");
        } else {
            // Two buttons lie in one row, 45 and 94 pixels from the left. For a dialog at 300 200
            // the likelier click lands on 345 285.
            const bool ok = random_.chance(80);
            const Point p{amount->x + (ok ? 45 : 94), amount->y + 85};
            mouse_ = p;
            step->lines.push_back("click left " + at(p.x, p.y));
        }
        return true;
    }
    if (const WindowProbeWindow* box = shownWindow(windows, w::kMessageBoxWindow)) {
        if (random_.chance(30)) {
            step->lines = {"key Enter press", "frame 2"};
        } else {
            // Any place of the box may be hit, so the answer is random. The list must not be
            // empty, since one is picked without a check.
            const PlacePoint& q = random_.pick(WindowPlaces::of(w::kMessageBoxWindow));
            const Point p{box->x + q.dx, box->y + q.dy};
            mouse_ = p;
            step->lines = {"click left " + at(p.x, p.y)};
        }
        return true;
    }
    return false;
}

// False means that this part cannot be done now, and the step must then not be used. Line parts
// and the bag part always succeed; the others depend on a window being shown.
bool RandomPlayer::realize(const Planned& p, const std::vector<WindowProbeWindow>& windows, PlayStep* step) {
    using P = Planned;
    switch (p.kind) {
        case P::kLines: step->lines = p.lines; return true;
        case P::kAnswer: return answerDialog(windows, step);
        case P::kInventory:
            // Tab is also the key that closes the bag, as in closingKey(), so it is pressed only
            // when the bag is not shown. If it is open already, a single frame passes instead.
            step->lines = shownWindow(windows, w::kInventoryWindow) != nullptr ? std::vector<std::string>{"frame 1"}
                                                                              : std::vector<std::string>{"key Tab press", "frame 25"};
            return true;
        default: break;
    }
    const WindowProbeWindow* win = shownWindow(windows, p.window);
    if (win == nullptr || p.places.empty()) return false;
    const PlacePoint& q = random_.pick(p.places);
    // The places here get up to 2 pixels of scatter, less than the 3 in place(), as a flow has to
    // hit its target to go on.
    const Point to{std::clamp(win->x + q.dx + random_.between(-2, 2), 0, kScreenWidth - 1),
                   std::clamp(win->y + q.dy + random_.between(-2, 2), 0, kScreenHeight - 1)};
    switch (p.kind) {
        case P::kClick: *step = click(to, false); return true;
        case P::kPress: *step = press(to); return true;
        case P::kMove: {
            const Point half{(mouse_.x + to.x) / 2, (mouse_.y + to.y) / 2};
            mouse_ = to;
            step->lines = {"move " + at(half.x, half.y), "frame 1", "move " + at(to.x, to.y), "frame 1"};
            return true;
        }
        // The mouse is moved to the spot a frame before the button comes up, so the module has
        // seen it there by the time of the drop.
        case P::kRelease:
            mouse_ = to;
            step->lines = {"move " + at(to.x, to.y), "frame 1", "release left " + at(to.x, to.y), "frame 2"};
            return true;
        default: return false;
    }
}

PlayStep RandomPlayer::next(PlaySession& play) {
    // One picture of the windows serves the whole choice; it is out of date as soon as the
    // returned step has run.
    const std::vector<WindowProbeWindow> windows = play.host().windows();
    // A flow goes on, mostly; anything else may come in between.
    if (!plan_.empty() && random_.chance(75)) {
        // The part is only looked at here and not yet taken off: when the button must first be
        // released, that release is the whole step and the part waits for a later call.
        const Planned::Kind k = plan_.front().kind;
        // A press of the flow's comes after the held button has been let go.
        if (play.leftHeld() && (k == Planned::kClick || k == Planned::kPress || k == Planned::kAnswer))
            return lines({"release left " + at(mouse_.x, mouse_.y), "frame 2"});
        const Planned p = plan_.front();
        plan_.pop_front();
        PlayStep step;
        if (realize(p, windows, &step)) return step;
        // The later parts build on the one that failed, so they are all dropped. The same call
        // then goes on to choose something else, so it still returns a step.
        plan_.clear();
    }
    // A drag goes on, mostly; now and then the host does something in the middle of it.
    if (play.leftHeld() && random_.chance(85)) return dragOn(play, windows);
    // A page the module opened has the front: the player comes back to the game.
    if (platform::getForegroundWindow() != play.host().host().mainWindow() && random_.chance(30))
        return lines({"foreground", "frame 1"});
    // A flow starts only with no other pending and the button up. The call to next() below goes
    // deeper again only if the first part fails and this draw comes up once more.
    if (plan_.empty() && !play.leftHeld() && random_.chance(10)) {
        startFlow(windows);
        return next(play);
    }
    // Both facts are read for typed(): whether a field can take text, and whether a sliding window
    // might take the focus away.
    const bool focus = host::HostPlatform::focusedField() != nullptr;
    const bool calm = std::none_of(windows.begin(), windows.end(),
                                   [](const WindowProbeWindow& win) { return win.sliding != 0; });
    // An open dialog is answered now and then even outside a flow, so that one opened by a host
    // call does not stay up for the rest of the run.
    if (!play.leftHeld() && random_.chance(25)) {
        PlayStep step;
        if (answerDialog(windows, &step)) return step;
    }
    // With the left button held, anything but another press of it.
    if (play.leftHeld()) {
        // None of these steps releases the button, so the drag is still going on afterwards. The
        // weights add up to 59, and a host command, at 15, is the likeliest thing to happen in the
        // middle of a drag.
        switch (random_.weighted({10, 8, 6, 6, 15, 6, 8})) {
            case 0: return hover(place(windows));
            case 1: return key();
            case 2: return hotkey();
            case 3: return typed(focus, calm);
            case 4: return hostCommand();
            case 5: return refresh(play);
            default: return idle();
        }
    }
    // Twelve weights for cases 0 to 10 and the default, matched by position. They add up to 102,
    // so a left click comes up 26 times in 102.
    const int kind = random_.weighted({26, 6, 10, 6, 2, 9, 6, 8, 15, 6, 2, 6});
    switch (kind) {
        case 0: return click(place(windows), false);
        case 1: return click(place(windows), true);
        case 2:
            if (play.leftHeld()) return dragOn(play, windows);
            return press(place(windows));
        case 3: return hover(place(windows));
        // The wheel line carries no position, so the move before it decides which window is under
        // the mouse when it turns.
        case 4: {
            const Point p = place(windows);
            mouse_ = p;
            return lines({"move " + at(p.x, p.y), "wheel " + std::to_string(random_.pick(std::vector<int>{-2, -1, 1, 3})),
                          "frame 1"});
        }
        case 5: return key();
        case 6: return hotkey();
        case 7: return typed(focus, calm);
        case 8: return hostCommand();
        case 9: return refresh(play);
        case 10: return answer();
        default: return idle();
    }
}

// The keys that shut a window, or an empty list for one that has none here. They are toggles, so
// pressing them for a window already closed would open it; the caller has to know that it is open.
std::vector<std::string> RandomPlayer::closingKey(std::uint32_t id) {
    const auto ctrl = [](const char* letter) {
        return std::vector<std::string>{"key Ctrl down", "frame 1", std::string("key ") + letter + " down", "frame 1",
                                        std::string("key ") + letter + " up", "key Ctrl up", "frame 1"};
    };
    switch (id) {
        case w::kInventoryWindow: return {"key Tab press", "frame 1"};
        case w::kExitConfirmDialog: return {"key Esc press", "frame 1"};
        case w::kCharacterWindow: return ctrl("C");
        case w::kMasteryWindow: return ctrl("A");
        case w::kSkillTreeWindow: return ctrl("K");
        case w::kRecipeBookWindow: return ctrl("I");
        case w::kGuideTopicMenu: return ctrl("H");
        case w::kOptionsWindow: return ctrl("Z");
        case w::kPartyWindow: return ctrl("P");
        case w::kQuestWindow: return ctrl("Q");
        case w::kGuildLeaderWindow:
        case w::kGuildMemberWindow: return ctrl("G");
        case w::kAreaMapWindow: return ctrl("M");
        case w::kGuideBookWindow: return ctrl("E");
        default: return {};
    }
}

// Each call returns one step of the stage in ending_ and true, or false when the ending is over. A
// stage may take several calls, and one with nothing to do falls through to the next, so an empty
// step is never handed out.
bool RandomPlayer::nextEnding(PlaySession& play, PlayStep* step) {
    const std::vector<WindowProbeWindow> windows = play.host().windows();
    // The first entry with the id decides. Unlike shownWindow(), this does not ask whether the
    // window is visible.
    const auto open = [&](std::uint32_t id) {
        for (const WindowProbeWindow& win : windows) {
            if (win.id == id) return host::WindowCheck::staysOpen(win);
        }
        return false;
    };
    switch (ending_) {
        case 0: {
            // Let go of what is held.
            step->lines = {"# The ending: everything let go and closed."};
            // A mouse button is released only if it is held, but the three keys are let go in any
            // case.
            if (play.leftHeld()) step->lines.push_back("release left " + at(mouse_.x, mouse_.y));
            if (play.rightHeld()) step->lines.push_back("release right " + at(mouse_.x, mouse_.y));
            for (const char* k : {"Ctrl", "Shift", "Alt"}) step->lines.push_back(std::string("key ") + k + " up");
            step->lines.push_back("foreground");
            step->lines.push_back("frame 50");
            ++ending_;
            return true;
        }
        case 1: {
            // The player's windows closed by their keys, the topmost first.
            for (auto it = windows.rbegin(); it != windows.rend() && closeRounds_ < 16; ++it) {
                // Windows that staysOpen() turns down are passed over, as their toggle key could
                // bring them back.
                if (!host::WindowCheck::staysOpen(*it)) continue;
                std::vector<std::string> keys = closingKey(it->id);
                if (keys.empty()) continue;
                // One window is closed per call, because the list is stale once its key has been
                // pressed. The count stops the stage after 16 rounds, so a window that ignores its
                // key cannot keep the ending going for ever.
                ++closeRounds_;
                // Gives the window 40 frames to go before the next call looks at what is still
                // open.
                keys.push_back("frame 40");
                step->lines = std::move(keys);
                return true;
            }
            ++ending_;
            [[fallthrough]];
        }
        case 2:
            // What the host closes: the NPC windows, the stalls and the trade; then whatever
            // is still open goes as the host leaves the game and comes back.
            step->lines = {"call closeNpcWindows 0", "call closeShops", "call updateTrade 3", "frame 50",
                           "call leaveGame 2",       "frame 50",        "call leaveGame 0",    "frame 50"};
            ++ending_;
            return true;
        case 3:
            // Raised before the test, so a bar swap returns with 4 as the next stage. If no swap
            // is needed, the code below runs in this same call and raises it again to 5.
            ++ending_;
            if (open(w::kCompactMainBar) && !open(w::kMainMenuBar)) {
                // The main bar back through the compact bar's switch, or its hotkey where the
                // player has put a window over the switch.
                const bool covered = std::any_of(windows.begin(), windows.end(), [](const WindowProbeWindow& win) {
                    // The left and top edges belong to a window and the right and bottom ones do
                    // not: a window at 700 that is 64 wide ends at 763 and does not cover 764.
                    return win.id != w::kCompactMainBar && win.visible != 0 && win.x <= 764 && 764 < win.x + win.width &&
                           win.y <= 574 && 574 < win.y + win.height;
                });
                // Either way 60 frames follow, the length of kSettleFrames, so that the swap is
                // over before the main bar is expected to be open.
                step->lines = covered ? std::vector<std::string>{"key Ctrl down", "frame 1", "key U down", "frame 1",
                                                                 "key U up", "key Ctrl up", "frame 60"}
                                      : std::vector<std::string>{"click left 764 574", "frame 60"};
                return true;
            }
            [[fallthrough]];
        case 4:
            // At rest: every window closed and the main bar there.
            step->lines = {"frame 50", "expect windows settled",
                           "expect window " + host::WindowCheck::hexId(w::kMainMenuBar) + " open"};
            ++ending_;
            return true;
        // Earlier steps may have left text in the chat line, so it is selected and deleted before
        // the new line is typed.
        case 5:
            // A line typed into the chat line and sent with Enter reaches the host.
            step->lines = {"# The chat line takes a line and Enter sends it.",
                           "frame 50",
                           "mark",
                           "select 0 -1",
                           "key Backspace press",
                           "type \"hello rover\"",
                           "key Enter press",
                           "frame 2",
                           "expect call hostSendChat *"};
            ++ending_;
            return true;
        case 6: {
            // This stage does not raise ending_. Each call tests one button, and barButton_
            // remembers where to go on.
            const auto& buttons = WindowPlaces::mainBarButtons();
            // A window the player has put over the bar (the orbs are dragged anywhere) hides
            // the buttons under it.
            const auto covered = [&](const WindowPlaces::BarButton& b) {
                for (const WindowProbeWindow& win : windows) {
                    // The bar itself lies under all its buttons and would count as covering every
                    // one of them, so it is left out.
                    if (win.id == w::kMainMenuBar || win.visible == 0) continue;
                    // The window is widened by 13 pixels on each side, so a button partly hidden
                    // counts as covered too. One at 100 that is 50 wide covers buttons from 87 to
                    // 162.
                    if (b.x >= win.x - 13 && b.x < win.x + win.width + 13 && b.y >= win.y - 13 &&
                        b.y < win.y + win.height + 13)
                        return true;
                }
                return false;
            };
            while (barButton_ < buttons.size() && covered(buttons[barButton_])) ++barButton_;
            // With no uncovered button left the ending is over, and so is the sequence.
            if (barButton_ >= buttons.size()) return false;
            const WindowPlaces::BarButton& b = buttons[barButton_++];
            const std::string id = host::WindowCheck::hexId(b.window);
            // Shut again by its key: a window dragged over the bar hides the button.
            step->lines = {"# A window button of the main bar opens its window.", "frame 50", "click left " + at(b.x, b.y),
                           "frame 40", "expect window " + id + " open"};
            // The check for a closed window below relies on this key, so each button's window
            // needs an entry in closingKey(); an empty list would leave it open.
            for (const std::string& line : closingKey(b.window)) step->lines.push_back(line);
            step->lines.push_back("frame 40");
            step->lines.push_back("expect window " + id + " closed");
            return true;
        }
        default: return false;
    }
}

}  // namespace tolvaren::test
