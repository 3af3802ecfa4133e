/*
 * Keeps a ticket for each of up to two windows that asked a question, and reports the question
 * outlived as soon as one issued ticket no longer holds.
 */
#include "toolkit/QuestionOwner.h"

namespace tolvaren {

QuestionOwner::QuestionOwner(const WindowBase* window) {
    if (window != nullptr) tickets_[0].issue(*window);
}

QuestionOwner& QuestionOwner::alsoFrom(const RequestTicket& ticket) {
    if (!ticket.issued()) return *this;
    for (RequestTicket& t : tickets_) {
        if (!t.issued()) {
            // With both slots taken, a further ticket is dropped.
            t = ticket;
            break;
        }
    }
    return *this;
}

bool QuestionOwner::bound() const {
    for (const RequestTicket& t : tickets_) {
        if (t.issued()) return true;
    }
    return false;
}

bool QuestionOwner::outlived() const {
    for (const RequestTicket& t : tickets_) {
        if (t.issued() && !t.holds()) return true;
    }
    return false;
}

}  // namespace tolvaren
