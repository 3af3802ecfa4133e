/*
 * Turns a numeric notice type and its arguments a and b into centre notices, sounds, window
 * changes and questions. postSystemNotice offers the type to postHandledApart first; if that
 * declines, rowOf looks it up in a table, postRow builds and posts its text, and afterRow runs the
 * sound, slot release or window that goes with it. Texts from either path end in postFinished,
 * which hands them to the chat log whole or line by line. A type known to neither path is dropped
 * silently. The windows, manager, inventory and chat log are tested for null where they are used,
 * so a notice can arrive while some of them are missing.
 */
#include "shell/SystemNotices.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "community/CountdownTimerWindow.h"
#include "community/GroupListWindow.h"
#include "community/PartyRequestPrompt.h"
#include "community/PartyWindow.h"
#include "community/QuizWindow.h"
#include "community/TimedEventWindow.h"
#include "hud/CompanionEquipWindow.h"
#include "hud/MasteryWindow.h"
#include "items/InventoryModel.h"
#include "items/InventoryWindow.h"
#include "items/ItemDisplay.h"
#include "items/ItemOptionChoiceDialog.h"
#include "items/ItemSlot.h"
#include "bridge/BonusCodeTable.h"
#include "chat/ChatLog.h"
#include "hud/ExitConfirmDialog.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "shell/HostDialogOpeners.h"
#include "bridge/ModuleValues.h"
#include "shell/WindowRegistry.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/RequestTicket.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/PartyBlock.h"

