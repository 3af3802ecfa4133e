// What each part of the soft back end made for the whole process, freed when the library
// itself is unloaded (SoftState.cpp calls them in this order, then frees the state).
#pragma once

namespace tolvaren::platform::soft {

// The text mask cache (held drawing that reads it runs first).
[[gnu::visibility("hidden")]] void releaseTextMasks();
// The edit controls still there, the focus and the clipboard.
[[gnu::visibility("hidden")]] void releaseChildWindows();
[[gnu::visibility("hidden")]] void releaseKeyboard();
[[gnu::visibility("hidden")]] void releaseBrowsers();
[[gnu::visibility("hidden")]] void releaseShellRequests();

}  // namespace tolvaren::platform::soft
