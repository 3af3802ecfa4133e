// Writer of "quest_scr.bin" from a description of its quests, and named malformed variants for
// the tests of the readers and the fuzzers' seeds.
//
// The file: records back to back from offset 0, a table of 100 i32 record offsets (entries past
// the count 0), then the i32 record count; little-endian, packed.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tolvaren::kit {

constexpr std::size_t kQuestRecordFixedSize = 1223;
constexpr std::size_t kQuestStepSize = 2304;
constexpr std::size_t kQuestTrailerSize = 404;
constexpr int kQuestScriptMaxRecords = 100;
constexpr std::uint16_t kQuestMoneyItem = 352;

struct QuestConditionDef {
    std::int32_t kind = 0;  // 1 minimum level, 2 prerequisite quest
    std::uint16_t value = 0;
    std::uint16_t padding = 0;
};

struct QuestKeyedEntryDef {
    std::uint16_t firstStep = 0;
    std::uint16_t key = 0;
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    std::uint16_t value3 = 0;
};

struct QuestEntryDef {
    std::int32_t kind = 0;
    std::uint16_t itemId = 0;
    std::int32_t amount = 0;
    std::uint16_t padding = 0;
};

struct QuestStepDef {
    std::uint8_t flag = 0;
    std::uint16_t npcType = 0;
    std::uint16_t npcId = 0;
    std::vector<QuestEntryDef> tasks;    // at most 10 are written; the count byte is the size
    std::vector<QuestEntryDef> rewards;  // likewise
    std::string text;                     // GBK bytes, cut to 2,051
    std::uint8_t paddingByte = 0;         // written to the step's padding bytes 1, 7, 129..131
    std::uint8_t unusedByte = 0;          // byte 252
};

struct QuestDef {
    std::uint32_t headerWord = 0;
    std::uint16_t questId = 0;
    std::string title;  // GBK bytes, cut to 40
    std::vector<QuestConditionDef> conditions;     // at most 5 written; count byte is the size
    std::uint32_t abandonFlag = 0;
    std::uint32_t hostValue = 0;
    std::uint16_t followUpQuest = 0;
    std::vector<QuestKeyedEntryDef> keyedEntries;  // at most 10 written
    std::vector<QuestStepDef> steps;               // all written; the count byte is the size
    std::string startText;     // cut to 512
    std::string progressText;  // cut to 512
};

enum class MalformedQuestScript {
    Empty,                // no bytes at all
    CountOnly,            // just a count of 1
    TruncatedTrailer,     // 300 bytes: shorter than the offset table and count
    CutInRecords,         // a valid script cut in its middle: the trailer is lost
    CountOver100,         // 101 records and a count of 101
    CountNegative,        // count -1
    CountHighHalf,        // count 0x10003: its low half is the real count
    CountBeyondFile,      // count 60 over three records: more than the file can hold
    CountAboveRecords,    // count 5 over three records of a file long enough for five
    OffsetPastEnd,        // record 1's offset lies beyond the end of the file
    OffsetNegative,       // record 1's offset is -4
    OffsetHuge,           // record 1's offset is 0x7FFFFFFF
    OffsetInsideTable,    // record 1's offset points into the offset table
    RecordIntoTable,      // the last record's offset lies 300 bytes before the table: it runs into it
    LastRecordTruncated,  // the last record loses its last 600 bytes; table and count agree
    StepCountOver32,      // record 1 holds 33 whole steps
    StepCountPastFile,    // record 1's step count byte is 255 with no steps behind it
    ConditionCountOver5,  // record 1's condition count is 6
    KeyedCountOver10,     // record 1's keyed entry count is 11
    TaskCountOver10,      // a step of record 2 has a task count of 11
    RewardCountOver10,    // a step of record 2 has a reward count of 255
    FollowUpOver99,       // follow-up quests 100 and 0xFFFF
    QuestIdMismatch,      // records name quests 7, 3 and 0: only 3 is a quest of three
    UnterminatedTexts,    // every text fills its field with no terminator, a lead byte last
    DuplicateOffsets,     // every offset is 0: each record reads as record 0
};

struct MalformedQuestScriptInfo {
    MalformedQuestScript kind;
    const char* name;  // identifier-like, used as a file name of the fuzz seeds
};

// The size of a quest's record in the file.
std::size_t questRecordSize(const QuestDef& quest);
std::vector<std::uint8_t> writeQuestScript(const std::vector<QuestDef>& quests);
std::vector<std::uint8_t> writeMalformedQuestScript(MalformedQuestScript kind);
std::span<const MalformedQuestScriptInfo> malformedQuestScriptKinds();

// The three quests every malformed variant starts from (steps: 1, 0 and 2).
std::vector<QuestDef> malformedQuestScriptBase();
// The game folder's quests: 60 quests with legible texts.
std::vector<QuestDef> sampleQuestScript();

}  // namespace tolvaren::kit
