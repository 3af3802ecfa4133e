// The windows a question was asked from (a message box, the amount dialog, a choice dialog),
// each in the opening it was asked in. The question lives only as long as they do: once one
// of them has closed, or has been opened again, the window manager closes the question
// unanswered. A question no window asked (a host's notice or question, the death question)
// has no owner and stays as it is.
#pragma once

#include "toolkit/RequestTicket.h"

namespace tolvaren {

class WindowBase;

class QuestionOwner {
public:
    // No window's question.
    QuestionOwner() = default;
    // Asked from window, in its opening now; null is no window. Not explicit: an opener
    // passes itself.
    QuestionOwner(const WindowBase* window);
    static QuestionOwner none() { return QuestionOwner(); }

    // Bound as well to the opening a ticket names: an item dragged out of one window and
    // dropped on another is the question of both.
    QuestionOwner& alsoFrom(const RequestTicket& ticket);

    // Some window was given.
    bool bound() const;
    // A window it was asked from has closed, is closing, or has opened again since.
    bool outlived() const;

private:
    static constexpr int kWindows = 2;
    RequestTicket tickets_[kWindows];
};

}  // namespace tolvaren
