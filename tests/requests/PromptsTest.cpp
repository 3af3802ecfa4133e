// The invitation, party-request and confirmation prompts: asked by the host's operations and
// notices, answered with the mouse, each with its own answer values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "community/ConfirmPrompt.h"
#include "community/InvitationPrompt.h"
#include "community/PartyRequestPrompt.h"
#include "community/RequestDialogA.h"
#include "community/RequestDialogB.h"
#include "items/InventoryWindow.h"
#include "requests/RequestsTestSupport.h"

namespace tolvaren::test {
namespace {

// Opens prompts through the host api or directly, draws a pass, and compares the queued text lines
// and button sprites with expected values before clicking at fixed screen points. A click travels
// through the window to a host callback, and the test reads the resulting call back as a string
// from answers(). The table-driven answer tests clear the recorder before each case, so that the
// exact comparisons see the calls of that case alone. They also run one more frame after the click
// before they check that the prompt is closed.
constexpr platform::ColorRef kYellow = 0x00FFFF;
// Window left edge, button offset and half of a 39-pixel face: 285 + 115 + 19 = 419, the middle of
// the accept button. The refuse button starts 39 pixels further right, so its middle is 458.
constexpr int kAcceptX = 285 + 115 + 19;
constexpr int kRefuseX = 285 + 154 + 19;
// Half of the 18-pixel face height is added to the button's top edge, which gives 350 + 55 + 9 =
// 414.
constexpr int kButtonY = 350 + 55 + 9;

class PromptsTest : public RequestsModuleTest {
protected:
    // Turns each text queued inside the window into its vertical offset from the window top, a
    // space and the text, so that one vector comparison covers content, position and order. Style
    // is checked here with EXPECT, not ASSERT, because a fatal assertion cannot be used in a
    // function that returns a value.
    static std::vector<std::string> lines(const std::vector<DrawEntry>& list, const WindowBase& w) {
        std::vector<std::string> out;
        for (const DrawEntry& e : textsIn(list, w)) {
            EXPECT_EQ(e.colour, kYellow) << e.text;
            EXPECT_EQ(e.align, 0u) << e.text;
            EXPECT_EQ(e.x, w.x() + 24) << e.text;
            EXPECT_EQ(e.fontHeight, 12) << e.text;
            out.push_back(std::to_string(e.y - w.y()) + " " + e.text);
        }
        return out;
    }
};

TEST_F(PromptsTest, NamePromptsAnswerWithTheirOwnValues) {
    struct Case {
        const char* prompt;
        bool accept;
        std::string sent;
    };
    // The two prompts use opposite values: accepting an invitation sends 0 and refusing it sends
    // 1, while the party request sends 1 for accept and 0 for refuse in the second number of its
    // host request.
    const Case cases[] = {
        {"invitation", true, "hostAnswerInvitation 0"},
        {"invitation", false, "hostAnswerInvitation 1"},
        {"party", true, "hostRequest 12 1 0 0 0"},
        {"party", false, "hostRequest 12 0 0 0 0"},
    };
    // The party notice carries only the member id 77, so this record must exist before the notice
    // is posted for the prompt to show Rowan.
    records.setPartyMember(2, 1, "Rowan", 77, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prompt) + (c.accept ? " accept" : " refuse"));
        const bool invitation = std::string(c.prompt) == "invitation";
        // One branch needs the cast because pointers to two different window classes have no
        // common type in a conditional expression; the other branch then converts by itself.
        WindowBase* prompt = invitation ? static_cast<WindowBase*>(windows().invitationPrompt)
                                        : windows().partyRequestPrompt;
        recorder.clear();
        if (invitation) {
            api().showInvitation("Rowan");
        } else {
            api().postSystemNotice(9906, 77, 0);
        }
        EXPECT_EQ(prompt->openState(), WindowBase::kOpen);
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(lines(list, *prompt), (std::vector<std::string>{"29 T503 Rowan", "42 T504"}));
        const std::vector<DrawEntry> faces = spritesOf(list, 98);
        ASSERT_EQ(faces.size(), 2u);
        EXPECT_TRUE(sameRect(faces[0].sourceRect, {117, 0, 156, 18}));
        EXPECT_TRUE(sameRect(faces[1].sourceRect, {156, 0, 195, 18}));
        const int x = c.accept ? kAcceptX : kRefuseX;
        // Press and release are separate here so that the frame of the click can be examined. In
        // it the clicked face comes from the row 18 pixels lower, for instance 117, 18 to 156, 36
        // for accept.
        press(x, kButtonY);
        const std::vector<DrawEntry> clicked = spritesOf(releaseAndPass(x, kButtonY), 98);
        ASSERT_EQ(clicked.size(), 2u);
        EXPECT_TRUE(sameRect(clicked[c.accept ? 0 : 1].sourceRect,
                             c.accept ? platform::Rect{117, 18, 156, 36}
                                      : platform::Rect{156, 18, 195, 36}));
        EXPECT_EQ(answers(), std::vector<std::string>{c.sent});
        // The answer, the closing and then the click.
        EXPECT_EQ(callsOf({"hostPlaySound"}).back(), "hostPlaySound 2 9");
        frames(1);
        EXPECT_EQ(prompt->openState(), WindowBase::kClosed);
        EXPECT_EQ(prompt->visible(), 0);
    }
}

