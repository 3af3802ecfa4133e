/*
 * Judges a running game against the records its host keeps. Calls are judged in onCall() as they
 * are made, dialogs and click sounds in afterFrame(), and resting windows in checkQuiet(). A
 * broken rule goes through fail() or report() to keep(), which stamps step and frame and either
 * stores it or notes it as passed over. Once one is stored, those three entry points return early,
 * so its consequences are not judged. window() reads the snapshot in windows_, which afterFrame()
 * and checkQuiet() refresh before they use it.
 */
#include "randomplay/PlayChecks.h"

#include <cstring>

#include "host/HostRecords.h"
#include "host/HostSession.h"
#include "host/WindowCheck.h"
#include "items/ItemTable.h"
#include "randomplay/KnownFaults.h"

namespace tolvaren::test {

namespace {

using host::RecordedArg;
using host::RecordedCall;
using host::WindowCheck;

constexpr std::uint32_t kNpcShop = 0xfffc0000u;
constexpr std::uint32_t kTrade = 0xfffb0000u;
constexpr std::uint32_t kStorage = 0xfff00000u;
constexpr std::uint32_t kProduction = 0xfff10000u;
constexpr std::uint32_t kPersonalShop = 0xffd40000u;
constexpr std::uint32_t kShopPurchase = 0xffd30000u;
constexpr std::uint32_t kMessageBox = 0xffda0000u;
constexpr std::uint32_t kAmountDialog = 0xffec0000u;

// A slot counts as held when either bit is set: flags of 2 masked with 3 give 2, so the second bit
// alone is enough.
constexpr int kBusyOrLocked = 1 | 2;
// The bag is cells 15 to 64 of the player's list, both ends included: 50 cells, as many as a
// storage request has entries.
constexpr int kFirstBagSlot = 15;
constexpr int kLastBagSlot = 64;

// The windows whose question a host call answers: the call is an answer only while one of
// them is there.
struct Owned {
    const char* call;
    // A 0 is padding and is skipped. With two ids, either window being there is enough.
    std::uint32_t owners[2];
};
// A call needs a single row: checkOwner() returns after the first match, so a second row for the
// same name would not be reached.
constexpr Owned kOwnedCalls[] = {
    {"hostSellItem", {kNpcShop, 0}},
    {"hostExchangeItem", {kNpcShop, 0}},
    {"hostBuyItem", {kNpcShop, kProduction}},
    {"hostStorageItemRequest", {kStorage, 0}},
    {"hostConfirmShopPurchase", {kShopPurchase, 0}},
    {"hostOfferTradeItem", {kTrade, 0}},
    {"hostOfferTradeAmount", {kTrade, 0}},
    {"hostAddShopItem", {kPersonalShop, 0}},
    {"hostTakeShopItem", {kPersonalShop, 0}},
};

// Questions of the shared box that belong to a window: (kind, sub-kind) and the owner.
struct OwnedQuestion {
    std::int32_t kind;      // -1: any
    std::int32_t subKind;   // -1: any
    std::uint32_t owner;
    const char* what;
};
// The first row that fits the open box decides. Kind 2 with sub-kind 14 fails the first row on 13
// and stops at the second; kind 9 fits the last row whatever its sub-kind.
constexpr OwnedQuestion kOwnedQuestions[] = {
    {2, 13, kNpcShop, "the shop's buy question"},
    {2, 14, kNpcShop, "the shop's sell question"},
    {2, 2, kNpcShop, "the shop's second sell question"},
    {9, -1, kShopPurchase, "the stall's purchase confirmation"},
};

// -1 stands for an argument that is missing or not an integer. Callers rely on it: a slot of -1
// ends the check, and an amount of -1 is not more than a slot holds.
std::int64_t argAt(const RecordedCall& c, std::size_t i) {
    return i < c.args.size() && c.args[i].kind == RecordedArg::kInt ? c.args[i].value : -1;
}

// Kinds without a case, such as 3 and 5, give null, which hostItem() turns into false and
// checkSource() into no violation.
const char* recordOfKind(int kind) {
    switch (kind) {
        case 0: return "player";
        case 1: return "companionA";
        case 2: return "companionB";
        case 4: return "personalShop";
        case 6: return "companionC";
        default: return nullptr;
    }
}

// Builds the value from the highest byte down, so it is read as little-endian on every machine: 2C
// 01 00 00 gives 0x12C, or 300. Four bytes must be readable at p.
std::int32_t readI32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | p[i];
    return static_cast<std::int32_t>(v);
}

std::string expectNoCallLine(const RecordedCall& call) {
    // The call as the log writes it, all its arguments: the same call after the fault is gone
    // would be another one.
    return "expect nocall " + host::CallRecorder::formatCall(call);
}

}  // namespace

