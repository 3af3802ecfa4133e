// The host's Direct3D 7 device as far as the module draws alpha boxes with it.
#pragma once

#include "platform/PlatformTypes.h"

namespace tolvaren::platform {

// Render states (D3DRENDERSTATETYPE) and values.
constexpr std::uint32_t kRsAlphaBlendEnable = 27;
constexpr std::uint32_t kRsSrcBlend = 19;
constexpr std::uint32_t kRsDestBlend = 20;
constexpr std::uint32_t kBlendSrcAlpha = 5;
constexpr std::uint32_t kBlendInvSrcAlpha = 6;

// Texture stage states (D3DTEXTURESTAGESTATETYPE) and operations.
constexpr std::uint32_t kTssColorOp = 1;
constexpr std::uint32_t kTssAlphaOp = 4;
constexpr std::uint32_t kTopSelectArg1 = 2;
constexpr std::uint32_t kTopModulate = 4;

constexpr std::uint32_t kPrimitiveTriangleStrip = 5;
// D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1
constexpr std::uint32_t kFvfTlVertex = 0x01C4;

// D3DTLVERTEX.
struct TlVertex {
    float sx = 0;
    float sy = 0;
    float sz = 0;
    float rhw = 1;
    std::uint32_t color = 0;     // ARGB
    std::uint32_t specular = 0;
    float tu = 0;
    float tv = 0;
};

class Direct3DDevice {
public:
    virtual HResult setRenderState(std::uint32_t state, std::uint32_t value) = 0;
    virtual HResult setTextureStageState(std::uint32_t stage, std::uint32_t type,
                                         std::uint32_t value) = 0;
    // Only a null texture is supported.
    virtual HResult setTexture(std::uint32_t stage, void* texture) = 0;
    virtual HResult beginScene() = 0;
    virtual HResult endScene() = 0;
    // Pre-transformed vertices in screen pixels, drawn onto the render target.
    virtual HResult drawPrimitive(std::uint32_t primitive, std::uint32_t fvf,
                                  const TlVertex* vertices, std::uint32_t count,
                                  std::uint32_t flags) = 0;

protected:
    ~Direct3DDevice() = default;
};

}  // namespace tolvaren::platform
