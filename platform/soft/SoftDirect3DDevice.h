// The Direct3D 7 device of a soft display: pre-transformed, untextured quads onto the back buffer.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/Direct3DDevice.h"

namespace tolvaren::platform::soft {

class SoftSurface;

class SoftDirect3DDevice final : public Direct3DDevice {
public:
    // Holds a reference to the render target.
    explicit SoftDirect3DDevice(SoftSurface* target);
    ~SoftDirect3DDevice();
    SoftDirect3DDevice(const SoftDirect3DDevice&) = delete;
    SoftDirect3DDevice& operator=(const SoftDirect3DDevice&) = delete;

    HResult setRenderState(std::uint32_t state, std::uint32_t value) override;
    HResult setTextureStageState(std::uint32_t stage, std::uint32_t type,
                                 std::uint32_t value) override;
    HResult setTexture(std::uint32_t stage, void* texture) override;
    HResult beginScene() override;
    HResult endScene() override;
    HResult drawPrimitive(std::uint32_t primitive, std::uint32_t fvf, const TlVertex* vertices,
                          std::uint32_t count, std::uint32_t flags) override;

    // A render state as set, or its Direct3D default.
    std::uint32_t renderState(std::uint32_t state) const;
    std::uint32_t textureStageState(std::uint32_t stage, std::uint32_t type) const;
    bool inScene() const { return inScene_; }

    static constexpr std::uint32_t kBlendZero = 1;
    static constexpr std::uint32_t kBlendOne = 2;

private:
    SoftSurface* target_;
    // The states every quad reads sit in flat tables; rarer ones in the maps.
    static constexpr std::uint32_t kFlatStates = 256;
    static constexpr std::uint32_t kFlatStageTypes = 32;
    std::uint32_t flatStates_[kFlatStates] = {};
    bool flatStateSet_[kFlatStates] = {};
    std::uint32_t flatStageStates_[8][kFlatStageTypes] = {};
    bool flatStageSet_[8][kFlatStageTypes] = {};
    std::unordered_map<std::uint32_t, std::uint32_t> renderStates_;
    std::unordered_map<std::uint64_t, std::uint32_t> stageStates_;
    bool inScene_ = false;
};

}  // namespace tolvaren::platform::soft