// The probe is fetched once, here, so the module must be loaded before the checks are made.
// Without a probe no call, frame or quiet state is judged.
PlayChecks::PlayChecks(host::HostSession& session) : session_(session), probe_(session.windowProbe()) {}

// Null means the id is not in the last snapshot. The pointer leads into windows_ and holds until
// that is assigned again.
const WindowProbeWindow* PlayChecks::window(std::uint32_t id) const {
    for (const WindowProbeWindow& w : windows_) {
        if (w.id == id) return &w;
    }
    return nullptr;
}

void PlayChecks::fail(const std::string& rule, const std::string& subject, const std::string& message,
                      std::vector<std::string> before, std::vector<std::string> after) {
    PlayViolation v;
    v.rule = rule;
    v.subject = subject;
    v.message = message;
    v.before = std::move(before);
    v.after = std::move(after);
    keep(std::move(v));
}

void PlayChecks::report(PlayViolation v) { keep(std::move(v)); }

void PlayChecks::keep(PlayViolation v) {
    // The first stored violation stands. One that is passed over does not set violation_, so the
    // checks go on after it.
    if (violation_) return;
    v.step = step_;
    v.frame = frames_;
    const char* fault = KnownFaults::of(v);
    bool pass = passOver_ == PassOver::kKnownFaults ? fault != nullptr
                : passOver_ == PassOver::kOpenFaults ? KnownFaults::open(fault)
                                                     : false;
    // The message blames the latest fault passed over, as in "after held source: ...". A failed
    // expectation with nothing passed over before it still counts as a violation.
    if (!pass && passOver_ != PassOver::kNothing && v.rule == "expected" && !passedOver_.empty()) {
        v.message = "after " + passedOver_.back().rule + ": " + v.message;
        pass = true;
    }
    if (!pass) {
        violation_ = std::move(v);
        return;
    }
    // One entry for each pair of fault and rule, or a fault that shows again in every frame would
    // fill the list. The same fault seen through another rule gets its own entry.
    for (const PlayViolation& seen : passedOver_) {
        if (KnownFaults::of(seen) == fault && seen.rule == v.rule) return;
    }
    passedOver_.push_back(std::move(v));
}

// The outputs are written only when it returns true.
bool PlayChecks::hostItem(int kind, int slot, std::int32_t* id, std::int32_t* amount) {
    const char* record = recordOfKind(kind);
    host::HostRecords::ItemList list;
    if (record == nullptr || !host::HostRecords::itemList(record, &list) || slot < 0 || slot >= list.count)
        return false;
    // An item takes 8 bytes: the id in the first two, low byte first, and the amount in the last
    // four. Slot 20 starts 160 bytes after list.first.
    const std::uint8_t* at = session_.field(record, list.first + 8 * static_cast<std::size_t>(slot), 8);
    if (at == nullptr) return false;
    *id = at[0] | at[1] << 8;
    *amount = readI32(at + 4);
    return true;
}

