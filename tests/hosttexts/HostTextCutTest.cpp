// Texts the host passes without a terminator, ending where its readable memory ends: each
// operation keeps the whole characters that fit what it keeps, and a character that would
// cross the end is left out whole.
#include <functional>
#include <ostream>
#include <string>

#include "chat/ChatInputLine.h"
#include "chat/ChatNameListWindow.h"
#include "community/InvitationPrompt.h"
#include "community/RequestDialogA.h"
#include "community/RequestDialogB.h"
#include "community/RequestQueueWindow.h"
#include "community/RequestRecord.h"
#include "host/GuardedText.h"
#include "hud/TopStatusBar.h"
#include "platform/soft/SoftTyping.h"
#include "HostTextsTestSupport.h"

namespace tolvaren::test {
namespace {

// Declared ahead because the two types need each other: the case's functions take the fixture, and
// the fixture's base is a template over the case.
class HostTextCutTest;

// One host operation under test: how to pass it a text, and how to find what it kept.
struct CutCase {
    const char* name;
    // Bytes of text the operation keeps where it is read back.
    std::size_t kept;
    // Receives the fixture and the unterminated text, and fills the operation's other arguments
    // itself.
    std::function<void(HostTextCutTest&, const char*)> call;
    // Runs after call and returns a copy of the stored text, so that the comparison does not
    // depend on where the operation keeps it.
    std::function<std::string(HostTextCutTest&)> readBack;
};

// GoogleTest finds this by the namespace of CutCase and prints the name in messages. Without it,
// the parameter would be shown as raw bytes.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class HostTextCutTest : public HostTextsModuleTest, public ::testing::WithParamInterface<CutCase> {
protected:
    void SetUp() override {
        // Leaves SetUp when the base set-up failed, since the steps below work with what it
        // prepares.
        ASSERT_NO_FATAL_FAILURE(HostTextsModuleTest::SetUp());
        // The name alone, so the chat line shows how much of it was read.
        kit::MessageTexts texts = hostTextCatalogue();
        texts[332] = "%s";
        useOwnTexts(texts, "hosttextcut");
        inFront();
        flush();
    }

public:
    std::string drawn(std::size_t i) {
        const std::vector<DrawEntry> e = queued();
        return i < e.size() ? e[i].text : "<none>";
    }
    // A bubble is queued as several lines, so its kept text is the lines joined in order; where
    // they break plays no part here.
    std::string allDrawn() {
        std::string out;
        for (const DrawEntry& e : queued()) out += e.text;
        return out;
    }
    MainInterface& module() { return mi; }
    ChatLog* chatLog() { return log; }
};

// The bounds follow the place that keeps the text: 259 bytes for drawn entries, the chat input and
// the bar's name, 255 for chat log lines, 17 for queued requests and 15 for the dialogs and the
// invitation. In the name tag cases the other line is a plain "x", so that both entries exist and
// the index tells them apart.
const CutCase kCases[] = {
    {"drawNameTagFirst", 259,
     [](HostTextCutTest& t, const char* s) { t.module().drawNameTag(0, 0, s, "x", 1, 2, 3, 4); },
     [](HostTextCutTest& t) { return t.drawn(0); }},
    {"drawNameTagSecond", 259,
     [](HostTextCutTest& t, const char* s) { t.module().drawNameTag(0, 0, "x", s, 1, 2, 3, 4); },
     [](HostTextCutTest& t) { return t.drawn(1); }},
    {"drawHostText", 259,
     [](HostTextCutTest& t, const char* s) { t.module().drawHostText(0, 0, s, 1, 2); },
     [](HostTextCutTest& t) { return t.drawn(0); }},
    {"drawSpeechBubble", 259,
     [](HostTextCutTest& t, const char* s) { t.module().drawSpeechBubble(300, 300, s, 1); },
     [](HostTextCutTest& t) { return t.allDrawn(); }},
    {"showColouredTextChatLine", 255,
     [](HostTextCutTest& t, const char* s) { t.module().showColouredText(s, 0x00FFFFFF); },
     [](HostTextCutTest& t) { return std::string(t.chatLog()->mainArea().front().text); }},
    {"showColouredTextCentre", 255,
     [](HostTextCutTest& t, const char* s) { t.module().showColouredText(s, 0x01FFFFFF); },
     [](HostTextCutTest& t) { return std::string(t.chatLog()->centreNotices().front().text); }},
    {"fillChatInputWithName", 259,
     [](HostTextCutTest& t, const char* s) { t.module().fillChatInputWithName(s); },
     [](HostTextCutTest& t) {
         return soft::editText(t.module().windows().chatNameListWindow->chatInput()->editWindow());
     }},
    {"setChatInput", 259, [](HostTextCutTest& t, const char* s) { t.module().setChatInput(s); },
     [](HostTextCutTest& t) {
         return soft::editText(t.module().windows().chatNameListWindow->chatInput()->editWindow());
     }},
    // Kind 0 goes to the back of the queue, kind 2 to its front.
    {"pushNamedRequest", 17, [](HostTextCutTest& t, const char* s) { t.module().pushNamedRequest(s); },
     [](HostTextCutTest& t) {
         return std::string(t.module().windows().requestQueueWindow->requests().back().name);
     }},
    {"pushRequest", 17, [](HostTextCutTest& t, const char* s) { t.module().pushRequest(s, 2); },
     [](HostTextCutTest& t) {
         return std::string(t.module().windows().requestQueueWindow->requests().front().name);
     }},
    {"postLeftNotice", 255, [](HostTextCutTest& t, const char* s) { t.module().postLeftNotice(s, 1); },
     [](HostTextCutTest& t) { return std::string(t.chatLog()->leftNotices().front().text); }},
    {"showRequestDialogA", 15,
     [](HostTextCutTest& t, const char* s) { t.module().showRequestDialogA(s, 2); },
     [](HostTextCutTest& t) { return std::string(t.module().windows().requestDialogA->requestName()); }},
    {"showRequestDialogB", 15,
     [](HostTextCutTest& t, const char* s) { t.module().showRequestDialogB(s, 1); },
     [](HostTextCutTest& t) { return std::string(t.module().windows().requestDialogB->requestName()); }},
    {"showInvitation", 15, [](HostTextCutTest& t, const char* s) { t.module().showInvitation(s); },
     [](HostTextCutTest& t) {
         return std::string(t.module().windows().invitationPrompt->requesterName());
     }},
    {"setTopBarName", 259, [](HostTextCutTest& t, const char* s) { t.module().setTopBarName(s, 1, 1, 0); },
     [](HostTextCutTest& t) { return std::string(t.module().windows().topStatusBar->announceName()); }},
};

// With a bound of 17, the first text has 16 single bytes and then a character on bytes 17 and 18,
// so 16 bytes remain. The second has 15 and a character on bytes 16 and 17, so the full 17 remain.
// Together they tell a cut on a character boundary from one that is simply a byte shorter.
TEST_P(HostTextCutTest, KeepsWholeCharactersUpToItsBound) {
    const CutCase& c = GetParam();
    host::GuardedText guarded;
    // Without the guarded memory the calls below would prove nothing, so the test stops here.
    ASSERT_TRUE(guarded.ready());
    // kept - 1 single bytes, then two-byte characters to the end of readable memory: the
    // character that would fill the last kept byte is left out.
    std::string text(c.kept - 1, 'n');
    while (text.size() < guarded.pageBytes()) text += "\xC4\xE3";
    // The text fills the readable page and has no terminator in it. An operation that first
    // measured the whole string, as strlen does, would read past the page's end.
    c.call(*this, guarded.place(text, guarded.pageBytes()));
    EXPECT_EQ(c.readBack(*this), std::string(c.kept - 1, 'n'));

    // One byte further: the character ends inside and is kept whole.
    flush();
    // One single byte fewer shifts the pairs by one, so over an even page size the loop ends a
    // byte beyond it. The length passed to place is again the page size, which splits the last
    // pair there, far behind the bytes that are kept.
    std::string shifted(c.kept - 2, 'm');
    while (shifted.size() < guarded.pageBytes()) shifted += "\xC4\xE3";
    c.call(*this, guarded.place(shifted, guarded.pageBytes()));
    EXPECT_EQ(c.readBack(*this), std::string(c.kept - 2, 'm') + "\xC4\xE3");
}

// The prefix is left empty, so a test is named by its case, as in
// KeepsWholeCharactersUpToItsBound/drawHostText.
INSTANTIATE_TEST_SUITE_P(, HostTextCutTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CutCase>& info) {
                             // GoogleTest accepts letters, digits and underscores here and needs
                             // the names to be unique, which a new entry in kCases must respect.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tolvaren::test
