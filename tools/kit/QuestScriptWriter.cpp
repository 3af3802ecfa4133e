/*
 * Turns quest descriptions into the bytes of a quest script, and makes broken scripts for tests.
 * writeQuestScript() computes the record offsets, allocates the whole zero-filled file at once,
 * then lets writeRecord() and writeStep() place each field at a fixed position, so whatever is not
 * written stays 0. writeMalformedQuestScript() builds a few bytes directly, alters the
 * descriptions before writing, or writes the base quests and patches bytes found through
 * recordOffsets(), tableEntry() and countField(). The patches use the same field positions as the
 * writers, so a layout change has to reach both.
 */
#include "tools/kit/QuestScriptWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tolvaren::kit {

namespace {

constexpr std::size_t kTitleSize = 40;
constexpr std::size_t kTextSize = 512;
constexpr std::size_t kStepTextSize = 2051;
constexpr std::size_t kRecordHeadSize = 199;

// The put functions overwrite bytes of a buffer that already has its full size; they do not grow
// it. put8 keeps the low eight bits, so a list of 256 entries would leave a count of 0.
void put8(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
}
void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Writes no terminator: a shorter text ends at the zeros already in the buffer, and one of size
// bytes or more fills its field to the last byte.
void putText(std::vector<std::uint8_t>& out, std::size_t at, const std::string& text, std::size_t size) {
    std::memcpy(out.data() + at, text.data(), std::min(text.size(), size));
}
// Takes 12 bytes. The padding lies between itemId and amount in the file but is the last member of
// QuestEntryDef, so a braced list {1, 120, 2, 0} means amount 2 and padding 0.
void putEntry(std::vector<std::uint8_t>& out, std::size_t at, const QuestEntryDef& e) {
    put32(out, at, static_cast<std::uint32_t>(e.kind));
    put16(out, at + 4, e.itemId);
    put16(out, at + 6, e.padding);
    put32(out, at + 8, static_cast<std::uint32_t>(e.amount));
}

// Fills kQuestStepSize bytes: 253 of fields and 2051 of text make 2304. Entries sit in ten fixed
// slots, so tasks take bytes 8 to 127 and rewards 132 to 251 however many are given, and unused
// slots stay 0.
void writeStep(std::vector<std::uint8_t>& out, std::size_t at, const QuestStepDef& s) {
    put8(out, at, s.flag);
    put8(out, at + 1, s.paddingByte);
    put16(out, at + 2, s.npcType);
    put16(out, at + 4, s.npcId);
    put8(out, at + 6, static_cast<std::uint32_t>(s.tasks.size()));
    put8(out, at + 7, s.paddingByte);
    for (std::size_t i = 0; i < s.tasks.size() && i < 10; ++i) putEntry(out, at + 8 + 12 * i, s.tasks[i]);
    put8(out, at + 128, static_cast<std::uint32_t>(s.rewards.size()));
    for (std::size_t b = 129; b < 132; ++b) put8(out, at + b, s.paddingByte);
    for (std::size_t i = 0; i < s.rewards.size() && i < 10; ++i)
        putEntry(out, at + 132 + 12 * i, s.rewards[i]);
    put8(out, at + 252, s.unusedByte);
    putText(out, at + 253, s.text, kStepTextSize);
}

void writeRecord(std::vector<std::uint8_t>& out, std::size_t at, const QuestDef& q) {
    put32(out, at, q.headerWord);
    put16(out, at + 4, q.questId);
    putText(out, at + 6, q.title, kTitleSize);
    put8(out, at + 46, static_cast<std::uint32_t>(q.conditions.size()));
    // Five slots of 8 bytes, 47 to 86, so abandonFlag at 87 does not move with the number of
    // conditions.
    for (std::size_t i = 0; i < q.conditions.size() && i < 5; ++i) {
        put32(out, at + 47 + 8 * i, static_cast<std::uint32_t>(q.conditions[i].kind));
        put16(out, at + 51 + 8 * i, q.conditions[i].value);
        put16(out, at + 53 + 8 * i, q.conditions[i].padding);
    }
    put32(out, at + 87, q.abandonFlag);
    put32(out, at + 91, q.hostValue);
    put16(out, at + 95, q.followUpQuest);
    put8(out, at + 97, static_cast<std::uint32_t>(q.keyedEntries.size()));
    for (std::size_t i = 0; i < q.keyedEntries.size() && i < 10; ++i) {
        const QuestKeyedEntryDef& k = q.keyedEntries[i];
        const std::size_t e = at + 98 + 10 * i;
        put16(out, e, k.firstStep);
        put16(out, e + 2, k.key);
        put16(out, e + 4, k.value1);
        put16(out, e + 6, k.value2);
        put16(out, e + 8, k.value3);
    }
    put8(out, at + 198, static_cast<std::uint32_t>(q.steps.size()));
    // From here positions depend on the number of steps: the two texts follow the last step, and
    // with no steps they start at byte 199 of the record.
    std::size_t p = at + kRecordHeadSize;
    for (const QuestStepDef& s : q.steps) {
        writeStep(out, p, s);
        p += kQuestStepSize;
    }
    putText(out, p, q.startText, kTextSize);
    putText(out, p + kTextSize, q.progressText, kTextSize);
}

// Runs the sizes up from 0, since records lie back to back. The three base quests, with 1, 0 and 2
// steps, take 3527, 1223 and 5831 bytes and so start at 0, 3527 and 4750.
std::vector<std::size_t> recordOffsets(const std::vector<QuestDef>& quests) {
    std::vector<std::size_t> offsets;
    std::size_t at = 0;
    for (const QuestDef& q : quests) {
        offsets.push_back(at);
        at += questRecordSize(q);
    }
    return offsets;
}

// File offset of offset-table entry i and of the count.
std::size_t tableEntry(const std::vector<std::uint8_t>& file, int i) {
    // Counted from the end, so it needs no record sizes, but the file must hold a whole trailer:
    // under 404 bytes the subtraction wraps around.
    return file.size() - kQuestTrailerSize + 4 * static_cast<std::size_t>(i);
}
std::size_t countField(const std::vector<std::uint8_t>& file) { return file.size() - 4; }

// A text of exactly size bytes with no terminator: a prefix, double-byte characters, and a lone
// lead byte last.
std::string fullText(const std::string& prefix, std::size_t size) {
    // Pairs are added only while a byte is left over for the lead byte. "T" with size 40 grows to
    // 39 bytes in pairs and gets 0xB0 as its 40th; the 'x' steps in when one byte is left that no
    // pair fits.
    std::string s = prefix;
    while (s.size() + 2 <= size - 1) s += "\xB0\xA1";
    while (s.size() < size - 1) s += 'x';
    s += '\xB0';
    return s;
}

QuestStepDef step(std::uint16_t npcType, std::uint16_t npcId, const std::string& text) {
    QuestStepDef s;
    s.npcType = npcType;
    s.npcId = npcId;
    s.text = text;
    return s;
}

}  // namespace

