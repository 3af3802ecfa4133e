/*
 * Keeps the one pointer through which windows reach the chat log; a notice posted while it is null
 * is dropped.
 */
#include "bridge/ChatPost.h"

namespace tolvaren {

namespace {
ChatPost* currentPost = nullptr;
}  // namespace

ChatPost* chatPost() { return currentPost; }

void setChatPost(ChatPost* post) { currentPost = post; }

void postCentreNotice(const char* text, platform::ColorRef colour) {
    if (currentPost != nullptr) currentPost->addCentreNotice(text, colour);
}

}  // namespace tolvaren
