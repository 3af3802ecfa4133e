/*
 * Checks message boxes, window handles and string loading of the platform layer without a real
 * desktop. Message boxes are answered at once and kept in a list that outlives a single test, so
 * the test clears it before and after use. The string test writes its own message library into a
 * scratch folder, loads it by name and reads texts back as GBK.
 */
#include <cstring>

#include "PlatformTestSupport.h"
#include "platform/User.h"
#include "tools/kit/MsgDllWriter.h"

namespace tolvaren::test {
namespace {

TEST(PlatformMessageBox, IsRecordedAndNeverBlocks) {
    soft::clearMessageBoxes();
    pf::WindowHandle owner = soft::createTopLevelWindow("main");
    ASSERT_NE(owner, nullptr);
    // Code page 949 text: bytes are recorded as passed.
    const char* text = "\xC6\xC4\xC0\xCF rz2\\w101.vz";
    EXPECT_EQ(pf::messageBox(owner, text, "ERROR", pf::kMbOk, pf::kCodePageKorean), pf::kIdOk);
    // Null text is recorded as an empty string, an omitted code page as GBK, and a yes/no box is
    // answered with yes.
    EXPECT_EQ(pf::messageBox(nullptr, nullptr, nullptr, pf::kMbYesNo), pf::kIdYes);
    const auto& boxes = soft::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, owner);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].caption, "ERROR");
    EXPECT_EQ(boxes[0].type, pf::kMbOk);
    EXPECT_EQ(boxes[0].codePage, pf::kCodePageKorean);
    EXPECT_EQ(boxes[1].text, "");
    EXPECT_EQ(boxes[1].codePage, pf::kCodePageGbk);
    soft::clearMessageBoxes();
    EXPECT_TRUE(soft::messageBoxes().empty());
    soft::destroyWindow(owner);
}

TEST(SoftWindows, HandlesAreDistinct) {
    pf::WindowHandle a = soft::createTopLevelWindow("a");
    // A null title is accepted and still gives a window of its own.
    pf::WindowHandle b = soft::createTopLevelWindow(nullptr);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b);
    soft::destroyWindow(a);
    pf::WindowHandle c = soft::createTopLevelWindow("c");
    EXPECT_NE(c, a);  // never reused
    soft::destroyWindow(b);
    soft::destroyWindow(c);
    soft::destroyWindow(c);  // harmless twice
}

TEST(PlatformStringTable, LoadStringConvertsToGbkAndCutsOnACharacterBoundary) {
    ScratchFolder folder;
    kit::MessageTexts texts;
    texts[7] = "ab\xE4\xB8\xAD\xE6\x96\x87";   // "ab" + two Chinese characters
    texts[1000] = "\xF0\x9F\x98\x80x";          // outside GBK, then 'x'
    folder.write("msg.dll", kit::writeMsgDll(texts));
    pf::ModuleHandle dll = pf::loadLibrary("msg.dll");
    ASSERT_NE(dll, nullptr);
    const struct {
        int size;
        const char* expected;
    } cases[] = {
        {64, "ab\xD6\xD0\xCE\xC4"},
        {7, "ab\xD6\xD0\xCE\xC4"},
        {6, "ab\xD6\xD0"},  // half a character does not fit
        {5, "ab\xD6\xD0"},
        {4, "ab"},
        {2, "a"},
        {1, ""},
    };
    // The size includes the terminator. Size 6 leaves 5 bytes: "ab" and one two-byte character
    // take 4, and the next would need 6, so it is dropped whole.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[80];
        // The filler makes a write past the given size visible; the buffer is larger than the
        // largest size, so buffer[c.size] exists.
        std::memset(buffer, 'Z', sizeof buffer);
        const int n = pf::loadString(dll, 7, buffer, c.size);
        EXPECT_EQ(n, static_cast<int>(std::strlen(c.expected)));
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(buffer[c.size], 'Z');  // nothing written past size
    }
    char buffer[16];
    // A character without a GBK form becomes one '?', and the text after it is kept.
    EXPECT_EQ(pf::loadString(dll, 1000, buffer, sizeof buffer), 2);
    EXPECT_STREQ(buffer, "?x");
    // An unknown id returns 0 and also empties the buffer, which still held "?x".
    EXPECT_EQ(pf::loadString(dll, 8, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(pf::loadString(dll, 7, buffer, 0), 0);
    EXPECT_EQ(pf::loadString(nullptr, 7, buffer, sizeof buffer), 0);
    pf::freeLibrary(dll);
    EXPECT_EQ(pf::loadLibrary("missing.dll"), nullptr);
    // A name that climbs out of the folder is refused, although msg.dll itself was loadable above.
    EXPECT_EQ(pf::loadLibrary("..\\msg.dll"), nullptr);
}

}  // namespace
}  // namespace tolvaren::test
