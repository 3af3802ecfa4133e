// The quest queries of slots 52 to 63 as a host makes them: the module loaded from its library,
// the quest script loaded through slot 50, the records and result records in host memory, and
// the host requests of the scripted quests answered by the reference host.
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QuestQueryTestSupport.h"
#include "host/HostSession.h"
#include "support/SessionFixture.h"
#include "npc/QuestRules.h"

namespace tolvaren::test {
namespace {

using host::CallArgument;
using Record = std::array<std::int32_t, 4>;
// Drives the quest queries by operation name through the host session, as a game host would. The
// fixture loads the generated quest script, and each test then sets player and extended record
// fields, makes calls and compares results. Result records are prefilled with 77 before a query,
// so a field the query leaves alone stays visible and a refused query reads back as four 77s.
// Requests to the host are answered from values registered on the session's recorder, which also
// keeps the requests made, so tests can check what was asked and in what order.
constexpr Record kUntouched = {77, 77, 77, 77};

CallArgument num(std::int64_t v) { return number(v); }
CallArgument rec(const std::string& name) { return named(name); }

// Tests share one scratch record, the player's record and its extended record. A query result must
// be read before the next query overwrites the scratch record.
class QuestSlotsHostTest : public SessionFixture {
protected:
    // The base set-up has to succeed first, since the load goes through its session. Level 20 is
    // below the minimum levels of quests 2 (30) and 4 (45), so both start out unavailable. The
    // recorder is cleared last, so that a test's request list starts empty.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SessionFixture::SetUp());
        ASSERT_EQ(call("loadQuestScript", {rec("questTable")}), 1);
        ASSERT_NE(session.questTable(), nullptr);
        player().setLevel(20);
        session.recorder().clear();
    }
    // The table is freed while the session still exists, because the call goes through it. A test
    // that frees the table itself therefore loads it again before it ends.
    void TearDown() override {
        call("freeQuestScript", {rec("questTable")});
        SessionFixture::TearDown();
    }

    // A failed call is reported but does not stop the test, and its result is still returned.
    // Helpers that ignore the result thus still check that the call went through.
    std::int64_t call(const std::string& op, const std::vector<CallArgument>& args) {
        const host::CallOutcome out = session.call(op, args);
        EXPECT_TRUE(out.ok) << op << ": " << out.error;
        return out.result;
    }
    void clearExtended() { std::memset(extended().data(), 0, host::ExtendedFields::kSize); }
    // Slots 0 to 4 lie 12 bytes apart from offset 12, and slots from 5 on lie 12 apart from offset
    // 417. The step bits sit 4 bytes into the slot: slot 1 has them at 12 + 12 + 4 = 28, slot 7 at
    // 417 + 24 + 4 = 445. Quest 0 empties a slot.
    void setQuestRecord(int slot, std::uint32_t quest, std::uint32_t bits) {
        extended().setActiveQuest(slot, quest);
        extended().setU32((slot < 5 ? 12 + 12 * slot : 417 + 12 * (slot - 5)) + 4, bits);
    }
    // Writes the 16 bytes at the start of the scratch memory, the same memory a call receives
    // under the name "scratch".
    void setRecord(const Record& r) { std::memcpy(session.scratch().data(), r.data(), sizeof r); }
    Record record() {
        Record r;
        std::memcpy(r.data(), session.scratch().data(), sizeof r);
        return r;
    }
    // Slot 54 or 56 into a fresh result record.
    Record target(int quest, int step, int index) {
        // Without this refill, a query that writes nothing would appear to return the previous
        // result.
        setRecord(kUntouched);
        call("getQuestStepTarget", {num(quest), num(step), num(index), rec("scratch")});
        return record();
    }
    // The character can be replaced by "null" to test refusal. A call can have side effects: for
    // quest 45 it uses up the pending exchange item.
    Record reward(int quest, int step, int index, const char* character = "player") {
        setRecord(kUntouched);
        call("runQuestStepEvaluation",
             {rec(character), rec("playerExt"), num(quest), num(step), num(index), rec("scratch")});
        return record();
    }
    std::int64_t available(int quest, int phase) {
        return call("checkQuestAvailable", {rec("player"), rec("playerExt"), num(quest), num(phase)});
    }
    // One row per host request, with the request code first and its arguments after it, such as
    // {22, 48, 0, 0, 0}. Rows pile up until the recorder is cleared, so a test making several
    // queries sees all their requests together.
    std::vector<std::vector<std::int64_t>> requests() {
        std::vector<std::vector<std::int64_t>> out;
        for (const host::RecordedCall& c : session.recorder().callsOf("hostRequest")) {
            std::vector<std::int64_t> args;
            for (const host::RecordedArg& a : c.args) args.push_back(a.value);
            out.push_back(args);
        }
        return out;
    }

