/*
 * Passes render states, scenes and draws on to the Direct3D 7 device and returns its results
 * unchanged. State and primitive numbers are only cast, so callers must use Direct3D's own values.
 */
#include "platform/win32/Win32Direct3DDevice.h"

#include <cstddef>

namespace tolvaren::platform::win32 {

// Vertices are handed to the device without copying, so both structures must agree in size and
// field positions.
static_assert(sizeof(TlVertex) == sizeof(D3DTLVERTEX));
static_assert(offsetof(TlVertex, color) == offsetof(D3DTLVERTEX, color));
static_assert(offsetof(TlVertex, tu) == offsetof(D3DTLVERTEX, tu));

HResult Win32Direct3DDevice::setRenderState(std::uint32_t state, std::uint32_t value) {
    return com_->SetRenderState(static_cast<D3DRENDERSTATETYPE>(state), value);
}

HResult Win32Direct3DDevice::setTextureStageState(std::uint32_t stage, std::uint32_t type,
                                                  std::uint32_t value) {
    return com_->SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(type), value);
}

HResult Win32Direct3DDevice::setTexture(std::uint32_t stage, void* texture) {
    // Only unbinding is supported: a stage can be cleared, but a texture is refused before the
    // device sees it.
    if (texture != nullptr) return kInvalidArg;
    return com_->SetTexture(stage, nullptr);
}

HResult Win32Direct3DDevice::beginScene() { return com_->BeginScene(); }

HResult Win32Direct3DDevice::endScene() { return com_->EndScene(); }

HResult Win32Direct3DDevice::drawPrimitive(std::uint32_t primitive, std::uint32_t fvf,
                                           const TlVertex* vertices, std::uint32_t count,
                                           std::uint32_t flags) {
    if (vertices == nullptr) return kInvalidParams;
    // The cast is needed because the parameter is not const. count is in vertices, so two separate
    // triangles take 6.
    return com_->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(primitive), fvf,
                               const_cast<TlVertex*>(vertices), count, flags);
}

}  // namespace tolvaren::platform::win32
