// The frame's draw list, sorted by depth and drawn onto the host's back buffer; owner of
// the fonts and the image bank.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/DisplayDevice.h"
#include "platform/PlatformTypes.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/ImageBank.h"

namespace tolvaren {

namespace platform {
class DeviceContext;
class Font;
}  // namespace platform

class RendererEvents;

class Renderer {
public:
    static constexpr int kCapacity = 5120;
    static constexpr int kScreenWidth = 800;
    static constexpr int kScreenHeight = 600;
    static constexpr int kDepthLimit = 0xffff;
    static constexpr int kMaxOutlinedLines = 8;
    static constexpr unsigned kFontFaceText = 1000;
    // Runs of entries at one depth ordered as runs; a list with more has every key sorted.
    static constexpr int kMaxRuns = 256;

    // events may be null: host-drawn entries then draw nothing.
    explicit Renderer(RendererEvents* events);
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Queueing. Each operation does nothing once the list is full or its entry would be empty.
    void addSprite(std::int32_t x, std::int32_t y, const DisplaySurface* surface,
                   const platform::Rect* sourceRect);
    void addText(std::int32_t x, std::int32_t y, const char* text, std::int32_t fontHeight,
                 platform::ColorRef colour, std::uint32_t align);
    void addOutlinedText(std::int32_t x, std::int32_t y, const char* text, std::int32_t fontHeight,
                         platform::ColorRef mainColour, platform::ColorRef outlineColour,
                         std::uint32_t align);
    void addNumber(std::int32_t x, std::int32_t y, std::int32_t n, std::int32_t fontHeight,
                   platform::ColorRef colour, std::uint32_t align);
    void addOutlinedNumber(std::int32_t x, std::int32_t y, std::int32_t n, std::int32_t fontHeight,
                           platform::ColorRef mainColour, platform::ColorRef outlineColour,
                           std::uint32_t align);
    void addOutlinedLines(std::int32_t x, std::int32_t y, const char* text, std::int32_t fontHeight,
                          platform::ColorRef mainColour, platform::ColorRef outlineColour,
                          std::uint32_t align, std::int32_t lineCount, std::int32_t lineStep);
    void addOutlinedTextLines(std::int32_t x, std::int32_t y, const char* text,
                              std::int32_t fontHeight, platform::ColorRef mainColour,
                              platform::ColorRef outlineColour, std::uint32_t align,
                              std::int32_t lineStep);
    // rect->right and rect->bottom are the box's width and height.
    void addBox(std::int32_t x, std::int32_t y, const platform::Rect* rect,
                platform::ColorRef colour, std::uint32_t alpha);
    void addHostDrawn(std::int32_t x, std::int32_t y, std::int32_t flag);
    void addHostDrawnKind(std::int32_t x, std::int32_t y, std::int32_t kind);
    void addChatPanel(std::int32_t x, std::int32_t y);

    // Sorts and draws the frame, then empties the list and resets the depth.
    void flushDrawList(const platform::DisplayDevice* device);

    // Draw depth: the high half of every key queued from now on.
    std::int32_t drawDepth() const { return drawDepth_; }
    void setDrawDepth(std::int32_t depth) { drawDepth_ = depth; }
    // Skipped when the result would reach 0xffff.
    void raiseDepth(std::int32_t amount);
    // Skipped when the result would fall below 1.
    void lowerDepth(std::int32_t amount);

    // The queued entries in insertion order.
    int entryCount() const { return used_; }
    int capacity() const { return entries_ ? kCapacity : 0; }
    const DrawEntry* entry(int index) const;

    ImageBank& images() { return images_; }
    const ImageBank& images() const { return images_; }
    DisplaySurface* imageSlot(int slot) { return images_.imageSlot(slot); }
    // The font of a text height: 10, 11, 12 or 18; any other height gives the 12 font.
    platform::Font* fontFor(std::int32_t fontHeight) const;

private:
    DrawEntry* nextEntry();
    void queueText(std::int32_t x, std::int32_t y, const char* text, std::int32_t fontHeight,
                   platform::ColorRef colour, platform::ColorRef mainColour, bool outlined,
                   std::uint32_t align);
    // Draws the queued entries by key; true when a surface was lost (the rest is dropped).
    bool drawInOrder(const platform::DisplayDevice* device);
    // Draws one entry; returns the failure code of a blit or context fetch.
    platform::HResult drawEntry(const platform::DisplayDevice* device, const DrawEntry& e);
    platform::HResult drawText(const platform::DisplayDevice* device, const DrawEntry& e);
    void recoverLostDevice(const platform::DisplayDevice* device);

    ImageBank images_;
    RendererEvents* events_ = nullptr;
    int used_ = 0;
    std::int32_t drawDepth_ = 0;
    platform::Font* font18_ = nullptr;
    platform::Font* font12_ = nullptr;
    platform::Font* font11_ = nullptr;
    platform::Font* font10_ = nullptr;
    std::unique_ptr<DrawEntry[]> entries_;
    std::unique_ptr<std::uint32_t[]> sortKeys_;
    std::unique_ptr<std::uint32_t[]> sortSpare_;  // the other half of the keys' radix sort
};

}  // namespace tolvaren
