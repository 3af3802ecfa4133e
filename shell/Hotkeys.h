// The keyboard shortcuts of the game screen, acted on once a frame from the polled keys.
#pragma once

#include <cstdint>

namespace tolvaren {

class InventoryModel;
class WindowManager;

// Reads the input state's keysPressed (and Ctrl in keysHeld). Missing pieces are skipped: no
// window manager opens nothing; no inventory model reads every quick slot as empty.
void handleHotkeys(WindowManager* windows, InventoryModel* inventory);

}  // namespace tolvaren