    // Built with the fixture object, before SetUp runs, so the script is already on disk when the
    // session loads it. It is destroyed after TearDown has freed the table.
    std::unique_ptr<QuestGameFolder> folder_ = std::make_unique<QuestGameFolder>(queryQuestScript());
};

TEST_F(QuestSlotsHostTest, AvailabilityCountsEveryCondition) {
    EXPECT_EQ(available(1, 0), 1) << "no conditions";
    player().setLevel(30);
    EXPECT_EQ(available(2, 0), 0) << "the level alone is not enough";
    // Quest 2 has two conditions, level 30 and quest 5 finished. With the level already at 30,
    // this meets the second.
    extended().setFinishedQuest(5, true);
    EXPECT_EQ(available(2, 0), 1);
    player().setLevel(29);
    EXPECT_EQ(available(2, 0), 0);
    // Still at level 29: quest 3 asks for quest 5 alone, so the level that just closed quest 2 has
    // no effect here.
    EXPECT_EQ(available(3, 0), 1);
    // Read as unsigned, -3 would become a large number and pass quest 4's minimum of 45.
    player().setLevel(-3);  // the level compares as a signed value
    EXPECT_EQ(available(4, 0), 0);
    player().setLevel(45);
    EXPECT_EQ(available(4, 0), 1);
    // 65540 is 0x10004, whose low 16 bits are 4, so this asks about quest 4 again, still at level
    // 45.
    EXPECT_EQ(available(65536 + 4, 0), 1) << "the quest counts with its low half";
    EXPECT_TRUE(session.recorder().callsOf("hostRequest").empty());
}

TEST_F(QuestSlotsHostTest, StepQueriesOfAPlainQuest) {
    // Step 0 of quest 1 has five tasks, three of them of kind 1: item 200, the money and item 851.
    // Money counts like an item here.
    EXPECT_EQ(call("countQuestStepsOfKindOne", {num(1), num(0)}), 3);
    EXPECT_EQ(call("countQuestStepsOfKindOne", {num(1), num(1)}), 1);
    // This counts the entries that the reward query numbers: one kind-3 task plus three rewards
    // gives 4, matching indexes 0 to 3 below. A plain step has two rewards and no kind-3 task, so
    // it gives 2.
    EXPECT_EQ(call("countQuestStepKinds", {num(1), num(0)}), 4);
    EXPECT_EQ(call("countQuestStepKinds", {num(5), num(2)}), 2);

    // Tasks (3, 1, 2, 1 money, 1 item 851): only kinds 1 and 2 are numbered.
    EXPECT_EQ(target(1, 0, 0), (Record{1, 1, 200, 3}));
    // The second field tells the task kinds apart, 1 for kind 1 and 0 for kind 2. Indexes follow
    // script order with the kind-3 task skipped, so 200, 300, money and 851 are numbered 0 to 3.
    EXPECT_EQ(target(1, 0, 1), (Record{1, 0, 300, 4}));
    // Money changes the first field to 2 and puts the amount in the third field, leaving the count
    // at 0.
    EXPECT_EQ(target(1, 0, 2), (Record{2, 1, 5000, 0}));
    EXPECT_EQ(target(1, 0, 4), kUntouched);
    EXPECT_EQ(target(1, 0, -1), kUntouched);
    EXPECT_TRUE(requests().empty());
    // Item 851 is the one task here that consults the host: request 15 may name another item to
    // show in its place, with the count kept at 1.
    session.recorder().answerRequest(15, 873);
    EXPECT_EQ(target(1, 0, 3), (Record{1, 1, 873, 1}));
    session.recorder().answerRequest(15, 0);
    EXPECT_EQ(target(1, 0, 3), (Record{1, 1, 851, 1})) << "an answer of 0 keeps item 851";
    // Two lookups of index 3 made two requests, so the answer is asked for again on each lookup.
    EXPECT_EQ(requests(), (std::vector<std::vector<std::int64_t>>{{15, 0, 0, 0, 0}, {15, 0, 0, 0, 0}}));

    // Rewards: the kind-3 task, then rewards of kind 1, then of kind 2.
    EXPECT_EQ(reward(1, 0, 0), (Record{1, 2, 100, 2}));
    // The script lists the kind-2 reward first, but it comes out last, at index 3. The two kind-1
    // rewards keep their script order, money and then item 400.
    EXPECT_EQ(reward(1, 0, 1), (Record{2, 2, 5000, 0}));
    EXPECT_EQ(reward(1, 0, 2), (Record{1, 2, 400, 1}));
    EXPECT_EQ(reward(1, 0, 3), (Record{3, 2, 30, 0}));
    EXPECT_EQ(reward(1, 0, 4), kUntouched);
    EXPECT_EQ(reward(5, 1, 0), (Record{1, 2, kRewardItemBase + 5, 1}));
    // A plain step's kind-2 share is 10 + step, so step 1 gives 11. It is reported with first
    // field 3.
    EXPECT_EQ(reward(5, 1, 1), (Record{3, 2, 11, 0}));

    // The result comes back as a signed 32-bit value, so 0x80000001 arrives as -2147483647 and not
    // as a positive 64-bit number.
    EXPECT_EQ(call("getQuestSummaryValue", {num(1)}), static_cast<std::int32_t>(0x80000001u));
    EXPECT_EQ(call("getQuestSummaryValue", {num(17)}), 170);
    // The value is that of the first condition when it is a level. Quest 2 also has a quest
    // condition, but its level comes first.
    EXPECT_EQ(call("getQuestFlaggedValue", {num(4)}), 45);
    EXPECT_EQ(call("getQuestFlaggedValue", {num(2)}), 30);
    EXPECT_EQ(call("getQuestFlaggedValue", {num(3)}), 0) << "condition 0 is not a level";
    EXPECT_EQ(call("getQuestFlaggedValue", {num(1)}), 0);
}

// An entry matches when its key is equal and its step is not above the step asked for. Quest 1
// holds (3, 7) and then (0, 7). Step 2 reaches just the second. Step 3 satisfies both and gets the
// step-3 entry. 0x10003 counts as step 3 by its low half. A match writes three fields, so the
// fourth stays 77.
TEST_F(QuestSlotsHostTest, KeyedEntriesAreFoundByStepAndKey) {
    struct Case {
        int step, key;
        std::int64_t found;
        Record out;
    };
    const Case cases[] = {
        {2, 7, 1, {4, 5, 65535, 77}},  // (3, 7) starts later: the second entry
        {3, 7, 1, {1, 2, 3, 77}},
        {0x10003, 7, 1, {1, 2, 3, 77}},
        {9, 8, 0, kUntouched},
    };
    for (const Case& c : cases) {
        setRecord(kUntouched);
        EXPECT_EQ(call("lookUpQuestStepEntry", {num(1), num(c.step), num(c.key), rec("scratch")}), c.found)
            << c.step << "/" << c.key;
        EXPECT_EQ(record(), c.out) << c.step << "/" << c.key;
    }
    // The same lookup succeeds above with a real record, so the missing result record alone makes
    // it return 0.
    EXPECT_EQ(call("lookUpQuestStepEntry", {num(1), num(3), num(7), rec("null")}), 0);
    // Quest 5 is a plain quest with no keyed entries.
    EXPECT_EQ(call("lookUpQuestStepEntry", {num(5), num(3), num(7), rec("scratch")}), 0);
}

TEST_F(QuestSlotsHostTest, ActiveQuestValuesByStepBits) {
    struct Case {
        int slot;
        std::uint32_t quest, bits;
        std::int64_t value;
    };
    // In these rows a single step bit gives a value, 1 for quests 2 and 5 and 2 for quests 19 and
    // 22, while two or three bits give 0. The slots are spread over both ranges of the record.
    const Case cases[] = {
        {0, 2, 0b001, 1}, {0, 2, 0b011, 0}, {7, 5, 0b010, 1}, {3, 16, 0b110, 0},
        {9, 19, 0b001, 2}, {9, 19, 0b101, 0}, {4, 22, 0b010, 2}, {2, 7, 0b111, 0},
    };
    for (const Case& c : cases) {
        clearExtended();
        setQuestRecord(c.slot, c.quest, c.bits);
        EXPECT_EQ(call("findQuestSlotValue", {rec("playerExt"), num(c.quest)}), c.value)
            << "quest " << c.quest << " bits " << c.bits;
    }
    // Slot 12 + 12i is looked at before 417 + 12i: slot 0 before slot 5.
    clearExtended();
    // Quest 2 sits in slots 5 and 1 with different bits, so the result shows which is found first.
    // Slot 5 would give 1 and slot 1 would give 0. The answer 1 means the two ranges are searched
    // alternately, slot 5 before slot 1, and not one range after the other.
    setQuestRecord(5, 2, 0b001);
    setQuestRecord(1, 2, 0b011);
    EXPECT_EQ(call("findQuestSlotValue", {rec("playerExt"), num(2)}), 1);
    // Slot 0 now holds the quest as well and is found before slot 5, so its two bits bring the
    // value to 0.
    setQuestRecord(0, 2, 0b011);
    EXPECT_EQ(call("findQuestSlotValue", {rec("playerExt"), num(2)}), 0);
    EXPECT_EQ(call("findQuestSlotValue", {rec("null"), num(2)}), 0);
    EXPECT_EQ(call("findQuestSlotValue", {rec("playerExt"), num(3)}), 0) << "no slot holds it";
}

TEST_F(QuestSlotsHostTest, StateQueriesFromTheDatabaseAndTheQuestWindow) {
    // With a first argument of 0 the answer comes from the script: three steps for quest 1, none
    // for quest 9.
    EXPECT_EQ(call("queryQuestState", {num(0), num(1)}), 3);
    EXPECT_EQ(call("queryQuestState", {num(0), num(9)}), 0);
    // This is the step's flag, which the script sets on step 1 of quest 1 and leaves clear on step
    // 0.
    EXPECT_EQ(call("queryQuestStepValue", {num(0), num(1), num(1)}), 1);
    EXPECT_EQ(call("queryQuestStepValue", {num(0), num(1), num(0)}), 0);

    // The quest window lists quest 30, taken, once its first frame has bound the records.
    setQuestRecord(6, 30, 0b1);
    session.frames(1);
    EXPECT_EQ(call("queryQuestState", {num(1), num(30)}), 3);
    EXPECT_EQ(call("queryQuestState", {num(1), num(1)}), 3) << "offered: no conditions";
    // Quest 2 is neither taken nor open to a level-20 player, so the window does not list it. A
    // known but unlisted quest gives -1, whereas a quest missing from the script gives 0.
    EXPECT_EQ(call("queryQuestState", {num(1), num(2)}), -1) << "in the script, not active";
    EXPECT_EQ(call("queryQuestStepValue", {num(2), num(1), num(1)}), 1);
    EXPECT_EQ(call("queryQuestStepValue", {num(2), num(2), num(1)}), -1);

    // Slot 59 rebuilds the list from the player's records.
    setQuestRecord(6, 0, 0);
    // The window keeps its own list, so emptying slot 6 has no effect on the answer until the
    // refresh below.
    EXPECT_EQ(call("queryQuestState", {num(1), num(30)}), 3);
    call("refreshQuestWindow", {num(0), num(0), num(0)});
    EXPECT_EQ(call("queryQuestState", {num(1), num(30)}), -1);
}

TEST_F(QuestSlotsHostTest, UnknownQuestsAndNullRecordsAreRefused) {
    // The script holds quests 1 to 53, so 0 and 54 lie just outside it. The low half of -1 is
    // 65535, so the last two values name the same quest.
    for (const int quest : {0, 54, 65535, -1}) {
        SCOPED_TRACE(quest);
        EXPECT_EQ(available(quest, 0), 0);
        EXPECT_EQ(call("countQuestStepsOfKindOne", {num(quest), num(0)}), 0);
        EXPECT_EQ(target(quest, 0, 0), kUntouched);
        EXPECT_EQ(call("countQuestStepKinds", {num(quest), num(0)}), 0);
        EXPECT_EQ(reward(quest, 0, 0), kUntouched);
        EXPECT_EQ(call("queryQuestState", {num(0), num(quest)}), 0);
        EXPECT_EQ(call("queryQuestState", {num(1), num(quest)}), 0);
        EXPECT_EQ(call("getQuestSummaryValue", {num(quest)}), 0);
        EXPECT_EQ(call("queryQuestStepValue", {num(0), num(quest), num(0)}), 0);
        EXPECT_EQ(call("getQuestFlaggedValue", {num(quest)}), 0);
        EXPECT_EQ(call("findQuestSlotValue", {rec("playerExt"), num(quest)}), 0);
        setRecord(kUntouched);
        // Step 3 with key 7 finds an entry in quest 1, so the unknown quest is what makes this
        // fail.
        EXPECT_EQ(call("lookUpQuestStepEntry", {num(quest), num(3), num(7), rec("scratch")}), 0);
        EXPECT_EQ(record(), kUntouched);
    }
    // Steps past the summary's 32 read as empty steps.
    for (const int step : {32, 40, 65535}) {
        EXPECT_EQ(call("countQuestStepsOfKindOne", {num(1), num(step)}), 0);
        EXPECT_EQ(call("countQuestStepKinds", {num(1), num(step)}), 0);
        EXPECT_EQ(target(1, step, 0), kUntouched);
        EXPECT_EQ(reward(1, step, 0), kUntouched);
        EXPECT_EQ(call("queryQuestStepValue", {num(0), num(1), num(step)}), 0);
    }
    // Quest 1 has no conditions and is otherwise available, so the null record alone causes the
    // refusal here and in the next call.
    EXPECT_EQ(call("checkQuestAvailable", {rec("null"), rec("playerExt"), num(1), num(0)}), 0);
    EXPECT_EQ(call("checkQuestAvailable", {rec("player"), rec("null"), num(1), num(0)}), 0);
    EXPECT_EQ(reward(7, 0, 0, "null"), kUntouched);
    // With no result record there is nothing to compare. These two calls check that the query
    // returns normally to the host.
    call("getQuestStepTarget", {num(1), num(0), num(0), rec("null")});
    call("runQuestStepEvaluation", {rec("player"), rec("playerExt"), num(1), num(0), num(0), rec("null")});

    // Once the table is freed every quest is unknown, until the next load.
    call("freeQuestScript", {rec("questTable")});
    EXPECT_EQ(session.questTable(), nullptr);
    EXPECT_EQ(available(1, 0), 0);
    EXPECT_EQ(call("countQuestStepKinds", {num(1), num(0)}), 0);
    EXPECT_EQ(reward(1, 0, 0), kUntouched);
    EXPECT_EQ(call("queryQuestState", {num(0), num(1)}), 0);
    // Nothing below makes sense without a table, hence the fatal check. The reload also gives
    // TearDown a table to free.
    ASSERT_EQ(call("loadQuestScript", {rec("questTable")}), 1);
    EXPECT_EQ(available(1, 0), 1);
}

// --- The scripted quests ---

TEST_F(QuestSlotsHostTest, ScriptedAvailabilityAsksTheHost) {
    struct Case {
        const char* what;
        int quest, phase;
        std::vector<std::array<int, 3>> answers;  // code, first argument (-1 any), value
        std::int64_t available;
        std::vector<std::vector<std::int64_t>> requests;
    };
    // For quest 48 in phase 1, request 22 gives an index and request 21 a count to hold against
    // the table. At index 5 the count needed is 50, so 49 falls short. Index 10 is outside the
    // table and closes the quest even with a count of 99. Both requests are made in each of these
    // rows, 21 first.
    const Case cases[] = {
        {"43 phase 0 opened by 4", 43, 0, {{14, -1, 4}}, 1, {{14, 0, 0, 0, 0}}},
        {"43 phase 0 other answer", 43, 0, {{14, -1, 3}}, 0, {{14, 0, 0, 0, 0}}},
        {"43 phase 1 asks nothing", 43, 1, {}, 1, {}},
        {"48 phase 1 count reached", 48, 1, {{21, -1, 50}, {22, 48, 5}}, 1, {{21, 0, 0, 0, 0}, {22, 48, 0, 0, 0}}},
        {"48 phase 1 count short", 48, 1, {{21, -1, 49}, {22, 48, 5}}, 0, {{21, 0, 0, 0, 0}, {22, 48, 0, 0, 0}}},
        {"48 phase 1 index outside the table", 48, 1, {{21, -1, 99}, {22, 48, 10}}, 0, {{21, 0, 0, 0, 0}, {22, 48, 0, 0, 0}}},
        {"48 phase 0", 48, 0, {}, 1, {}},
        {"50 phase 1 opened by 0", 50, 1, {{18, -1, 0}}, 1, {{18, 0, 0, 0, 0}}},
        {"50 phase 1 closed", 50, 1, {{18, -1, 1}}, 0, {{18, 0, 0, 0, 0}}},
        {"51 phase 0 19", 51, 0, {{20, 4, 19}}, 1, {{20, 4, 0, 0, 0}}},
        {"52 phase 0 22", 52, 0, {{20, 4, 22}}, 1, {{20, 4, 0, 0, 0}}},
        {"52 phase 0 23", 52, 0, {{20, 4, 23}}, 0, {{20, 4, 0, 0, 0}}},
        {"51 phase 1", 51, 1, {}, 1, {}},
    };
    extended().setQuestListByte(1);  // quest 43 is one of those that need it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Answers and recorded calls are separate stores. A leftover answer could open the next
        // case's quest, and a leftover call would break its request comparison.
        session.recorder().clearAnswers();
        session.recorder().clear();
        for (const auto& a : c.answers) {
            // A negative first argument registers the answer for the code alone. Otherwise the
            // answer is tied to that argument as well, so a request 22 about another quest would
            // not receive it.
            if (a[1] < 0) {
                session.recorder().answerRequest(a[0], a[2]);
            } else {
                session.recorder().answerRequest(a[0], a[1], a[2]);
            }
        }
        EXPECT_EQ(available(c.quest, c.phase), c.available);
        // The whole list is compared, so an extra request or a changed order fails, as does a
        // request in a phase that should ask nothing.
        EXPECT_EQ(requests(), c.requests);
    }
}