std::size_t questRecordSize(const QuestDef& quest) {
    return kQuestRecordFixedSize + kQuestStepSize * quest.steps.size();
}

std::vector<std::uint8_t> writeQuestScript(const std::vector<QuestDef>& quests) {
    const std::vector<std::size_t> offsets = recordOffsets(quests);
    std::size_t recordsSize = 0;
    for (const QuestDef& q : quests) recordsSize += questRecordSize(q);
    std::vector<std::uint8_t> out(recordsSize + kQuestTrailerSize, 0);
    for (std::size_t i = 0; i < quests.size(); ++i) writeRecord(out, offsets[i], quests[i]);
    // The table has 100 places, so a 101st record is written without an offset while the count
    // below still says 101. Without the limit its entry would land on the count field.
    for (std::size_t i = 0; i < offsets.size() && i < kQuestScriptMaxRecords; ++i)
        put32(out, tableEntry(out, static_cast<int>(i)), static_cast<std::uint32_t>(offsets[i]));
    put32(out, countField(out), static_cast<std::uint32_t>(quests.size()));
    return out;
}

// Record 2, counted from 0, needs its two steps, because RewardCountOver10 patches the first and
// TaskCountOver10 the second. CountBeyondFile and CountAboveRecords depend on the size of the
// written file, 10985 bytes.
std::vector<QuestDef> malformedQuestScriptBase() {
    std::vector<QuestDef> quests(3);
    QuestDef& q1 = quests[0];
    q1.headerWord = 0x11223344;
    q1.questId = 1;
    q1.title = "First errand";
    q1.conditions = {{1, 5, 0}};
    q1.abandonFlag = 1;
    q1.hostValue = 77;
    q1.keyedEntries = {{0, 9, 1, 2, 3}};
    q1.steps = {step(101, 0, "Bring two herbs.")};
    q1.steps[0].tasks = {{1, 120, 2, 0}};
    q1.steps[0].rewards = {{1, kQuestMoneyItem, 500, 0}, {2, 0, 10, 0}};
    q1.startText = "Start one.";
    q1.progressText = "Progress one.";

    QuestDef& q2 = quests[1];
    q2.questId = 2;
    q2.title = "No steps";
    q2.conditions = {{2, 1, 0}};
    q2.followUpQuest = 3;
    q2.startText = "Start two.";

    QuestDef& q3 = quests[2];
    q3.headerWord = 3;
    q3.questId = 3;
    q3.title = "Two steps";
    q3.steps = {step(102, 9001, "Meet the smith."), step(103, 0, "Hand in the ore.")};
    q3.steps[0].tasks = {{2, 300, 1, 0}, {3, 301, 1, 0}};
    q3.steps[1].tasks = {{1, 302, 5, 0}};
    q3.steps[1].rewards = {{1, 303, 1, 0}};
    q3.progressText = "Progress three.";
    return quests;
}

