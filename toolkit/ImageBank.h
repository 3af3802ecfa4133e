// The skin images by slot number, the chat panel surface and the three region maps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/DisplayDevice.h"
#include "platform/PlatformTypes.h"
#include "toolkit/DisplaySurface.h"

namespace tolvaren {

namespace platform {
class Bitmap;
class DeviceContext;
}  // namespace platform

class ImageBank {
public:
    static constexpr int kFirstSlot = 7;
    static constexpr int kLastSlot = 260;
    static constexpr int kChatPanelSlot = 8;
    static constexpr int kChatBackgroundSlot = 9;
    static constexpr int kChatPanelWidth = 480;
    static constexpr int kChatPanelHeight = 262;
    static constexpr int kRegionMapCount = 3;
    static constexpr platform::ColorRef kTransparent = 0xFF00FF;

    ImageBank();
    ~ImageBank();
    ImageBank(const ImageBank&) = delete;
    ImageBank& operator=(const ImageBank&) = delete;

    // The slot's surface object. It lives as long as the bank, so pointers to it stay valid
    // across a release and reload (it is empty in between). Null for a number that is no slot
    // (below 7, 10 to 35, above 260).
    DisplaySurface* imageSlot(int slot);
    const DisplaySurface* imageSlot(int slot) const;
    // File of a slot ("rz2\w001.vz"); null for the chat panel, the two unused slots and non-slots.
    static const char* slotPath(int slot);
    // Slots in the order loadImages loads them; count() of them.
    static const int* loadOrder();
    static int loadOrderCount();

    void loadImages(const platform::DisplayDevice* device);
    void loadImage(const platform::DisplayDevice* device, int slot, const char* path);
    platform::HResult loadBmpSurface(const platform::DisplayDevice* device, int slot,
                                     const char* path);
    // Empties every slot; safe to repeat.
    void releaseImages();
    void createChatPanel(const platform::DisplayDevice* device);
    // Copies the chat background onto the chat panel.
    void clearChatPanel();

    void loadGdiBitmaps(platform::WindowHandle window);
    void releaseGdiBitmaps();
    // Memory context holding region map i (0 w244, 1 w218, 2 w211); null when not loaded.
    platform::DeviceContext* regionMapDC(int index) const;
    // Pixel of region map i, kInvalidColor outside it or when the map is missing.
    platform::ColorRef regionMapPixel(int index, std::int32_t x, std::int32_t y) const;

private:
    enum class FileRead { kOk, kCannotOpen, kUnusable };
    // The whole file into the bank's file buffer (kept for the next file until loadImages
    // ends); kUnusable for an empty, unreadable or oversized file.
    FileRead readFile(const char* path, std::size_t* size);
    void dropFileBuffer();
    // undecodable is set when the bytes are no image the reader takes.
    platform::HResult surfaceFromBytes(const platform::DisplayDevice* device, int slot,
                                       std::size_t size, bool* undecodable = nullptr);

    DisplaySurface slots_[kLastSlot + 1];
    std::unique_ptr<std::uint8_t[]> file_;
    std::size_t fileCapacity_ = 0;
    bool loadingAll_ = false;  // inside loadImages: the file buffer serves the next file too
    platform::Bitmap* regionBitmaps_[kRegionMapCount] = {};
    platform::DeviceContext* regionDCs_[kRegionMapCount] = {};
    platform::Bitmap* regionOldBitmaps_[kRegionMapCount] = {};
};

}  // namespace tolvaren
