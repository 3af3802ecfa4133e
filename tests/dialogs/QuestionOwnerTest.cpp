// The window manager's rule for shared questions: a question lives as long as the windows it
// was asked from stay open in the opening it was asked in; the pass after one of them has gone
// closes it, unanswered. A question no window asked is left alone.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/DialogTestSupport.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/HostCommandScope.h"

namespace tolvaren::test {
namespace {

class QuestionOwnerTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        amount = std::make_unique<AmountEntryDialog>(renderer.imageSlot(240));
        manager.addWindow(amount.get());
        shopWindow->setShown(WindowBase::kOpen, 0);
        idle();
    }
    void TearDown() override {
        amount.reset();
        DialogFixture::TearDown();
    }

    // The box asked by owner, as a window asks it.
    void askBox(const QuestionOwner& owner) {
        manager.clearFrontRequests();
        ASSERT_TRUE(box->openWith(2, 5, "Sell this?", "", 0xFFFF, owner));
        idle();
        idle();
        ASSERT_EQ(box->visible(), 1);
    }
    // The amount dialog asked by owner id 0 over the windows of asker, as a drag asks it.
    void askAmount(const QuestionOwner& asker) {
        manager.clearFrontRequests();
        amount->setOwner(0, asker);
        amount->openInFront();
        amount->resetAmountEntry(1);
        idle();
        ASSERT_EQ(amount->visible(), 1);
    }

    std::unique_ptr<AmountEntryDialog> amount;
};

TEST_F(QuestionOwnerTest, AQuestionGoesWithTheWindowItWasAskedFrom) {
    enum class Then {
        Nothing,
        Close,
        CloseAtOnce,
        CloseAndOpen,
        HostReopensWhileClosing,
        FirstCloses,
        SecondCloses,
        HostAsksAgain,
    };
    enum class Asker { None, Other, OtherAndShop };
    struct Case {
        const char* what;
        bool amountDialog;
        Asker asker;
        Then then;
        bool stays;
    };
    using T = Then;
    const Case cases[] = {
        {"its window stays open", false, Asker::Other, T::Nothing, true},
        {"its window closes", false, Asker::Other, T::Close, false},
        {"its window is hidden at once", false, Asker::Other, T::CloseAtOnce, false},
        {"its window is closed and opened again between two frames", false, Asker::Other, T::CloseAndOpen, false},
        {"the host opens its window again while it slides closed", false, Asker::Other, T::HostReopensWhileClosing, false},
        {"no window asked it", false, Asker::None, T::Close, true},
        {"the host asked its own question since", false, Asker::Other, T::HostAsksAgain, true},
        {"a drag's: the window it was dropped on closes", true, Asker::OtherAndShop, T::FirstCloses, false},
        {"a drag's: the window the item came from closes", true, Asker::OtherAndShop, T::SecondCloses, false},
        {"a drag's: both stay", true, Asker::OtherAndShop, T::Nothing, true},
        {"the amount of no window", true, Asker::None, T::CloseAtOnce, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        other->setShown(WindowBase::kOpen, 0);
        shopWindow->setShown(WindowBase::kOpen, 0);
        idle();
        RequestTicket shop;
        shop.issue(*shopWindow);
        QuestionOwner asker;
        if (c.asker != Asker::None) asker = QuestionOwner(other.get());
        if (c.asker == Asker::OtherAndShop) asker.alsoFrom(shop);
        WindowBase* question = c.amountDialog ? static_cast<WindowBase*>(amount.get()) : box.get();
        if (c.amountDialog) askAmount(asker); else askBox(asker);
        switch (c.then) {
            case T::Nothing: break;
            case T::Close: other->setShown(WindowBase::kClosed, 0); break;
            case T::CloseAtOnce: other->setShown(WindowBase::kClosed, 1); break;
            case T::CloseAndOpen:
                other->setShown(WindowBase::kClosed, 1);
                other->setShown(WindowBase::kOpen, 0);
                break;
            case T::HostReopensWhileClosing: {
                other->setShown(WindowBase::kClosed, 0);
                const HostCommandScope host;
                other->setShown(WindowBase::kOpen, 0);
                break;
            }
            case T::FirstCloses: other->setShown(WindowBase::kClosed, 1); break;
            case T::SecondCloses: shopWindow->setShown(WindowBase::kClosed, 1); break;
            case T::HostAsksAgain:
                ASSERT_TRUE(box->prepare(0, 0, QuestionOwner::none()));
                box->setShown(WindowBase::kOpen, 0);
                idle();  // the box lays its new question out
                other->setShown(WindowBase::kClosed, 1);
                break;
        }
        idle();
        EXPECT_EQ(question->openState(), c.stays ? WindowBase::kOpen : WindowBase::kClosed);
        EXPECT_EQ(question->visible(), c.stays ? 1 : 0);
        if (!c.stays) {
            // Withdrawn, not answered: the opener finds no answer word.
            if (c.amountDialog) {
                EXPECT_EQ(amount->result(), AmountEntryDialog::kResultCancel);
            } else {
                EXPECT_EQ(box->result(), MessageBoxWindow::kNoAnswer);
            }
        }
        question->setShown(WindowBase::kClosed, 1);
        idle();
    }
}

TEST_F(QuestionOwnerTest, AnAnswerGivenBeforeTheWindowWentIsKept) {
    askBox(QuestionOwner(other.get()));
    click(box->firstButton().x + 5, box->firstButton().y + 5);
    ASSERT_EQ(box->result(), MessageBoxWindow::kFirstButton);
    idle();
    other->setShown(WindowBase::kClosed, 1);
    idle();
    idle();
    // The box's answer outlives its close, as it always has.
    EXPECT_EQ(box->result(), MessageBoxWindow::kFirstButton);
    EXPECT_EQ(box->openState(), WindowBase::kClosed);
}

TEST_F(QuestionOwnerTest, TheDeathQuestionKeepsItsRule) {
    // Asked by the host: no window takes it along, and a close the host commands while another
    // window is in front is refused as before.
    manager.clearFrontRequests();
    ASSERT_TRUE(box->openWith(1, MessageBoxWindow::kSubKindDeathNotice, "Revive?", "", 0xFFFF,
                              QuestionOwner::none()));
    idle();
    idle();
    other->setShown(WindowBase::kClosed, 1);
    box->setFrontRequest(0);
    manager.closeAllWindows();
    idle();
    EXPECT_EQ(box->visible(), 1);
    EXPECT_EQ(box->subKind(), MessageBoxWindow::kSubKindDeathNotice);
}

}  // namespace
}  // namespace tolvaren::test