namespace tolvaren {

namespace {

// What a row's text is formatted with.
enum class Arg : std::uint8_t {
    None,     // formatted without arguments
    Raw,      // not formatted at all
    A,        // the number a
    Number,   // the row's number
    Text,     // message text of the row's number
    ItemOfA,  // the name of item a
    Joined,   // no arguments; the text is the row's text, a space and text of the row's number
    Topic,    // the topic text of a
    Pair,     // the two pair texts of a, joined by a comma and a space
    Gauge,    // the gauge text of a
    Reward,   // the name of the reward item of b, then a
};

// What follows a row's notice.
enum class After : std::uint8_t { Nothing, Sound13, Sound14, UnlockInventoryMask, Mastery };

// Indexed by a - 1 for a in 1..14: a = 8 gives text 717, a = 9 gives 1134, and a = 11, 12 and 13
// share text 108. A new entry needs the bound in topicText raised with it.
constexpr unsigned kTopicTexts[14] = {710, 711, 712, 713, 714, 715, 716,
                                      717, 1134, 1243, 108, 108, 108, 1403};
// Row a - 1 holds the two halves for a in 1..6: a = 4 gives texts 146 and 145. No entry is 0,
// which lets pairText use 0 for "no such pair".
constexpr unsigned kPairTexts[6][2] = {{679, 966}, {679, 967}, {679, 968},
                                       {146, 145}, {146, 456}, {146, 968}};
// Indexed by a - 1 for a in 1..8. The order is not a plain countdown (a = 2 gives 665, a = 3 gives
// 666), so the id cannot be computed from a.
constexpr unsigned kGaugeTexts[8] = {667, 665, 666, 664, 663, 662, 661, 660};
constexpr std::int32_t kRewardItems[11] = {3099, 528,  839,  1623, 167, 3137,
                                           3142, 3379, 3380, 3117, 3417};
// Used for a b outside 1..11, so a reward notice has an item id to name whatever b arrives.
constexpr std::int32_t kOtherRewardItem = 2904;

// The premium-currency service's replies, built in (GBK).
constexpr const char* kPremiumNetworkFault =
    "\xcd\xf8\xc2\xe7\xb9\xca\xd5\xcf\xa3\xac\xc7\xeb\xc7\xf3\xca\xa7\xb0\xdc\xa3\xac\xc8\xe7"
    "\xd3\xd0\xd2\xc9\xce\xca\xc7\xeb\xc1\xaa\xcf\xb5\xbf\xcd\xb7\xfe\xa1\xa3";
constexpr const char* kPremiumTimeout =
    "\xcd\xf8\xc2\xe7\xb3\xac\xca\xb1\xa3\xac\xc7\xeb\xc7\xf3\xca\xa7\xb0\xdc";
constexpr const char* kPremiumBalanceOk =
    "\xbb\xf1\xc8\xa1\xd5\xcb\xbb\xa7\xd3\xe0\xb6\xee\xb3\xc9\xb9\xa6\xa3\xa1";
constexpr const char* kPremiumBalanceFailed =
    "\xbb\xf1\xc8\xa1\xd5\xcb\xbb\xa7\xd3\xe0\xb6\xee\xca\xa7\xb0\xdc\xa3\xac\xc7\xeb\xc9\xd4"
    "\xba\xf2\xd4\xd9\xca\xd4\xa3\xa1";

// The items of the charm question: the party charm and its second kind.
constexpr std::int32_t kFirstCharm = 3117;
constexpr std::int32_t kSecondCharm = 3417;
// Both questions opened here share this kind; the sub kind tells the charm question from the other
// one.
constexpr std::int32_t kQuestionKind = 3;
constexpr std::int32_t kCharmSubKind = 21;
constexpr std::int32_t kDeathSubKind = 22;

// The name of an item id; "" for an id outside the table.
const char* itemNameOf(std::int64_t itemId) {
    // Ids start at 1 while getItemName takes an index from 0: id 1 becomes index 0, and the upper
    // bound itself is still a valid id. The range is tested before the narrowing cast, so a large
    // 64-bit id cannot wrap into a valid index.
    if (itemId < 1 || itemId > itemdisplay::kNoItemIndex) return "";
    return getItemName(static_cast<int>(itemId - 1));
}

// Message text id, cut to a notice.
struct OwnText {
    // Holds its own copy, so several parts can be kept side by side while one notice is put
    // together from them.
    explicit OwnText(unsigned id) { copyTextBounded(text, sizeof text, messageText(id)); }
    OwnText() = default;
    // Zeroed, so a default-built part is an empty string. postDuration and the place notice of
    // type 125 rely on this for parts they leave unset.
    char text[SystemNotices::kNoticeBytes] = {};
};

}  // namespace

// One closed range of types that share a colour, a form, an argument rule and a follow-up. A range
// wider than one type works only while its message texts are numbered in the same order as the
// types.
struct SystemNotices::Row {
    std::int16_t first;
    std::int16_t last;
    std::uint16_t text;  // of the first type; the others follow in order
    Arg arg;
    // Read by three argument rules: the number itself for Number, a text id for Text and Joined.
    // It does not move with the type as the row's text does, so the rows that use it cover a
    // single type.
    std::uint16_t extra;
    platform::ColorRef colour;
    Form form;
    After after;
};

// Every type whose notice is one text; the others are handled apart.
#define TOLVAREN_ROW_(first, last, text, arg, extra, colour, form, after)                     \
    SystemNotices::Row {                                                                      \
        first, last, text, Arg::arg, extra, colour, SystemNotices::Form::form, After::after \
    }
// The three short forms leave extra at 0 and have no follow-up; a row that needs either is written
// with TOLVAREN_ROW_. Plain also fixes the argument rule to None.
#define PLAIN_(first, last, text, colour) TOLVAREN_ROW_(first, last, text, None, 0, colour, Plain, Nothing)
#define ONE_(first, last, text, arg, colour) TOLVAREN_ROW_(first, last, text, arg, 0, colour, One, Nothing)
#define LINES_(first, last, text, arg, colour) TOLVAREN_ROW_(first, last, text, arg, 0, colour, Lines, Nothing)

// Returns the first row whose range holds the type, or null. The ranges do not overlap, so their
// order does not matter; a new row must keep it so, or the later of two would be hidden. Gaps such
// as 12, 52 and 97 belong to types that postHandledApart takes.
const SystemNotices::Row* SystemNotices::rowOf(std::int32_t type) {
    // Static storage keeps the returned pointer valid after the call.
    static constexpr Row kRows[] = {
        PLAIN_(1, 1, 220, kRed),
        PLAIN_(2, 2, 221, kRed),
        PLAIN_(3, 3, 270, kRed),
        TOLVAREN_ROW_(4, 4, 321, Number, 9, kRed, One, Nothing),
        TOLVAREN_ROW_(5, 5, 544, Text, 246, kYellow, One, Nothing),
        TOLVAREN_ROW_(6, 6, 544, Text, 465, kYellow, One, Nothing),
        TOLVAREN_ROW_(7, 7, 321, Number, 3, kRed, One, Nothing),
        ONE_(8, 8, 604, None, kYellow),
        ONE_(9, 9, 605, A, kYellow),
        ONE_(10, 10, 610, A, kYellow),
        ONE_(11, 11, 611, A, kRed),
        TOLVAREN_ROW_(14, 14, 613, Joined, 614, kRed, One, Nothing),
        ONE_(15, 15, 670, None, kRed),
        ONE_(16, 16, 671, None, kRed),
        PLAIN_(17, 17, 690, kYellow),
        PLAIN_(18, 18, 691, kYellow),
        PLAIN_(19, 19, 698, kYellow),
        PLAIN_(20, 20, 704, kRed),
        TOLVAREN_ROW_(21, 21, 538, Joined, 539, kRed, One, Nothing),
        PLAIN_(22, 22, 701, kRed),
        ONE_(23, 25, 707, Topic, kYellow),
        ONE_(26, 28, 718, A, kRed),
        ONE_(29, 32, 724, A, kRed),
        ONE_(33, 33, 731, A, kRed),
        ONE_(34, 34, 732, ItemOfA, kYellow),
        PLAIN_(35, 35, 741, kRed),
        PLAIN_(36, 36, 742, kRed),
        PLAIN_(37, 37, 743, kYellow),
        LINES_(38, 38, 825, Raw, kRed),
        PLAIN_(39, 39, 862, kYellow),
        PLAIN_(40, 40, 863, kYellow),
        LINES_(41, 44, 876, A, kYellow),
        LINES_(45, 46, 884, A, kYellow),
        LINES_(47, 47, 886, A, kRed),
        LINES_(48, 49, 894, A, kYellow),
        LINES_(50, 50, 896, A, kRed),
        LINES_(51, 51, 357, A, kRed),
        LINES_(53, 53, 933, A, kRed),
        LINES_(54, 54, 934, A, kYellow),
        LINES_(56, 56, 956, A, kYellow),
        LINES_(57, 59, 957, A, kRed),
        LINES_(60, 61, 960, Pair, kRed),
        LINES_(62, 63, 962, A, kRed),
        LINES_(64, 65, 964, A, kYellow),
        LINES_(66, 66, 969, A, kYellow),
        LINES_(67, 68, 970, None, kYellow),
        LINES_(69, 69, 974, A, kRed),
        LINES_(72, 73, 996, A, kRed),
        LINES_(74, 74, 998, None, kRed),
        LINES_(75, 75, 999, A, kRed),
        LINES_(76, 76, 1001, None, kRed),
        LINES_(77, 77, 1025, None, kRed),
        LINES_(78, 78, 1026, A, kRed),
        LINES_(79, 82, 1027, None, kRed),
        TOLVAREN_ROW_(83, 83, 1031, None, 0, kRed, Lines, UnlockInventoryMask),
        LINES_(84, 84, 1059, Reward, kRed),
        LINES_(85, 85, 1060, None, kRed),
        LINES_(86, 86, 855, None, kRed),
        LINES_(87, 87, 857, None, kRed),
        LINES_(88, 88, 1063, None, kRed),
        // Text 726 also serves type 31 with a; it gets a here too, so its number is filled.
        LINES_(89, 89, 726, A, kRed),
        LINES_(90, 90, 418, None, kRed),
        LINES_(91, 91, 1064, None, kRed),
        LINES_(92, 92, 1106, A, kYellow),
        LINES_(93, 95, 1107, None, kRed),
        LINES_(96, 96, 1112, None, kRed),
        LINES_(100, 100, 1136, ItemOfA, kRed),
        LINES_(101, 101, 1142, A, kYellow),
        LINES_(102, 102, 1143, None, kRed),
        LINES_(103, 103, 1144, A, kYellow),
        LINES_(104, 104, 1121, None, kRed),
        LINES_(105, 105, 1146, None, kRed),
        LINES_(106, 106, 1148, None, kYellow),
        LINES_(107, 107, 1149, None, kRed),
        LINES_(108, 108, 1150, A, kRed),
        LINES_(109, 112, 1152, None, kRed),
        LINES_(113, 113, 993, None, kRed),
        LINES_(116, 117, 1160, None, kYellow),
        LINES_(118, 119, 1162, None, kRed),
        LINES_(122, 122, 1184, A, kRed),
        LINES_(124, 124, 1206, A, kRed),
        TOLVAREN_ROW_(126, 126, 1224, Gauge, 0, kYellow, Lines, Mastery),
        LINES_(127, 127, 1230, None, kYellow),
        LINES_(128, 128, 1232, None, kWhite),
        LINES_(129, 129, 1247, None, kRed),
        LINES_(131, 131, 1254, None, kWhite),
        LINES_(132, 133, 1255, None, kYellow),
        PLAIN_(135, 149, 1280, kRed),
        TOLVAREN_ROW_(151, 151, 1296, None, 0, kRed, Plain, Sound13),
        TOLVAREN_ROW_(152, 154, 1297, None, 0, kRed, Plain, Sound14),
        PLAIN_(155, 157, 1300, kRed),
        PLAIN_(158, 158, 1304, kRed),
        PLAIN_(171, 171, 1310, kRed),
        PLAIN_(172, 172, 1309, kRed),
        PLAIN_(194, 194, 1311, kRed),
    };
    for (const Row& row : kRows) {
        // Both ends count. The comparison is done in 32 bits, so a large type cannot wrap into the
        // 16-bit range of a row.
        if (type >= row.first && type <= row.last) return &row;
    }
    return nullptr;
}

#undef LINES_
#undef ONE_
#undef PLAIN_
#undef TOLVAREN_ROW_

// 0 means no text, and postRow then posts nothing. The range is tested before 1 is subtracted, so
// an extreme a can neither overflow nor index outside the table.
unsigned SystemNotices::topicText(std::int32_t a) {
    return a >= 1 && a <= 14 ? kTopicTexts[a - 1] : 0;
}

// half is 0 for the first text and 1 for the second: a = 5 gives 146 and then 456.
unsigned SystemNotices::pairText(std::int32_t a, int half) {
    if (a < 1 || a > 6 || half < 0 || half > 1) return 0;
    return kPairTexts[a - 1][half];
}

unsigned SystemNotices::gaugeText(std::int32_t a) {
    return a >= 1 && a <= 8 ? kGaugeTexts[a - 1] : 0;
}

// Has no "none" result, unlike the text lookups: b = 2 gives item 528, while b = 0 or b = 12 gives
// the fallback item.
std::int32_t SystemNotices::rewardItem(std::int32_t b) {
    return b >= 1 && b <= 11 ? kRewardItems[b - 1] : kOtherRewardItem;
}

// A type with a case in postHandledApart never reaches the table, so a row added for it would have
// no effect. The follow-up does not depend on a text having been posted: type 126 with a = 9 shows
// no notice, yet afterRow still opens the mastery window.
void SystemNotices::postSystemNotice(std::int32_t type, std::int32_t a, std::int32_t b) {
    if (postHandledApart(type, a, b)) return;
    if (const Row* row = rowOf(type)) {
        postRow(*row, type, a, b);
        afterRow(*row);
    }
}

void SystemNotices::postRow(const Row& row, std::int32_t type, std::int32_t a, std::int32_t b) {
    // The offset within the range picks the text: type 81 lies in the row 79..82 with text 1027,
    // so it shows 1027 + 2 = 1029. rowOf has matched the type, so the difference cannot be
    // negative.
    const unsigned id = row.text + static_cast<unsigned>(type - row.first);
    switch (row.arg) {
        case Arg::None:
            // A Plain row skips the formatter, so a percent sign in its text is shown as it stands
            // and the text is not cut to kNoticeBytes here. The other forms go through postText
            // even without arguments.
            if (row.form == Form::Plain) {
                postFinished(messageText(id), row.colour, row.form);
            } else {
                postText(id, {}, row.colour, row.form);
            }
            return;
        case Arg::Raw: {
            // Cut to a notice but not formatted, so percent signs in the text keep their face
            // value.
            const OwnText text(id);
            postFinished(text.text, row.colour, row.form);
            return;
        }
        case Arg::A:
            postText(id, {a}, row.colour, row.form);
            return;
        case Arg::Number:
            postText(id, {static_cast<int>(row.extra)}, row.colour, row.form);
            return;
        case Arg::Text: {
            // Type 5 puts text 246 into text 544, and type 6 puts text 465 into the same sentence.
            const OwnText part(row.extra);
            postText(id, {part.text}, row.colour, row.form);
            return;
        }
        case Arg::ItemOfA:
            postText(id, {itemNameOf(a)}, row.colour, row.form);
            return;
        case Arg::Joined: {
            // Both halves may fill a notice each; the formatted result is cut to one.
            char joined[2 * kNoticeBytes + 2] = {};
            // The first half is held to kNoticeBytes, which leaves room for the space and the
            // second half. The running length marks where the next piece starts, overwriting the
            // terminator of the one before. Type 14 builds text 613, a space and text 614 this
            // way.
            std::size_t used = copyTextBounded(joined, kNoticeBytes, messageText(id));
            used += copyTextBounded(joined + used, sizeof joined - used, " ");
            copyTextBounded(joined + used, sizeof joined - used, messageText(row.extra));
            char text[kNoticeBytes];
            // The joined string is itself the format, so both halves pass through the formatter
            // although there are no arguments to fill in.
            formatText(text, joined, {});
            postFinished(text, row.colour, row.form);
            return;
        }
        case Arg::Topic:
        case Arg::Gauge: {
            const unsigned part = row.arg == Arg::Topic ? topicText(a) : gaugeText(a);
            // An a outside the table names no text: nothing is shown.
            if (part == 0) return;
            const OwnText partText(part);
            postText(id, {partText.text}, row.colour, row.form);
            return;
        }
        case Arg::Pair: {
            // Testing the first half is enough: pairText gives 0 for both halves or for neither.
            if (pairText(a, 0) == 0) return;
            const OwnText first(pairText(a, 0));
            const OwnText second(pairText(a, 1));
            // The pair becomes one string first because the row's text takes a single argument.
            // For type 61 with a = 5, texts 146 and 456 are joined and put into text 961.
            OwnText both;
            formatText(both.text, "%s, %s", {first.text, second.text});
            postText(id, {both.text}, row.colour, row.form);
            return;
        }
        case Arg::Reward:
            // The item name comes before the number, the order the text's placeholders must have.
            // postItemChoice fills the same text 1059 in this order too.
            postText(id, {itemNameOf(rewardItem(b)), a}, row.colour, row.form);
            return;
    }
}

void SystemNotices::afterRow(const Row& row) {
    switch (row.after) {
        case After::Nothing:
            return;
        case After::Sound13:
            hostcall::hostPlaySound(2, 13);
            return;
        case After::Sound14:
            hostcall::hostPlaySound(2, 14);
            return;
        case After::UnlockInventoryMask:
            // Releases the same slot as type 12 does, but after a text of its own.
            unlockMaskSlot(InventoryModel::kPlayerKind);
            return;
        case After::Mastery:
            // Front requests are dropped before the window is shown, the order also used for the
            // group list and the questions.
            clearFronts();
            if (MasteryWindow* mastery = windows_.masteryWindow)
                mastery->setShown(WindowBase::kOpen, 0);
            return;
    }
}

// True means the type is dealt with, even when nothing was shown because a window is missing or a
// is out of range; postSystemNotice then skips the table. Only the default case returns false, so
// a new case must return true to keep its type out of the table.
bool SystemNotices::postHandledApart(std::int32_t type, std::int32_t a, std::int32_t b) {
    switch (type) {
        case 12:
        case 13:
            // A b other than 0 suppresses the text only; the locked slot is released either way.
            // Type 12 concerns the player's container, type 13 the first companion's.
            if (b == 0) postText(612, {a}, kRed, Form::One);
            unlockMaskSlot(type == 12 ? InventoryModel::kPlayerKind
                                      : InventoryModel::kCompanionAKind);
            return true;
        case 52:
            // Types 52 and 55 use layer 0 and differ in the choice, 0 or 1; b is not used. Types
            // 70 and 71 pass the type itself as the choice and need b as the count.
            setBottomNotice(0, a, 0, 0);
            return true;
        case 55:
            setBottomNotice(1, a, 0, 0);
            return true;
        case 70:
        case 71:
            setBottomNotice(type, a, b, 1);
            return true;
        case 97:
            postHours(a);
            return true;
        case 98:
        case 99:
            postDuration(type, a);
            return true;
        case 114:
            setCountdown(a, b);
            return true;
        case 115: {
            // a = 1 picks text 165 and a = 3 picks 454; other values, 2 included, fall to 244.
            const OwnText kindText(a == 1 ? 165 : a == 3 ? 454 : 244);
            postText(1159, {kindText.text}, kYellow, Form::Lines);
            return true;
        }
        case 120:
            // Only values above 1 are written out as a number. 1, 0 and negative values share a
            // text that takes none.
            if (a > 1) {
                postText(1165, {a}, kRed, Form::Lines);
            } else {
                postText(1166, {}, kRed, Form::Lines);
            }
            return true;
        case 123:
            if (a == 2) {
                postText(1204, {}, kRed, Form::Lines);
            } else {
                postText(1203, {}, kYellow, Form::Lines);
            }
            return true;
        case 125: {
            // Not in ascending order: a = 0 gives 1215, but a = 3 gives 1213. For an a outside
            // 0..4 the place stays empty and the sentence is posted around it.
            static constexpr unsigned kPlaceTexts[5] = {1215, 1216, 1217, 1213, 1214};
            OwnText place;
            if (a >= 0 && a <= 4) place = OwnText(kPlaceTexts[a]);
            postText(1218, {place.text}, kWhite, Form::Lines);
            return true;
        }
        case 130:
            // 0, 1 and 2 give texts 1248, 1249 and 1250. Other values show nothing but still count
            // as handled.
            if (a >= 0 && a <= 2)
                postText(1248 + static_cast<unsigned>(a), {}, kYellow, Form::Lines);
            return true;
        case 134:
            postBonus(a);
            return true;
        case 150:
            if (ItemOptionChoiceDialog* dialog = windows_.itemOptionChoiceDialog)
                dialog->openForNotice(a, b);
            return true;
        case 169:
            // Only 0 and 1 have a text; the quiz window closes for other values too, just without
            // a notice.
            if (a == 0 || a == 1) postFinished(messageText(a == 0 ? 1306 : 1307), kRed, Form::Plain);
            if (QuizWindow* quiz = windows_.quizWindow) quiz->setShown(WindowBase::kClosed, 0);
            return true;
        case 170:
            // a serves twice: 1 clears the front requests, and the value is also passed on to the
            // timer. The timer is started even when there is no quiz window.
            if (a == 1) clearFronts();
            if (QuizWindow* quiz = windows_.quizWindow) quiz->setShown(WindowBase::kOpen, 0);
            HostDialogOpeners(windows_, manager_).startQuizTimer(a, b);
            return true;
        case 191:
            postPremiumReply(a);
            return true;
        case 7890:
            // Clears the pending mark without a notice; type 191 clears it as well and then
            // reports the result.
            moduleValues().premiumPending = 0;
            return true;
        case 9900:
        case 9901:
            if (TimedEventWindow* event = windows_.timedEventWindow) {
                // The countdown state is set before the event state, and only for type 9900 with a
                // = 3. After that both types take the same path, with state 0 for 9900 and 1 for
                // 9901.
                if (type == 9900 && a == 3) event->setCountdownState(1);
                event->setTimedEventState(type == 9900 ? 0 : 1, a, b);
            }
            return true;
        case 9902:
            postEventResult(a, b);
            return true;
        case 9903:
            clearFronts();
            if (GroupListWindow* list = windows_.groupListWindow)
                list->setShown(WindowBase::kOpen, 0);
            return true;
        case 9904:
            postItemChoice(a);
            return true;
        case 9905:
            openDeathQuestion();
            return true;
        case 9906:
            openPartyPrompt(a);
            return true;
        case 9907:
            if (manager_ != nullptr) manager_->toggleWindow(PartyWindow::kWindowId);
            return true;
        default:
            return false;
    }
}

// a is in seconds. One, two and three hours match only exactly, so 5000 shows nothing. Above 10800
// the ranges begin: 12000 gives text 1124, and 18000 or more gives 1125.
void SystemNotices::postHours(std::int32_t a) {
    switch (a) {
        case 3600:
            postText(1122, {1}, kRed, Form::Lines);
            return;
        case 7200:
            postText(1122, {2}, kRed, Form::Lines);
            return;
        case 10800:
            postText(1123, {}, kRed, Form::Lines);
            return;
        default:
            if (a >= 18000) {
                postText(1125, {}, kRed, Form::Lines);
            } else if (a > 10800) {
                postText(1124, {}, kRed, Form::Lines);
            }
            return;
    }
}

void SystemNotices::postDuration(std::int32_t type, std::int32_t seconds) {
    // Hours are not wrapped at a day: 90000 seconds give 25 hours. 3725 seconds split into 1 hour,
    // 2 minutes and 5 seconds.
    const std::int32_t h = seconds / 3600;
    const std::int32_t m = (seconds / 60) % 60;
    const std::int32_t s = seconds % 60;
    OwnText hours;
    OwnText minutes;
    OwnText secs;
    // Zero hours or minutes leave their part empty, while seconds are written even when 0. 7200
    // seconds thus give an hours part of 2, an empty minutes part and a seconds part of 0. The
    // outer text still receives three strings, so its placeholders stay matched.
    if (h != 0) formatText(hours.text, messageText(1128), {h});
    if (m != 0) formatText(minutes.text, messageText(1129), {m});
    formatText(secs.text, messageText(1130), {s});
    postText(type == 98 ? 1126 : 1127, {hours.text, minutes.text, secs.text},
             type == 98 ? kWhite : kGreen, Form::Lines);
}

void SystemNotices::postBonus(std::int32_t code) {
    // The code is a packed value; the unsigned form keeps its bit pattern when the top bit makes
    // it negative. Level and percent are read separately, so a code can give two notices, one or
    // none, with the level first.
    const auto bits = static_cast<std::uint32_t>(code);
    if (const std::int32_t level = bonusLevelOf(bits); level != 0) postText(1271, {level}, kYellow, Form::Lines);
    if (const std::int32_t percent = bonusPercentOf(bits); percent != 0) postText(1272, {percent}, kYellow, Form::Lines);
}

void SystemNotices::postPremiumReply(std::int32_t a) {
    // Cleared before the code is looked at, so an unknown reply ends the pending state as well,
    // though it shows nothing.
    moduleValues().premiumPending = 0;
    switch (a) {
        case 1:
        case 2:
            postFinished(kPremiumNetworkFault, kRed, Form::One);
            return;
        case 3:
            postFinished(kPremiumTimeout, kRed, Form::One);
            return;
        case 4:
            postFinished(kPremiumBalanceOk, kYellow, Form::One);
            return;
        case 5:
            postFinished(kPremiumBalanceFailed, kRed, Form::One);
            return;
        default:
            return;
    }
}

void SystemNotices::postEventResult(std::int32_t a, std::int32_t b) {
    TimedEventWindow* event = windows_.timedEventWindow;
    unsigned id = 0;
    platform::ColorRef colour = kRed;
    switch (a) {
        case 1:
        case 5:
            // A missing window does not stop results 1 and 5 from being reported, unlike result 2,
            // whose text depends on the window.
            if (event != nullptr) event->setShown(WindowBase::kClosed, 0);
            id = a == 1 ? 1169 : 1178;
            colour = a == 1 ? kYellow : kRed;
            break;
        case 2: {
            if (event == nullptr) return;
            // Must come before tryCount is read, because the text is chosen from the count the
            // window holds after this update.
            event->setTimedEventState(2, 2, b);
            const std::int32_t tries = event->tryCount();
            // 3 tries give text 1170 and 2 give 1171; any other count, 0 included, gives 1172.
            id = tries == 3 ? 1170 : tries == 2 ? 1171 : 1172;
            break;
        }
        case 3:
            id = 1168;
            colour = kYellow;
            break;
        case 6:
            id = 1179;
            colour = kYellow;
            break;
        case 7:
            id = 1180;
            break;
        default:
            return;
    }
    const OwnText text(id);
    postFinished(text.text, colour, Form::Lines);
}

void SystemNotices::postItemChoice(std::int32_t a) {
    // Without an inventory nothing counts as held, so the player gets the notice about the missing
    // item instead of a question.
    const auto held = [this](std::int32_t item) {
        return inventory_ != nullptr && inventory_->findItem(0, item, 1) > 0;
    };
    // Starts at the first charm so that, with a = 0 and neither kind held, the missing-item notice
    // names that one. With a = 0 the first kind is preferred and the second is a substitute; any
    // other a accepts the second kind alone.
    std::int32_t item = kFirstCharm;
    bool present = false;
    if (a != 0) {
        item = kSecondCharm;
        present = held(kSecondCharm);
    } else if (held(kFirstCharm)) {
        present = true;
    } else if (held(kSecondCharm)) {
        item = kSecondCharm;
        present = true;
    }
    if (!present) {
        postText(1059, {itemNameOf(item), 1}, kRed, Form::One);
        return;
    }
    char title[kNoticeBytes];
    formatText(title, "[%s]", {itemNameOf(item)});
    MessageBoxWindow* box = windows_.messageBoxWindow;
    // Asked before clearFronts, so a question that may not be put now leaves the front requests as
    // they were.
    if (box == nullptr || !box->mayAsk(kCharmSubKind)) return;
    // The party window sends the answer, for the member it asked about: the question is its,
    // while it is open.
    RequestTicket party;
    if (windows_.partyWindow != nullptr) party.issue(*windows_.partyWindow);
    // If no party window exists, or the ticket does not hold after the attempt to issue it, the
    // question gets the default owner.
    const QuestionOwner owner = party.holds() ? QuestionOwner(windows_.partyWindow) : QuestionOwner();
    clearFronts();
    if (!box->openWith(kQuestionKind, kCharmSubKind, title, messageText(1145), kBoxTextColour,
                       owner))
        return;
    // Stored only once the question has opened, so a failed open does not overwrite the value of
    // whatever the box is showing. It records which of the two charms, 3117 or 3417, the question
    // is about.
    box->setValue(1, item);
}

void SystemNotices::openDeathQuestion() {
    // Runs before the box is tested, so front requests are cleared even when no question can be
    // asked. The charm question does it the other way round.
    clearFronts();
    MessageBoxWindow* box = windows_.messageBoxWindow;
    if (box == nullptr) return;
    char title[kNoticeBytes];
    formatText(title, messageText(269), {});
    (void)box->openWith(kQuestionKind, kDeathSubKind, title, "", kBoxTextColour,
                        QuestionOwner::none());
}

void SystemNotices::openPartyPrompt(std::int32_t memberId) {
    PartyRequestPrompt* prompt = windows_.partyRequestPrompt;
    if (prompt == nullptr) return;
    const PartyBlock party(hostBindings().party);
    // The party block only supplies the name. An unbound block or an unknown member id skips that
    // step, and the prompt is opened all the same.
    if (party.bound()) {
        for (int k = 0; k < PartyBlock::kMemberCount; ++k) {
            const PartyMemberRecord member = party.member(k);
            // The search does not stop at a match: if two entries carried the same id, the name of
            // the later one would stand.
            if (member.memberId() != memberId) continue;
            // The host's field may lack its terminator: the prompt gets a terminated copy of
            // the whole field and cuts it to its own size on a character boundary.
            const std::string name(member.name());
            prompt->setRequesterName(name.c_str());
        }
    }
    prompt->setShown(WindowBase::kOpen, 0);
}

void SystemNotices::setCountdown(std::int32_t a, std::int32_t b) {
    CountdownTimerWindow* countdown = windows_.countdownTimerWindow;
    if (countdown == nullptr) return;
    // An a of 0 means stop, and b is then ignored. The values are in place before the window
    // opens, and on stopping it is closed before they are zeroed, so neither path shows it with
    // cleared values.
    if (a != 0) {
        countdown->setCountdown(a, b, 0, 0);
        countdown->setShown(WindowBase::kOpen, 0);
    } else {
        countdown->setShown(WindowBase::kClosed, 0);
        countdown->setCountdown(0, 0, 0, 0);
    }
}

void SystemNotices::setBottomNotice(std::int32_t choice, std::int32_t a, std::int32_t b,
                                    std::int32_t layer) {
    ExitConfirmDialog* dialog = windows_.exitConfirmDialog;
    if (dialog == nullptr) return;
    // On layer 0 the value a is passed through without a range check, since it is not treated as
    // an item id there.
    if (layer == 0) {
        dialog->drawBottomNotice(nullptr, 1, choice, a, 0);
        return;
    }
    // The count travels as the layer: a count of 0 would name the countdown layer and start a
    // countdown of item-id seconds, so such a notice is left out.
    if (b == 0) return;
    // An id outside the table names no item either way; kept in range, the dialog's id - 1
    // cannot overflow.
    const std::int32_t item = a >= 1 && a <= itemdisplay::kNoItemIndex ? a : 0;
    // Type 70 with item 5 and b = 3 arrives as choice 70, item 5 and layer 3.
    dialog->drawBottomNotice(nullptr, 1, choice, item, b);
}

void SystemNotices::unlockMaskSlot(int kind) {
    if (inventory_ == nullptr) return;
    // Stays -1 when the window that knows the slot is missing. The lookup below is still made with
    // it, and its result is tested for null before use.
    std::int32_t index = -1;
    if (kind == InventoryModel::kPlayerKind) {
        // The kind picks both the window that remembers the slot and the container searched, so
        // the two must agree. Any kind other than the player's reads the companion window.
        if (const InventoryWindow* window = windows_.inventoryWindow) index = window->lastMaskSlot();
    } else if (const CompanionEquipWindow* window = windows_.companionEquipWindow) {
        index = window->lastMaskSlot();
    }
    if (ItemSlot* slot = inventory_->containerSlot(kind, index))
        slot->changeSlotFlags(ItemSlot::kClearFlags, ItemSlot::kLocked);
}

void SystemNotices::postText(unsigned id, std::initializer_list<FormatArg> args,
                             platform::ColorRef colour, Form form) {
    char text[kNoticeBytes];
    // The message text is the format, so args must match its placeholders in number, order and
    // type. A longer result is limited to the buffer.
    formatText(text, sizeof text, messageText(id), args);
    postFinished(text, colour, form);
}

void SystemNotices::postFinished(const char* text, platform::ColorRef colour, Form form) {
    if (chatLog_ == nullptr) return;
    // Plain and One are treated alike here; they differ only in whether postRow formats a text
    // without arguments.
    if (form != Form::Lines) {
        chatLog_->addCentreNotice(text, colour);
        return;
    }
    // A notice of kNoticeBytes holds at most half as many non-empty lines.
    char lines[kNoticeBytes / 2][kTextLineBytes];
    // The cut is what makes the line bound hold: the shortest line takes a character and its
    // separator, two bytes, so a bounded text cannot have more lines than the array has rows. A
    // Plain or One text never reaches this copy.
    char bounded[kNoticeBytes];
    copyTextBounded(bounded, sizeof bounded, text);
    const int count = splitLines(bounded, lines, static_cast<int>(std::size(lines)));
    // Each line becomes a centre notice of its own, in reading order and in the same colour.
    for (int i = 0; i < count; ++i) chatLog_->addCentreNotice(lines[i], colour);
}

void SystemNotices::clearFronts() {
    if (manager_ != nullptr) manager_->clearFrontRequests();
}

}  // namespace tolvaren