// One name goes through four windows, and each must keep at most 15 bytes without splitting a
// double-byte character. Fourteen letters plus a two-byte character make 16 bytes, so the cut
// falls back to 14 and not 15.
TEST_F(PromptsTest, RequesterNamesHoldFifteenBytes) {
    const std::string fifteen = "Abcdefghijklmno";
    const struct {
        std::string name;
        std::string kept;
    } kCases[] = {
        {fifteen, fifteen},
        {fifteen + "p", fifteen},
        {fifteen + "pqrst", fifteen},
        // A double-byte character that would end at byte 16 is left out whole.
        {fifteen.substr(0, 14) + "\xC4\xE3", fifteen.substr(0, 14)},
        {"\xC4\xE3\xBA\xC3", "\xC4\xE3\xBA\xC3"},
    };
    RequestDialogA* dialogA = windows().requestDialogA;
    RequestDialogB* dialogB = windows().requestDialogB;
    InvitationPrompt* invitation = windows().invitationPrompt;
    PartyRequestPrompt* party = windows().partyRequestPrompt;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        api().showRequestDialogA(c.name.c_str(), 2);
        api().showRequestDialogB(c.name.c_str(), 1);
        api().showInvitation(c.name.c_str());
        // The same record and member id are rewritten in every round, so the notice that follows
        // finds the name of the current case.
        records.setPartyMember(0, 1, c.name, 5, 0, 0);
        api().postSystemNotice(9906, 5, 0);
        // The expected value is a std::string, so this compares the characters and not the
        // addresses of two C strings.
        EXPECT_EQ(dialogA->requestName(), c.kept);
        EXPECT_EQ(dialogB->requestName(), c.kept);
        EXPECT_EQ(invitation->requesterName(), c.kept);
        EXPECT_EQ(party->requesterName(), c.kept);
    }
}

// A prompt asked without a name falls back to the one it already holds, and to No Name if it has
// never been given one.
TEST_F(PromptsTest, NamePromptsKeepTheirLastName) {
    InvitationPrompt* invitation = windows().invitationPrompt;
    api().showInvitation(nullptr);
    EXPECT_EQ(lines(pass(), *invitation), (std::vector<std::string>{"29 T503 No Name", "42 T504"}));
    api().showInvitation("Birch");
    // Closing from code leaves the name in place and sends no answer, which the empty answer list
    // at the end confirms.
    invitation->setShown(WindowBase::kClosed, 1);
    api().showInvitation(nullptr);
    EXPECT_EQ(lines(pass(), *invitation), (std::vector<std::string>{"29 T503 Birch", "42 T504"}));

    invitation->setShown(WindowBase::kClosed, 1);
    // A notice for a member id that no party record holds shows the name shown before.
    PartyRequestPrompt* party = windows().partyRequestPrompt;
    records.setPartyMember(0, 1, "Hazel", 5, 0, 0);
    api().postSystemNotice(9906, 5, 0);
    party->setShown(WindowBase::kClosed, 1);
    api().postSystemNotice(9906, 6, 0);
    EXPECT_EQ(party->openState(), WindowBase::kOpen);
    EXPECT_EQ(lines(pass(), *party), (std::vector<std::string>{"29 T503 Hazel", "42 T504"}));
    EXPECT_TRUE(answers().empty());
}

