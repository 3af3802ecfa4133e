// The game world a host draws under the interface: a village street at midday, 800 x 600, in
// plain shapes and muted colours so that windows stay readable over it. The module never reads
// it; the reference host fills its back buffer with it when a session asks.
#pragma once

#include "tools/kit/Picture.h"

namespace tolvaren::kit {

class ScenePicture {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;
    // Its name in the game folder.
    static constexpr const char* kFileName = "scene.bmp";
    // Where the sky meets the ground.
    static constexpr int kHorizon = 230;

    static Picture paint();
};

}  // namespace tolvaren::kit