TEST_F(QuestSlotsHostTest, AvailabilityOfTheProgressQuests) {
    // Quests 39 to 46 need byte 510 at 1.
    for (const int q : {39, 40, 41, 42, 43, 44, 45, 46}) EXPECT_EQ(available(q, 1), 0) << q;
    extended().setQuestListByte(1);
    EXPECT_EQ(available(42, 0), 1);
    EXPECT_EQ(available(41, 0), 0) << "no guild";
    // Quest 41 was refused just before for want of a guild role. Setting one is the sole change.
    player().setGuildRole(2);
    EXPECT_EQ(available(41, 0), 1);

    // 39: the first group whose byte 160 + 10i is 0 needs byte 159 + 10i at 3 and, past the
    // first group, byte 151 + 10i at 3 as well.
    EXPECT_EQ(available(39, 0), 0) << "group 0: byte 159 is 0";
    extended().setU8(159, 3);
    EXPECT_EQ(available(39, 0), 1);
    // A nonzero byte 160 closes group 0, so group 1 is examined, where byte 170 is still 0. Byte
    // 169 is its 159 + 10, and the extra byte is 151 + 10 = 161.
    extended().setU8(160, 1);
    extended().setU8(169, 3);
    EXPECT_EQ(available(39, 0), 0) << "group 1 needs byte 161";
    extended().setU8(161, 3);
    EXPECT_EQ(available(39, 0), 1);
    // Bytes 170, 180 and 190 are the closing bytes of groups 1 to 3. With byte 160 set too, the
    // search finds no open group.
    for (const int b : {170, 180, 190}) extended().setU8(static_cast<std::size_t>(b), 1);
    extended().setU8(160, 1);
    EXPECT_EQ(available(39, 0), 0) << "no group left";

    // 40: the first group whose byte 161 + 10i is 0 needs byte 160 + 10i at 1.
    clearExtended();
    // Clearing the record also wiped the list byte, without which quest 40 would be refused for
    // the wrong reason.
    extended().setQuestListByte(1);
    EXPECT_EQ(available(40, 0), 0);
    // The value that closed group 0 for quest 39 is what opens it for quest 40, as long as byte
    // 161 is 0.
    extended().setU8(160, 1);
    EXPECT_EQ(available(40, 0), 1);
}