// The first test that fails names the rule: empty, then held, then too many. A container or slot
// the host does not keep is not judged and gives an empty string, just as a good source does. rule
// is written only along with a non-empty result.
std::string PlayChecks::checkSource(int kind, int slot, std::int64_t amount, bool checkHeld, std::string* rule) {
    std::int32_t id = 0;
    std::int32_t held = 0;
    if (!hostItem(kind, slot, &id, &held)) return {};
    if (id == 0) {
        *rule = "empty source";
        return "slot " + std::to_string(slot) + " of container " + std::to_string(kind) + " is empty in the host's records";
    }
    WindowProbeSlot s{};
    if (checkHeld && probe_ != nullptr && probe_->slot(kind, slot, &s) != 0 && (s.flags & kBusyOrLocked) != 0) {
        *rule = "held source";
        return "slot " + std::to_string(slot) + " of container " + std::to_string(kind) + " is held (flags " +
               std::to_string(s.flags) + ")";
    }
    const bool stacks = ItemTable::instance().record(id).stackable();
    // An item that does not stack counts as one, whatever its amount field says. From a stack of
    // 5, asking for 9 breaks the rule and asking for 5 does not.
    const std::int64_t has = stacks ? held : 1;
    if (amount > has) {
        *rule = "more than held";
        return "slot " + std::to_string(slot) + " of container " + std::to_string(kind) + " holds " +
               std::to_string(has) + " of item " + std::to_string(id) + ", not " + std::to_string(amount);
    }
    return {};
}

void PlayChecks::checkItemCall(const RecordedCall& call) {
    // Stays 0, the player's list, for the calls below from which no container is read.
    int kind = 0;
    std::int64_t slot = -1;
    std::int64_t amount = 1;
    bool held = true;
    const std::string& n = call.name;
    if (n == "hostMoveItem" || n == "hostMoveItemAmount") {
        // Container and slot come first and the amount fifth: {0, 20, 0, 30, 9} asks for 9 from
        // slot 20 of container 0.
        kind = static_cast<int>(argAt(call, 0));
        slot = argAt(call, 1);
        amount = n == "hostMoveItemAmount" ? argAt(call, 4) : 1;
        // A stack moved whole is the stack the slot holds.
        if (n == "hostMoveItem") amount = 0;
    } else if (n == "hostOfferTradeItem" || n == "hostExchangeItem" || n == "hostAddShopItem" || n == "hostSellItem") {
        slot = argAt(call, 0);
        // An amount of 0 leaves just the empty and held tests for hostOfferTradeItem.
        amount = n == "hostOfferTradeItem" ? 0 : argAt(call, 1);
    } else if (n == "hostOfferTradeAmount") {
        slot = argAt(call, 0);
        // The amount is the third argument here: in {20, 100, 2} it is 2, not 100.
        amount = argAt(call, 2);
    } else if (n == "hostStorageItemRequest") {
        checkStorageRequest(call);
        return;
    } else {
        return;
    }
    if (slot < 0) return;
    std::string rule;
    const std::string why = checkSource(kind, static_cast<int>(slot), amount, held, &rule);
    if (!why.empty()) {
        fail(rule, n, host::CallRecorder::formatCall(call) + ": " + why, {"mark"}, {expectNoCallLine(call)});
    }
}