std::vector<std::uint8_t> writeMalformedQuestScript(MalformedQuestScript kind) {
    using K = MalformedQuestScript;
    std::vector<QuestDef> quests = malformedQuestScriptBase();
    switch (kind) {
        case K::Empty:
            return {};
        case K::CountOnly: {
            std::vector<std::uint8_t> out(4, 0);
            put32(out, 0, 1);
            return out;
        }
        case K::TruncatedTrailer: {
            std::vector<std::uint8_t> out(300, 0);
            put32(out, countField(out), 1);
            return out;
        }
        case K::CountOver100: {
            std::vector<QuestDef> many(101);
            for (std::size_t i = 0; i < many.size(); ++i) many[i].questId = static_cast<std::uint16_t>(i + 1);
            return writeQuestScript(many);
        }
        case K::StepCountOver32:
            quests[1].steps.assign(33, step(104, 0, "One step too many."));
            return writeQuestScript(quests);
        case K::FollowUpOver99:
            quests[0].followUpQuest = 100;
            quests[2].followUpQuest = 0xFFFF;
            return writeQuestScript(quests);
        case K::QuestIdMismatch:
            quests[0].questId = 7;
            quests[1].questId = 3;
            quests[2].questId = 0;
            return writeQuestScript(quests);
        case K::UnterminatedTexts: {
            QuestDef& q = quests[2];
            q.title = fullText("T", kTitleSize);
            q.startText = fullText("S", kTextSize);
            q.progressText = fullText("P", kTextSize);
            for (QuestStepDef& s : q.steps) s.text = fullText("ST", kStepTextSize);
            return writeQuestScript(quests);
        }
        default:
            break;
    }

    // The others patch a well-formed file.
    std::vector<std::uint8_t> out = writeQuestScript(quests);
    const std::vector<std::size_t> offsets = recordOffsets(quests);
    const std::size_t recordsEnd = out.size() - kQuestTrailerSize;
    switch (kind) {
        case K::CutInRecords:
            // Leaves 5492 of 10985 bytes. The last four, where a count would be looked for, are
            // then zeros from the text field of record 2's first step.
            out.resize(out.size() / 2);
            break;
        case K::CountNegative:
            put32(out, countField(out), 0xFFFFFFFFu);
            break;
        case K::CountHighHalf:
            put32(out, countField(out), 0x10003u);
            break;
        case K::CountBeyondFile:
            put32(out, countField(out), 60);
            break;
        case K::CountAboveRecords:
            // Five records without steps would take 6115 bytes, which fit, so size alone does not
            // show this count as wrong; table entries 3 and 4 are 0 and lead to record 0.
            put32(out, countField(out), 5);
            break;
        case K::OffsetPastEnd:
            put32(out, tableEntry(out, 1), static_cast<std::uint32_t>(out.size() + 1000));
            break;
        case K::OffsetNegative:
            put32(out, tableEntry(out, 1), static_cast<std::uint32_t>(-4));
            break;
        case K::OffsetHuge:
            put32(out, tableEntry(out, 1), 0x7FFFFFFFu);
            break;
        case K::OffsetInsideTable:
            put32(out, tableEntry(out, 1), static_cast<std::uint32_t>(recordsEnd + 8));
            break;
        case K::RecordIntoTable:
            // Of the 1223 fixed bytes of a record, 300 lie before the table and 923 after its
            // start, more than the 404 bytes left in the file.
            put32(out, tableEntry(out, 2), static_cast<std::uint32_t>(recordsEnd - 300));
            break;
        case K::LastRecordTruncated: {
            // Takes the 600 bytes out just before the trailer, which is then put back whole:
            // progressText and the last 88 bytes of startText are gone, and the count is still the
            // last field of the file.
            std::vector<std::uint8_t> cut(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(recordsEnd - 600));
            cut.insert(cut.end(), out.begin() + static_cast<std::ptrdiff_t>(recordsEnd), out.end());
            out = std::move(cut);
            break;
        }
        case K::StepCountPastFile:
            put8(out, offsets[1] + 198, 255);
            break;
        case K::ConditionCountOver5:
            // A sixth condition would be read at 47 + 5 * 8 = 87, where abandonFlag lies.
            put8(out, offsets[1] + 46, 6);
            break;
        case K::KeyedCountOver10:
            // An eleventh entry would be read at 98 + 10 * 10 = 198, on the step count.
            put8(out, offsets[1] + 97, 11);
            break;
        case K::TaskCountOver10:
            put8(out, offsets[2] + kRecordHeadSize + kQuestStepSize + 6, 11);
            break;
        case K::RewardCountOver10:
            put8(out, offsets[2] + kRecordHeadSize + 128, 255);
            break;
        case K::DuplicateOffsets:
            for (int i = 0; i < 3; ++i) put32(out, tableEntry(out, i), 0);
            break;
        default:
            break;
    }
    return out;
}