TEST_F(QuestSlotsHostTest, ScriptedTaskCountsAndTargets) {
    // Request 22 with the quest number returns a table index. Index 3 gives quest 47 three items
    // in step 1, numbered 0 to 2, so index 3 below finds nothing.
    session.recorder().answerRequest(22, 47, 3);
    session.recorder().answerRequest(22, 48, 9);
    EXPECT_EQ(call("countQuestStepsOfKindOne", {num(47), num(1)}), 3);
    EXPECT_EQ(call("countQuestStepsOfKindOne", {num(47), num(0)}), 1) << "general";
    // Step 0 of quest 47 is a money demand from the table. It is answered at index 5 although the
    // script's step has a single task.
    EXPECT_EQ(target(47, 0, 5), (Record{2, 1, 35000, 0}));
    EXPECT_EQ(target(47, 1, 0), (Record{1, 1, 523, 5}));
    EXPECT_EQ(target(47, 1, 2), (Record{1, 1, 266, 1}));
    EXPECT_EQ(target(47, 1, 3), kUntouched);
    EXPECT_EQ(target(48, 0, 0), (Record{2, 1, 600000, 0}));
    // Steps without a table entry fall back to the script, here quest 48's plain task item 2000 +
    // 48.
    EXPECT_EQ(target(48, 1, 0), (Record{1, 1, kTaskItemBase + 48, 1})) << "general";
    EXPECT_EQ(target(47, 2, 0), (Record{1, 1, kTaskItemBase + 47, 1})) << "general";

    // The table's edges: index 0 has no items, index 8 has four, and index 10 is outside, which
    // leaves both the money step and the item step unanswered.
    session.recorder().answerRequest(22, 47, 0);
    EXPECT_EQ(call("countQuestStepsOfKindOne", {num(47), num(1)}), 0);
    session.recorder().answerRequest(22, 47, 8);
    EXPECT_EQ(call("countQuestStepsOfKindOne", {num(47), num(1)}), 4);
    EXPECT_EQ(target(47, 1, 3), (Record{1, 1, 382, 10}));
    session.recorder().answerRequest(22, 47, 10);
    EXPECT_EQ(call("countQuestStepsOfKindOne", {num(47), num(1)}), 0);
    EXPECT_EQ(target(47, 0, 0), kUntouched);
    EXPECT_EQ(target(47, 1, 0), kUntouched);
}

