/*
 * Stores the pointer through which windows reach the request queue, without owning it.
 */
#include "bridge/RequestPost.h"

namespace tolvaren {

namespace {
RequestPost* currentPost = nullptr;
}  // namespace

RequestPost* requestPost() { return currentPost; }

void setRequestPost(RequestPost* post) { currentPost = post; }

}  // namespace tolvaren
