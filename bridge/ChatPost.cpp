#include "bridge/ChatPost.h"

namespace tolvaren {

namespace {
ChatPost* currentPost = nullptr;
}  // namespace

ChatPost* chatPost() { return currentPost; }

void setChatPost(ChatPost* post) { currentPost = post; }

}  // namespace tolvaren