namespace {

// One row for each kind, in the order of the enum. A new kind needs a row here to be listed and a
// case above, without which the default returns a well-formed file.
constexpr MalformedQuestScriptInfo kKinds[] = {
    {MalformedQuestScript::Empty, "empty"},
    {MalformedQuestScript::CountOnly, "count_only"},
    {MalformedQuestScript::TruncatedTrailer, "truncated_trailer"},
    {MalformedQuestScript::CutInRecords, "cut_in_records"},
    {MalformedQuestScript::CountOver100, "count_over_100"},
    {MalformedQuestScript::CountNegative, "count_negative"},
    {MalformedQuestScript::CountHighHalf, "count_high_half"},
    {MalformedQuestScript::CountBeyondFile, "count_beyond_file"},
    {MalformedQuestScript::CountAboveRecords, "count_above_records"},
    {MalformedQuestScript::OffsetPastEnd, "offset_past_end"},
    {MalformedQuestScript::OffsetNegative, "offset_negative"},
    {MalformedQuestScript::OffsetHuge, "offset_huge"},
    {MalformedQuestScript::OffsetInsideTable, "offset_inside_table"},
    {MalformedQuestScript::RecordIntoTable, "record_into_table"},
    {MalformedQuestScript::LastRecordTruncated, "last_record_truncated"},
    {MalformedQuestScript::StepCountOver32, "step_count_over_32"},
    {MalformedQuestScript::StepCountPastFile, "step_count_past_file"},
    {MalformedQuestScript::ConditionCountOver5, "condition_count_over_5"},
    {MalformedQuestScript::KeyedCountOver10, "keyed_count_over_10"},
    {MalformedQuestScript::TaskCountOver10, "task_count_over_10"},
    {MalformedQuestScript::RewardCountOver10, "reward_count_over_10"},
    {MalformedQuestScript::FollowUpOver99, "follow_up_over_99"},
    {MalformedQuestScript::QuestIdMismatch, "quest_id_mismatch"},
    {MalformedQuestScript::UnterminatedTexts, "unterminated_texts"},
    {MalformedQuestScript::DuplicateOffsets, "duplicate_offsets"},
};

// Takes patterns with one or two %d; with one, b is ignored. Longer results are cut to 159
// characters.
std::string format(const char* pattern, int a, int b = 0) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}

}  // namespace