TEST_F(QuestSlotsHostTest, ScriptedRewardsByItemClassAndChoice) {
    struct Case {
        int item5, classCode, byte153, choiceByte, byte481, quest, step;
        Record out;
    };
    constexpr int kGeneral = kRewardItemBase;
    // Quest 7 looks at the item in position 5: 0, 14 and 28 give the item one higher, while 5
    // gives 10000 money. The later quests pick a list by class code and an entry by choice byte,
    // and a class or choice without an entry writes nothing.
    const Case cases[] = {
        {0, 101, 0, 0, 0, 7, 0, {1, 2, 1, 1}},
        {14, 101, 0, 0, 0, 7, 2, {1, 2, 15, 1}},
        {28, 101, 0, 0, 0, 7, 1, {1, 2, 29, 1}},
        {5, 101, 0, 0, 0, 7, 0, {2, 2, 10000, 0}},
        {0, 103, 0, 0, 0, 29, 2, {1, 2, 285, 1}},
        {0, 103, 2, 4, 0, 29, 2, {1, 2, 305, 1}},   // byte 196 holds choice 4
        {0, 108, 0, 0, 0, 31, 2, {1, 2, 347, 1}},
        {0, 103, 0, 0, 0, 29, 1, {1, 2, kGeneral + 29, 1}},
        {0, 109, 0, 0, 0, 30, 2, kUntouched},        // no class entry
        {0, 102, 0, 0, 0, 36, 1, {1, 2, 298, 1}},
        {0, 102, 7, 3, 1, 37, 1, {1, 2, 289, 1}},   // byte 481 = 1 selects byte 195
        {0, 102, 0, 9, 1, 37, 1, kUntouched},        // choice 9 has no entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "quest " << c.quest << " item " << c.item5 << " class " << c.classCode);
        player().setItemAt(5, static_cast<std::uint16_t>(c.item5), 0, 1);
        player().setClassCode(static_cast<std::uint16_t>(c.classCode));
        // A choice byte left by the previous case could otherwise be selected by this one.
        clearExtended();
        extended().setU8(153, static_cast<std::uint8_t>(c.byte153));
        extended().setNpcChoiceByte(static_cast<std::uint8_t>(c.byte481));
        // Quests up to 31 find their choice byte through byte 153, later ones through byte 481. In
        // the quest 37 rows byte 481 is 1, so byte 195 is read. The first of them also sets byte
        // 153 to 7, which must have no influence.
        const int selector = c.quest <= 31 ? c.byte153 : c.byte481;
        extended().setU8(static_cast<std::size_t>(194 + selector), static_cast<std::uint8_t>(c.choiceByte));
        EXPECT_EQ(reward(c.quest, c.step, 0), c.out);
    }
    EXPECT_TRUE(requests().empty());
}

