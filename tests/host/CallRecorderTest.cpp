// The recorder keeps what the module passed at the moment of the call, and answers from its
// script.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"

namespace tolvaren::host {
namespace {

// Calls the static thunks directly and checks what the recorder stored, formatted, wrote to a file
// or answered. The thunks take no recorder argument, so a call lands in whichever recorder is
// active at that moment; the fixture therefore activates its own before each test body runs.
// Pointers become readable names through the fixture's HostRecords, reached by the namer set in
// SetUp. The last test stands outside the fixture because it needs no recorder to be active.
class CallRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder.setAddressNamer([this](const void* p) { return records.describe(p); });
        recorder.activate();
    }
    // Declared before the recorder, so it is destroyed after it and the namer's captured pointer
    // stays valid for the recorder's whole life.
    HostRecords records;
    CallRecorder recorder;
};

TEST_F(CallRecorderTest, TextsAreCopiedAtCallTime) {
    char buffer[16];
    std::strcpy(buffer, "hello");
    CallRecorder::Thunks::hostSendChat(buffer);
    // Reusing the buffer tells a copy from a kept pointer: a recorder holding only the address
    // would now read "changed".
    std::strcpy(buffer, "changed");
    ASSERT_EQ(recorder.calls().size(), 1u);
    const RecordedCall& c = recorder.calls()[0];
    EXPECT_EQ(c.name, "hostSendChat");
    EXPECT_EQ(c.slot, 97);
    ASSERT_EQ(c.args.size(), 1u);
    EXPECT_EQ(c.args[0].kind, RecordedArg::kText);
    EXPECT_EQ(c.args[0].text, "hello");
}

TEST_F(CallRecorderTest, IntegersPointersAndTextsAreFormattedOneCallALine) {
    CallRecorder::Thunks::hostPlaySound(2, 9);
    CallRecorder::Thunks::hostDrawGuildEmblem(10, -20, records.guild().data() + 2515);
    // The quotes and the newline inside the text must come out escaped, or this one call would
    // spread over two log lines.
    CallRecorder::Thunks::hostCreateGroup("a \"b\"\n", 1, 99, 8, 0);
    CallRecorder::Thunks::hostStorageItemRequest(nullptr);
    CallRecorder::Thunks::hostConfirmExit();
    EXPECT_EQ(recorder.formatLog(),
              "hostPlaySound 2 9\n"
              "hostDrawGuildEmblem 10 -20 guild+2515\n"
              "hostCreateGroup \"a \\\"b\\\"\\n\" 1 99 8 0\n"
              "hostStorageItemRequest null\n"
              "hostConfirmExit\n");
    EXPECT_EQ(recorder.countOf("hostPlaySound"), 1u);
    EXPECT_EQ(recorder.callsOf("hostDrawGuildEmblem")[0].args[2].pointer, records.guild().data() + 2515);
}

TEST_F(CallRecorderTest, SecondPasswordTextsAreNeverKept) {
    CallRecorder::Thunks::hostSecondPasswordItem3(1, "s3cret", 15);
    CallRecorder::Thunks::hostSecondPasswordMode5("s3cret");
    std::string log = recorder.formatLog();
    EXPECT_EQ(log.find("s3cret"), std::string::npos);
    EXPECT_EQ(log, "hostSecondPasswordItem3 1 <hidden> 15\nhostSecondPasswordMode5 <hidden>\n");
    // A clean log could come from hiding at format time alone, so the stored arguments are
    // searched as well.
    for (const RecordedCall& c : recorder.calls()) {
        for (const RecordedArg& a : c.args) EXPECT_EQ(a.text.find("s3cret"), std::string::npos);
    }
}

TEST_F(CallRecorderTest, ScriptedAnswers) {
    EXPECT_EQ(CallRecorder::Thunks::hostRequest(6, 0, 0, 0, 0), 0) << "unanswered codes give 0";
    recorder.answerRequest(6, 4);
    recorder.answerRequest(4989, 7);
    // With three arguments the middle one is matched against the request's second: 4989 with 1
    // gives 12, while 4989 with 2 falls back to 7.
    recorder.answerRequest(4989, 1, 12);  // goods count
    recorder.answer("hostCompanionASwitchState", 1);
    EXPECT_EQ(CallRecorder::Thunks::hostRequest(6, 0, 0, 0, 0), 4);
    EXPECT_EQ(CallRecorder::Thunks::hostRequest(4989, 1, 0, 0, 0), 12);
    EXPECT_EQ(CallRecorder::Thunks::hostRequest(4989, 2, 0, 0, 0), 7) << "the code's answer without a sub-code match";
    EXPECT_EQ(CallRecorder::Thunks::hostCompanionASwitchState(), 1);
    EXPECT_EQ(CallRecorder::Thunks::hostCompanionBSwitchState(), 0);
    // The answer given is kept with the call, here the unscripted 0 of the call just made.
    EXPECT_EQ(recorder.calls().back().result, 0);
    recorder.clearAnswers();
    EXPECT_EQ(CallRecorder::Thunks::hostRequest(6, 0, 0, 0, 0), 0);
}

TEST_F(CallRecorderTest, OnlyTheActiveRecorderRecords) {
    {
        CallRecorder inner;
        inner.activate();
        CallRecorder::Thunks::hostRevive();
        EXPECT_EQ(inner.calls().size(), 1u);
        EXPECT_TRUE(recorder.calls().empty());
    }
    // The outer one is active again once the inner one is gone.
    CallRecorder::Thunks::hostRevive();
    EXPECT_EQ(recorder.calls().size(), 1u);
}

TEST_F(CallRecorderTest, LogFile) {
    CallRecorder::Thunks::hostUseQuickSlot(3);
    std::string path = ::testing::TempDir() + "/recorder-log.txt";
    std::string error;
    ASSERT_TRUE(recorder.writeLog(path, &error)) << error;
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    EXPECT_EQ(s.str(), "hostUseQuickSlot 3\n");
    EXPECT_FALSE(recorder.writeLog("/nonexistent-folder/x.txt", &error));
    EXPECT_FALSE(error.empty());
}

TEST(CallRecorderInactiveTest, NoRecorderMeansZero) {
    // Holds after the fixture tests too, since a destroyed recorder must not stay active.
    ASSERT_EQ(CallRecorder::active(), nullptr);
    EXPECT_EQ(CallRecorder::Thunks::hostRequest(6, 0, 0, 0, 0), 0);
}

}  // namespace
}  // namespace tolvaren::host
