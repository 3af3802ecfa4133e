// The asking side of the request queue: a question for the player's yes or no, queued by any
// window (the chat input line's guild commands) without reaching the window that owns the queue.
#pragma once

#include <cstdint>

namespace tolvaren {

class RequestPost {
public:
    // A name as the queue keeps it: 17 bytes and the terminator.
    static constexpr int kNameBytes = 18;

    // Queues a question and opens the queue's window unless it is open; null names are empty.
    virtual void enqueueRequest(const char* name, std::int32_t kind, const char* secondName) = 0;

protected:
    RequestPost() = default;
    ~RequestPost() = default;
    RequestPost(const RequestPost&) = default;
    RequestPost& operator=(const RequestPost&) = default;
};

// The one request queue while it exists, null otherwise.
RequestPost* requestPost();
void setRequestPost(RequestPost* post);

}  // namespace tolvaren
