// A request's ticket against the openings of the window it left from: it holds while that
// opening lasts and never again once the window has begun to close.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/HostCommandScope.h"
#include "toolkit/RequestTicket.h"
#include "windows/WindowTestSupport.h"

namespace tolvaren::test {
namespace {

class RequestTicketTest : public WindowFixture {};

// Each case plays its history on a fresh window and ticket, then asks the ticket once, after the
// last step. Adding Close to the steps of the "open" case is enough to turn the answer from true
// to false, before the closing slide has moved at all.
TEST_F(RequestTicketTest, HoldsOnlyInTheOpeningItLeftFrom) {
    enum class Step { Open, Slide, Issue, Close, CloseAtOnce, HostOpen };
    struct Case {
        const char* history;
        std::vector<Step> steps;
        bool holds;
    };
    using S = Step;
    const Case cases[] = {
        {"never issued", {S::Open, S::Slide}, false},
        {"open", {S::Open, S::Slide, S::Issue}, true},
        {"issued while sliding open", {S::Open, S::Issue, S::Slide}, true},
        {"closing", {S::Open, S::Slide, S::Issue, S::Close}, false},
        {"closed", {S::Open, S::Slide, S::Issue, S::Close, S::Slide}, false},
        {"opened again", {S::Open, S::Slide, S::Issue, S::Close, S::Slide, S::Open, S::Slide}, false},
        {"closed at once and opened again", {S::Open, S::Slide, S::Issue, S::CloseAtOnce, S::Open}, false},
        // The host's open turns the closing slide back: the window opens anew all the same.
        {"opened again by the host while closing", {S::Open, S::Slide, S::Issue, S::Close, S::HostOpen}, false},
        {"opened again by the host and slid in",
         {S::Open, S::Slide, S::Issue, S::Close, S::HostOpen, S::Slide}, false},
        {"issued again in the new opening",
         {S::Open, S::Slide, S::Issue, S::Close, S::Slide, S::Open, S::Issue}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.history);
        TestWindow w(1, makeSkin(100, 50, 0x1234), -256, 43, 8, 43, 300.0f);
        RequestTicket ticket;
        std::uint32_t ms = 0;
        at(ms);
        for (Step s : c.steps) {
            switch (s) {
                case S::Open:
                    w.setShown(WindowBase::kOpen, 0);
                    break;
                case S::Slide:
                    // The clock moves 400 ms, more than the 300 ms slide, so one Slide step
                    // completes an opening or a closing. At 300 ms or less the update would leave
                    // the window sliding.
                    ms += 400;
                    at(ms);
                    w.updateWindow();
                    break;
                case S::Issue:
                    ticket.issue(w);
                    break;
                case S::Close:
                    w.setShown(WindowBase::kClosed, 0);
                    break;
                case S::CloseAtOnce:
                    // The 1 closes without a slide, so its case needs no Slide step before the
                    // next open.
                    w.setShown(WindowBase::kClosed, 1);
                    break;
                case S::HostOpen: {
                    // The scope object lives until the break leaves this block, so later steps run
                    // as ordinary commands again. Without it the open would be ignored, as a
                    // window that is sliding closed takes no plain open.
                    const HostCommandScope host;
                    w.setShown(WindowBase::kOpen, 0);
                    break;
                }
            }
        }
        EXPECT_EQ(ticket.holds(), c.holds);
    }
}

}  // namespace
}  // namespace tolvaren::test