std::span<const MalformedQuestScriptInfo> malformedQuestScriptKinds() { return kKinds; }

// All values follow from n, so each call gives the same quests. With 1, 2 or 3 steps each there
// are 120 steps, and the written file takes 60 * 1223 + 120 * 2304 + 404 = 350264 bytes.
std::vector<QuestDef> sampleQuestScript() {
    constexpr int kQuests = 60;
    std::vector<QuestDef> quests;
    for (int n = 1; n <= kQuests; ++n) {
        QuestDef q;
        q.headerWord = 0x51000000u | static_cast<std::uint32_t>(n);
        q.questId = static_cast<std::uint16_t>(n);
        q.title = format("Quest %d", n);
        q.conditions.push_back({1, static_cast<std::uint16_t>(2 * n - 1), 0});
        if (n > 1 && n % 3 == 0) q.conditions.push_back({2, static_cast<std::uint16_t>(n - 1), 0});
        q.abandonFlag = static_cast<std::uint32_t>(n % 2);
        q.hostValue = static_cast<std::uint32_t>(1000 + n);
        // The last quest is left out, as it would name quest 61, which does not exist.
        if (n % 5 == 0 && n < kQuests) q.followUpQuest = static_cast<std::uint16_t>(n + 1);
        if (n % 4 == 0) {
            q.keyedEntries.push_back({0, 1, static_cast<std::uint16_t>(n), 1, 0});
            q.keyedEntries.push_back({1, 2, static_cast<std::uint16_t>(n), 2, 5});
        }
        const int steps = 1 + n % 3;
        for (int s = 0; s < steps; ++s) {
            const bool last = s == steps - 1;
            QuestStepDef st;
            st.npcType = static_cast<std::uint16_t>(100 + (n + s) % 20);
            st.npcId = n % 2 != 0 ? 0 : static_cast<std::uint16_t>(9000 + n);
            st.flag = (s == 1 && n % 7 == 0) ? 1 : 0;
            st.text = format("Quest %d, step %d: ", n, s + 1) +
                      (last ? "report back to the quest giver." : "gather what is asked for.");
            // The last step only reports back, unless it is the sole one, which carries the
            // gathering tasks too. Quest 7 has two steps: the first asks for item 107 and 700 of
            // kQuestMoneyItem, the second pays 1750 of it.
            if (!last || steps == 1) {
                st.tasks.push_back({1, static_cast<std::uint16_t>(100 + n), s + 1, 0});
                if (n % 7 == 0) st.tasks.push_back({1, kQuestMoneyItem, 100 * n, 0});
                if (n % 6 == 0) st.tasks.push_back({2, static_cast<std::uint16_t>(200 + n), 3, 0});
            }
            if (last) {
                st.tasks.push_back({3, static_cast<std::uint16_t>(400 + n), 1, 0});
                st.rewards.push_back({1, kQuestMoneyItem, 250 * n, 0});
                st.rewards.push_back({1, static_cast<std::uint16_t>(500 + n), 1, 0});
                st.rewards.push_back({2, 0, 5 + n % 20, 0});
            }
            q.steps.push_back(std::move(st));
        }
        q.startText = format("Quest %d can be taken from level %d.", n, 2 * n - 1);
        q.progressText = format("Quest %d is under way: %d steps in all.", n, steps);
        quests.push_back(std::move(q));
    }
    return quests;
}

}  // namespace tolvaren::kit