// The request is 404 bytes: a code and a count of two bytes each, then 50 entries of 8 bytes with
// the amount in the last four. Entry 3 has its amount at 4 + 24 + 4 = 32. A shorter block, or an
// argument that is not bytes, is left unjudged.
void PlayChecks::checkStorageRequest(const RecordedCall& call) {
    if (call.args.empty() || call.args[0].kind != RecordedArg::kBytes || call.args[0].text.size() < 404) return;
    const auto* b = reinterpret_cast<const std::uint8_t*>(call.args[0].text.data());
    const int code = b[0] | b[1] << 8;
    const int count = b[2] | b[3] << 8;
    int entry = -1;
    std::int32_t amount = 0;
    for (int i = 0; i < 50; ++i) {
        const std::int32_t a = readI32(b + 4 + 8 * i + 4);
        // The first entry with an amount is taken as the one asked for; a block without one is not
        // judged further.
        if (a != 0) {
            entry = i;
            amount = a;
            break;
        }
    }
    if (entry < 0) return;
    // The host maps the entry back by the same rule: the n-th item of the list the window
    // showed, the bag's non-empty cells to deposit, the storage's to withdraw.
    const bool deposit = code % 2 == 1;
    // The slot behind each entry, in ascending order, as the host's records stand at the time of
    // the call. With cells 15 and 16 full, 17 empty and 18 full, entry 2 is cell 18.
    std::vector<int> slots;
    if (deposit) {
        for (int s = kFirstBagSlot; s <= kLastBagSlot; ++s) {
            std::int32_t id = 0;
            std::int32_t has = 0;
            if (hostItem(0, s, &id, &has) && id != 0) slots.push_back(s);
        }
    } else {
        // recordOfKind() knows no storage, so these records are read directly and not through
        // hostItem(). Code 2 reads storage1, code 4 storage2.
        const char* record = code <= 2 ? "storage1" : "storage2";
        for (int i = 0; i < 50; ++i) {
            const std::uint8_t* at = session_.field(record, 8 * static_cast<std::size_t>(i), 8);
            if (at != nullptr && (at[0] | at[1] << 8) != 0) slots.push_back(i);
        }
    }
    const std::string shown = host::CallRecorder::formatCall(call).substr(0, 40) + "...";
    // A different count means that the request and the host list different items, so an entry
    // number could lead to another slot than the one shown.
    if (static_cast<int>(slots.size()) != count) {
        fail("empty source", call.name,
             "storage request " + std::to_string(code) + " counts " + std::to_string(count) + " entries, the host holds " +
                 std::to_string(slots.size()),
             {"mark"}, {"expect nocall hostStorageItemRequest"});
        return;
    }
    // For a withdrawal the count is the whole check; the source tests below are for deposits.
    if (!deposit) return;
    std::string rule;
    const std::string why = checkSource(0, slots[static_cast<std::size_t>(entry)], amount, true, &rule);
    if (!why.empty()) fail(rule, call.name, "deposit entry " + std::to_string(entry) + ": " + why, {"mark"},
                           {"expect nocall hostStorageItemRequest"});
}

void PlayChecks::checkOwner(const RecordedCall& call) {
    for (const Owned& o : kOwnedCalls) {
        if (call.name != o.call) continue;
        bool there = false;
        for (std::uint32_t id : o.owners) {
            if (id == 0) continue;
            // Asks the session for the windows of this moment: windows_ dates from an earlier
            // refresh, and the owner may have begun to close since.
            for (const WindowProbeWindow& w : session_.windows()) {
                if (w.id == id && WindowCheck::staysOpen(w)) there = true;
            }
        }
        if (!there) {
            fail("answer after owner", call.name,
                 host::CallRecorder::formatCall(call) + " while " + WindowCheck::hexId(o.owners[0]) +
                     " has closed or is closing",
                 {"mark"}, {expectNoCallLine(call)});
        }
        return;
    }
}

void PlayChecks::onCall(const RecordedCall& call) {
    // Counted before the early return, so calls() takes in calls made after a violation too.
    ++calls_;
    if (probe_ == nullptr || violation_) return;
    if (call.name == "hostPlaySound" && argAt(call, 0) == 2 && argAt(call, 1) == 9) ++clickSoundsThisFrame_;
    // The planted rule is tried ahead of the owner and item rules because keep() holds on to the
    // first violation.
    if (!forbidden_.empty() && call.name == forbidden_) {
        fail("forbidden call", call.name, host::CallRecorder::formatCall(call), {"mark"}, {expectNoCallLine(call)});
    }
    // The owner comes before the source: selling an empty cell with the shop closed is reported
    // first as "answer after owner".
    checkOwner(call);
    checkItemCall(call);
}