TEST_F(PromptsTest, ConfirmPromptAsksByMode) {
    ConfirmPrompt* prompt = windows().confirmPrompt;
    struct Case {
        std::int32_t mode;
        bool ok;
        std::vector<std::string> lines;
        std::vector<std::string> sent;
    };
    // Only the accept button of modes 0 and 1 reaches the host. Refusing sends nothing, and modes
    // 2 and -1 draw no question and send nothing even when accepted, yet their buttons still close
    // the prompt.
    const Case cases[] = {
        {0, true, {"29 T527"}, {"hostConfirmPromptA"}},
        {1, true, {"29 T528"}, {"hostConfirmPromptB"}},
        {0, false, {"29 T527"}, {}},
        {1, false, {"29 T528"}, {}},
        {2, true, {}, {}},
        {-1, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        recorder.clear();
        if (c.mode == 0) {
            api().showConfirmPromptA();
        } else if (c.mode == 1) {
            api().showConfirmPromptB();
        } else {
            // The two api calls cover modes 0 and 1 only, so other values are set on the window
            // itself, before it is shown.
            prompt->setMode(c.mode);
            prompt->setShown(WindowBase::kOpen, 0);
        }
        EXPECT_EQ(prompt->mode(), c.mode);
        const std::vector<DrawEntry> list = pass();
        EXPECT_EQ(lines(list, *prompt), c.lines);
        const std::vector<DrawEntry> faces = spritesOf(list, 98);
        ASSERT_EQ(faces.size(), 2u);
        EXPECT_TRUE(sameRect(faces[0].sourceRect, {0, 0, 39, 18}));
        EXPECT_TRUE(sameRect(faces[1].sourceRect, {78, 0, 117, 18}));
        click(c.ok ? kAcceptX : kRefuseX, kButtonY);
        EXPECT_EQ(answers(), c.sent);
        EXPECT_EQ(callsOf({"hostPlaySound"}).back(), "hostPlaySound 2 9");
        frames(1);
        EXPECT_EQ(prompt->openState(), WindowBase::kClosed);
    }
}

TEST_F(PromptsTest, ConfirmPromptVanishesWhenAnotherWindowIsClicked) {
    InventoryWindow* inventory = windows().inventoryWindow;
    inventory->setShown(WindowBase::kOpen, 0);
    frames(25);
    ConfirmPrompt* prompt = windows().confirmPrompt;
    api().showConfirmPromptA();
    frames(2);
    ASSERT_EQ(prompt->visible(), 1);
    ASSERT_EQ(inventory->visible(), 1);
    recorder.clear();
    // The click point is derived from the inventory's own position, so it holds wherever that
    // window opens. The confirmation closes on this click and counts it as neither accept nor
    // refuse.
    click(inventory->x() + inventory->width() / 2, inventory->y() + 10);
    EXPECT_EQ(prompt->openState(), WindowBase::kClosed);
    EXPECT_TRUE(answers().empty());
    // Back in front, the other prompt does not close itself.
    InvitationPrompt* invitation = windows().invitationPrompt;
    api().showInvitation("Ash");
    frames(2);
    click(inventory->x() + inventory->width() / 2, inventory->y() + 10);
    EXPECT_EQ(invitation->openState(), WindowBase::kOpen);
    // Its buttons answer again once it is clicked.
    click(kRefuseX, kButtonY);
    // The exact comparison also proves that the earlier click on the inventory answered nothing
    // for the invitation.
    EXPECT_EQ(answers(), std::vector<std::string>{"hostAnswerInvitation 1"});
}

}  // namespace
}  // namespace tolvaren::test