TEST_F(QuestSlotsHostTest, QuestThirtyEightFollowsTheChoiceStage) {
    // Every group at its thresholds 4, 1, 4, 1, 4 (bytes 157 to 161) and byte 162 at 0: stage 1.
    for (int g = 0; g < 4; ++g) {
        const std::uint8_t t[5] = {4, 1, 4, 1, 4};
        for (int i = 0; i < 5; ++i) extended().setU8(static_cast<std::size_t>(157 + 10 * g + i), t[i]);
    }
    extended().setU8(194, 5);  // byte 193 + 1
    EXPECT_EQ(reward(38, 2, 0), (Record{1, 2, 320, 1}));
    extended().setU8(162, 1);
    extended().setU8(162 + 10, 0);
    // 152 + 10 is byte 162 again, so this 3 replaces the 1 written above. Stage 2 needs byte 162
    // at 3 and byte 172 at 0.
    extended().setU8(152 + 10, 3);
    extended().setU8(195, 8);  // stage 2: byte 193 + 2
    EXPECT_EQ(reward(38, 2, 0), (Record{1, 2, 350, 1}));
    extended().setU8(157, 3);  // below its threshold: no current stage
    // The second field is written before the stage is looked up, so it reads 0 here while the
    // other three keep their 77.
    EXPECT_EQ(reward(38, 2, 0), (Record{77, 0, 77, 77}));
    EXPECT_EQ(reward(38, 1, 0), (Record{1, 2, kRewardItemBase + 38, 1})) << "general";
}

