// The sounds every window plays through the host.
#pragma once

namespace tolvaren {

// The click of a button, a row or a tab (category 2, sound 9).
void playClickSound();

}  // namespace tolvaren