void PlayChecks::checkDialogs() {
    WindowProbeDialogs d{};
    if (probe_->dialogs(&d) == 0) return;
    // A window absent from the snapshot does not count as gone here: it must be listed and no
    // longer stay open. In checkOwner() an absent owner does fail the call.
    const auto gone = [this](std::uint32_t id) {
        const WindowProbeWindow* w = window(id);
        return w != nullptr && !WindowCheck::staysOpen(*w);
    };
    if (d.boxOpen != 0) {
        for (const OwnedQuestion& q : kOwnedQuestions) {
            if ((q.kind >= 0 && q.kind != d.boxKind) || (q.subKind >= 0 && q.subKind != d.boxSubKind)) continue;
            if (gone(q.owner)) {
                fail("question outlives owner", q.what,
                     std::string(q.what) + " (kind " + std::to_string(d.boxKind) + ", sub-kind " +
                         std::to_string(d.boxSubKind) + ") is open after " + WindowCheck::hexId(q.owner) + " has gone",
                     {}, {"frame 40", "expect window " + WindowCheck::hexId(kMessageBox) + " closed"});
            }
            break;
        }
    }
    if (d.amountOpen != 0 && d.amountOwner != 0 && gone(d.amountOwner)) {
        fail("question outlives owner", "amount dialog of " + WindowCheck::hexId(d.amountOwner),
             "the amount dialog of " + WindowCheck::hexId(d.amountOwner) + " is open after its owner has gone", {},
             {"frame 40", "expect window " + WindowCheck::hexId(kAmountDialog) + " closed"});
    }
}

// afterFrame() has already counted the current frame, so input sent just before a frame is 1 frame
// old at its end. Ages 1 to 3 pass; 4 breaks the rule.
void PlayChecks::checkClicks() {
    // A button clicks in the frame after its release: a click long after every press and key
    // answers something that is no longer there.
    if (clickSoundsThisFrame_ > 0 && framesSinceInput_ > 3) {
        fail("click without press", "button",
             "a button clicked " + std::to_string(framesSinceInput_) + " frames after the last input", {"mark"},
             {"expect nocall hostPlaySound 2 9"});
    }
    // Cleared after each check, so a click is weighed once, against the age of the input in the
    // frame it sounded in.
    clickSoundsThisFrame_ = 0;
}

void PlayChecks::afterFrame() {
    ++frames_;
    ++framesSinceInput_;
    if (probe_ == nullptr || violation_) return;
    windows_ = session_.windows();
    checkDialogs();
    checkClicks();
}

void PlayChecks::checkQuiet() {
    if (probe_ == nullptr || violation_) return;
    windows_ = session_.windows();
    const int width = session_.screenWidth();
    const int height = session_.screenHeight();
    for (const WindowProbeWindow& w : windows_) {
        const std::string why = WindowCheck::unsettled(w, width, height);
        if (!why.empty()) {
            fail("unsettled", WindowCheck::hexId(w.id) + " " + why, "window " + WindowCheck::describe(w) + " " + why,
                 {}, {"expect windows settled"});
            // One unsettled window ends the check, so the menu bar rule is reached only when all
            // windows are at rest.
            return;
        }
    }
    const WindowProbeWindow* main = window(kMainMenuBar);
    const WindowProbeWindow* compact = window(kCompactMainBar);
    if (!(main != nullptr && WindowCheck::isOpen(*main)) && !(compact != nullptr && WindowCheck::isOpen(*compact))) {
        fail("no menu bar", "bars",
             "neither the main bar nor the compact bar is there: " +
                 (main != nullptr ? WindowCheck::describe(*main) : std::string("no main bar")) + "; " +
                 (compact != nullptr ? WindowCheck::describe(*compact) : std::string("no compact bar")),
             {}, {"expect window " + WindowCheck::hexId(kMainMenuBar) + "|" + WindowCheck::hexId(kCompactMainBar) + " open"});
    }
}

}  // namespace tolvaren::test