TEST_F(QuestSlotsHostTest, ScriptedRewardsByLevelAndHostAnswers) {
    extended().setQuestListByte(1);
    player().setLevel(70);
    player().setGuildRole(1);
    // The value at offset 750 becomes the first argument of request 13, and the host's answer, 12,
    // becomes the item count.
    player().setU16(750, 4321);
    session.recorder().answerRequest(13, 4321, 12);
    EXPECT_EQ(reward(41, 1, 0), (Record{1, 2, 3439, 12}));
    EXPECT_EQ(requests(), (std::vector<std::vector<std::int64_t>>{{13, 4321, 0, 0, 0}}));
    EXPECT_EQ(reward(41, 0, 0), kUntouched);
    EXPECT_EQ(reward(42, 0, 3), (Record{4, 2, 394, 0}));
    EXPECT_EQ(reward(42, 1, 0), kUntouched);
    // Quest 44's third field depends on the level: 4 at 69, 2 at 70 and 1 at 80. At 49 there is no
    // reward.
    EXPECT_EQ(reward(44, 0, 0), (Record{5, 2, 2, 0}));
    player().setLevel(69);
    EXPECT_EQ(reward(44, 0, 0), (Record{5, 2, 4, 0}));
    player().setLevel(80);
    EXPECT_EQ(reward(44, 0, 0), (Record{5, 2, 1, 0}));
    player().setLevel(49);
    EXPECT_EQ(reward(44, 0, 0), kUntouched);
    EXPECT_EQ(reward(46, 0, 0), kUntouched);
    player().setLevel(60);
    // The scripted part sets the second field to 0, then the script's reward overwrites the
    // record. Past the last reward, as in the next check, that 0 is all that remains.
    EXPECT_EQ(reward(46, 0, 0), (Record{1, 2, kRewardItemBase + 46, 1})) << "general after origin 0";
    EXPECT_EQ(reward(46, 0, 5), (Record{77, 0, 77, 77})) << "past the rewards: origin 0 only";
    EXPECT_EQ(reward(39, 1, 1), (Record{3, 2, 11, 0}));
    EXPECT_EQ(reward(40, 1, 1), kUntouched) << "quest 40 needs level 70";
    // Quests 42 and 39 both gave rewards above with this byte at 1, so clearing it is what refuses
    // them.
    extended().setQuestListByte(0);
    EXPECT_EQ(reward(42, 0, 0), kUntouched);
    EXPECT_EQ(reward(39, 1, 1), kUntouched);
}

TEST_F(QuestSlotsHostTest, QuestFortyThreeDrawsItsItem) {
    extended().setQuestListByte(1);
    player().setLevel(50);
    session.recorder().answerRequest(14, 3);
    EXPECT_EQ(reward(43, 1, 0), kUntouched);
    session.recorder().answerRequest(14, 4);
    // The test draws first to learn the number, then seeds again so that the query repeats the
    // same draw. This works as long as the query's first draw comes from the same generator and no
    // other draw comes between.
    std::srand(12345);
    const int r = std::rand() % 100;
    std::srand(12345);
    EXPECT_EQ(reward(43, 1, 0), (Record{1, 2, QuestRules::quest43Item(r), 1}));
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(QuestSlotsHostTest, QuestFortyFiveTakesTheExchangeItemOfSlot54) {
    extended().setQuestListByte(1);
    player().setLevel(60);
    EXPECT_EQ(reward(45, 1, 0), kUntouched) << "nothing pending";
    session.recorder().answerRequest(15, 852);
    // Called for its side effect: when the host names an exchange item for the item 851 task, it
    // stays pending for quest 45. The target and reward queries share this state.
    target(1, 0, 3);
    EXPECT_EQ(reward(45, 1, 0), kUntouched) << "852 is no exchange item";
    session.recorder().answerRequest(15, 862);
    target(1, 0, 3);
    player().setLevel(59);
    EXPECT_EQ(reward(45, 1, 0), kUntouched) << "below level 60 the item stays pending";
    player().setLevel(60);
    // A successful reward turns pending item 862 into item 1724 and clears it, which is why the
    // same query then finds nothing.
    EXPECT_EQ(reward(45, 1, 0), (Record{1, 2, 1724, 1}));
    EXPECT_EQ(reward(45, 1, 0), kUntouched) << "taken once";
}

TEST_F(QuestSlotsHostTest, ExperienceTablesOfQuestsFortySevenToFiftyTwo) {
    // Request 22 supplies each quest's row in its table. Amounts from these tables carry first
    // field 6, unlike the script's own shares, which carry 3.
    session.recorder().answerRequest(22, 47, 4);
    session.recorder().answerRequest(22, 48, 7);
    session.recorder().answerRequest(22, 51, 5);
    session.recorder().answerRequest(22, 52, 9);
    EXPECT_EQ(reward(47, 1, 0), (Record{6, 2, 35000, 0}));
    EXPECT_EQ(reward(48, 1, 2), (Record{6, 2, 350000, 0}));
    EXPECT_EQ(reward(47, 0, 0), (Record{1, 2, kRewardItemBase + 47, 1})) << "general";
    EXPECT_EQ(reward(51, 1, 0), (Record{6, 2, 30000, 0}));
    EXPECT_EQ(reward(51, 1, 3), (Record{1, 2, 3529, 20}));
    EXPECT_EQ(reward(52, 1, 0), (Record{6, 2, 1000000, 0}));
    EXPECT_EQ(reward(52, 1, 1), (Record{1, 2, 3530, 20}));
    // A negative row is refused and the result record stays as it was.
    session.recorder().answerRequest(22, 52, -1);
    EXPECT_EQ(reward(52, 1, 0), kUntouched);

    session.recorder().clear();
    EXPECT_EQ(reward(50, 1, 0), (Record{1, 2, kRewardItemBase + 50, 1}));
    EXPECT_EQ(reward(50, 1, 1), (Record{3, 2, 11, 0}));
    // The reward query passes 1 as the argument of request 18, where the availability check of
    // quest 50 passes 0. The second reward, at index 1, asked nothing.
    EXPECT_EQ(requests(), (std::vector<std::vector<std::int64_t>>{{18, 1, 0, 0, 0}})) << "index 0 only";
}

}  // namespace
}  // namespace tolvaren::test
