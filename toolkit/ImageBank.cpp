/*
 * Fills numbered image slots with off-screen surfaces decoded from BMP files, and holds a few
 * region maps as GDI bitmaps whose pixels can be read. A static table built from slot runs gives
 * each slot its path and the order of loading. For each entry loadImages has the file read into
 * one shared buffer, its signature checked, its rows written to a surface and the colour key set.
 * The chat panel is created after that, because it is filled from the chat background slot.
 */
#include "toolkit/ImageBank.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "platform/DeviceContext.h"
#include "platform/Diagnostics.h"
#include "platform/Files.h"
#include "platform/Gdi.h"
#include "platform/Surface.h"
#include "platform/User.h"
#include "toolkit/BmpImage.h"
#include "toolkit/DisplayOps.h"

namespace tolvaren {

namespace {

// Slot runs: first to last slot, file numbers counting down from number; or one named file.
struct SlotRun {
    int first;
    int last;
    const char* prefix;  // "w", "b"; null when path names the file
    int number;
    const char* path;
};

// The runs do not overlap, and slots 165 and 172 belong to none, so they have no path and are not
// loaded. One file may serve two slots: 108 and 110 both take number 347.
constexpr SlotRun kSlotRuns[] = {
    {7, 7, nullptr, 0, "rz2\\item_all.bmp"},
    {9, 9, nullptr, 0, "rz2\\chat.vz"},
    {36, 36, nullptr, 0, "qe\\party.dat"},
    {37, 38, "w", 341, nullptr},
    {39, 39, "w", 337, nullptr},
    {40, 40, "w", 332, nullptr},
    {41, 41, "w", 328, nullptr},
    {42, 42, "w", 325, nullptr},
    {43, 43, "w", 321, nullptr},
    {44, 44, "w", 314, nullptr},
    {45, 48, "w", 311, nullptr},
    {49, 50, "w", 306, nullptr},
    {51, 51, "w", 312, nullptr},
    {52, 55, "w", 303, nullptr},
    {56, 57, "w", 295, nullptr},
    {58, 61, "w", 291, nullptr},
    {62, 67, "w", 281, nullptr},
    {68, 69, "w", 272, nullptr},
    {70, 74, "w", 268, nullptr},
    {75, 76, "w", 258, nullptr},
    {77, 77, "b", 105, nullptr},
    {78, 78, nullptr, 0, "rz2\\b104_1.vz"},
    {79, 79, "w", 234, nullptr},
    {80, 80, "w", 123, nullptr},
    {81, 81, "b", 104, nullptr},
    {82, 82, nullptr, 0, "rz2\\Sw001bt.vz"},
    {83, 86, "w", 122, nullptr},
    {87, 101, "w", 115, nullptr},
    {102, 105, "b", 103, nullptr},
    {106, 107, "w", 361, nullptr},
    {108, 109, "w", 347, nullptr},
    {110, 110, "w", 347, nullptr},
    {111, 111, "w", 344, nullptr},
    {112, 112, nullptr, 0, "rz2\\w201g.vz"},
    {113, 114, "w", 343, nullptr},
    {115, 118, "w", 336, nullptr},
    {119, 120, "w", 330, nullptr},
    {121, 121, "w", 326, nullptr},
    {122, 122, "w", 324, nullptr},
    {123, 126, "w", 318, nullptr},
    {127, 128, "w", 297, nullptr},
    {129, 129, nullptr, 0, "rz2\\w016_1.vz"},
    {130, 130, nullptr, 0, "rz2\\w014_1.vz"},
    {131, 131, "w", 286, nullptr},
    {132, 134, "w", 284, nullptr},
    {135, 136, "w", 260, nullptr},
    {137, 140, "w", 253, nullptr},
    {141, 141, "w", 247, nullptr},
    {142, 142, "w", 245, nullptr},
    {143, 146, "w", 243, nullptr},
    {147, 147, "w", 244, nullptr},
    {148, 148, "w", 238, nullptr},
    {149, 150, "w", 236, nullptr},
    {151, 164, "w", 232, nullptr},
    {166, 171, "w", 217, nullptr},
    {173, 181, "w", 210, nullptr},
    {182, 182, nullptr, 0, "rz2\\w201p.vz"},
    {183, 183, "w", 201, nullptr},
    {184, 188, "b", 10, nullptr},
    {189, 189, "w", 349, nullptr},
    {190, 190, "w", 350, nullptr},
    {191, 191, "w", 348, nullptr},
    {192, 192, "w", 352, nullptr},
    {193, 193, "w", 353, nullptr},
    {194, 194, "w", 354, nullptr},
    {195, 195, "w", 355, nullptr},
    {196, 196, "w", 345, nullptr},
    {197, 198, "w", 339, nullptr},
    {199, 199, "w", 331, nullptr},
    {200, 200, "w", 327, nullptr},
    {201, 201, "w", 323, nullptr},
    {202, 203, "w", 320, nullptr},
    {204, 204, "w", 313, nullptr},
    {205, 205, "w", 307, nullptr},
    {206, 206, "w", 304, nullptr},
    {207, 208, "w", 299, nullptr},
    {209, 210, "w", 293, nullptr},
    {211, 211, "w", 287, nullptr},
    {212, 212, "w", 285, nullptr},
    {213, 215, "w", 275, nullptr},
    {216, 217, "w", 270, nullptr},
    {218, 220, "w", 263, nullptr},
    {221, 223, "w", 256, nullptr},
    {224, 225, "w", 249, nullptr},
    {226, 226, "w", 246, nullptr},
    {227, 227, "w", 29, nullptr},
    {228, 228, "w", 239, nullptr},
    {229, 229, "w", 237, nullptr},
    {230, 230, "w", 233, nullptr},
    {231, 233, "w", 28, nullptr},
    {234, 234, nullptr, 0, "rz2\\Sw001.vz"},
    {235, 240, "w", 25, nullptr},
    {241, 241, nullptr, 0, "rz2\\w019_1.vz"},
    {242, 260, "w", 19, nullptr},
};

// The longest path in the table, rz2\item_all.bmp, takes 17 bytes with its terminator. snprintf
// would silently cut one that does not fit.
constexpr int kPathBytes = 24;

struct SlotTable {
    char paths[ImageBank::kLastSlot + 1][kPathBytes] = {};
    int order[ImageBank::kLastSlot + 1] = {};
    int orderCount = 0;

    SlotTable() {
        for (const SlotRun& run : kSlotRuns) {
            for (int slot = run.first; slot <= run.last; ++slot) {
                if (run.path != nullptr) {
                    std::snprintf(paths[slot], kPathBytes, "%s", run.path);
                } else {
                    // The run 45 to 48 with number 311 gives slot 45 rz2\w311.vz and slot 48
                    // rz2\w308.vz. Numbers are padded to three digits, so slot 260 gets
                    // rz2\w001.vz.
                    std::snprintf(paths[slot], kPathBytes, "rz2\\%s%03d.vz", run.prefix,
                                  run.number - (slot - run.first));
                }
            }
        }
        // Ascending, except that 119 follows 40, 51 follows 44 and the chat background comes last.
        auto add = [this](int slot) { order[orderCount++] = slot; };
        for (int slot = ImageBank::kFirstSlot; slot <= ImageBank::kLastSlot; ++slot) {
            // These three are left out of the plain walk because they are added at their own
            // places. Each slot thus enters the order once at most, and order cannot run over.
            if (slot == 119 || slot == 51 || slot == ImageBank::kChatBackgroundSlot) continue;
            if (paths[slot][0] == '\0') continue;
            add(slot);
            if (slot == 40) add(119);
            if (slot == 44) add(51);
        }
        add(ImageBank::kChatBackgroundSlot);
    }
};

// Built on the first call and kept until the program ends, so the pointers that slotPath and
// loadOrder hand out stay valid.
const SlotTable& slotTable() {
    static const SlotTable table;
    return table;
}

struct RegionMapFile {
    const char* path;
    int width;
    int height;
};
constexpr RegionMapFile kRegionMaps[ImageBank::kRegionMapCount] = {
    {"rz2\\w244.vz", 400, 200},
    {"rz2\\w218.vz", 400, 200},
    {"rz2\\w211.vz", 320, 160},
};

// Code page 949 texts of the two image errors.
constexpr char kCaptionError[] = "ERROR";
// "파일이 없거나 열수 없는 파일입니다. %s"
constexpr char kTextCannotOpen[] =
    "\xC6\xC4\xC0\xCF\xC0\xCC \xBE\xF8\xB0\xC5\xB3\xAA \xBF\xAD\xBC\xF6 \xBE\xF8\xB4\xC2 "
    "\xC6\xC4\xC0\xCF\xC0\xD4\xB4\xCF\xB4\xD9. %s";
// "BMP 파일이 아닙니다. %s"
constexpr char kTextNotBmp[] = "BMP \xC6\xC4\xC0\xCF\xC0\xCC \xBE\xC6\xB4\xD5\xB4\xCF\xB4\xD9. %s";

// The format must hold exactly one %s, for the path, and device must not be null. Both texts are
// code page 949 bytes, hence the code page given to the box.
void showImageError(const platform::DisplayDevice* device, const char* format, const char* path) {
    char text[512];
    std::snprintf(text, sizeof text, format, path);
    platform::messageBox(device->ownerWindow, text, kCaptionError, platform::kMbOk,
                         platform::kCodePageKorean);
}

// In a language the support desk reads, beside the box, and for a damaged file the box does
// not name.
void reportImageFile(const char* path, const char* what) {
    char cause[96];
    char line[192];
    // The cause names the file but not what went wrong, so different failures of one file share
    // one cause.
    std::snprintf(cause, sizeof cause, "skin:%s", path);
    std::snprintf(line, sizeof line, "skin \"%s\" %s: what is drawn with it has no picture", path, what);
    platform::reportOnce(cause, line);
}

// Larger than any image of at most 8192 x 8192 pixels at 24 bits.
constexpr long kMaxImageFileBytes = 256L * 1024 * 1024;

}  // namespace

ImageBank::ImageBank() = default;

ImageBank::~ImageBank() {
    releaseImages();
    releaseGdiBitmaps();
}

// Accepts kFirstSlot to kChatBackgroundSlot and 36 to kLastSlot; the numbers between the two
// ranges give null. A pointer returned here may still be to an empty surface, for example for slot
// 165, which has no file.
DisplaySurface* ImageBank::imageSlot(int slot) {
    if (slot < kFirstSlot || slot > kLastSlot || (slot > kChatBackgroundSlot && slot < 36)) {
        return nullptr;
    }
    return &slots_[slot];
}

const DisplaySurface* ImageBank::imageSlot(int slot) const {
    // The cast only reuses the range check above; nothing is changed, and the caller gets a const
    // pointer again.
    return const_cast<ImageBank*>(this)->imageSlot(slot);
}

// Null both for a number out of range and for a slot without a file, such as 172.
const char* ImageBank::slotPath(int slot) {
    if (slot < 0 || slot > kLastSlot) return nullptr;
    const char* p = slotTable().paths[slot];
    return p[0] != '\0' ? p : nullptr;
}

// Only the first loadOrderCount entries count; the rest of the array is zero.
const int* ImageBank::loadOrder() { return slotTable().order; }

int ImageBank::loadOrderCount() { return slotTable().orderCount; }

void ImageBank::loadImages(const platform::DisplayDevice* device) {
    if (device == nullptr) return;
    const SlotTable& table = slotTable();
    // While this is set, dropFileBuffer does nothing, so one buffer serves the whole run and grows
    // only when a larger file comes. It must be cleared before the drop below, or the buffer would
    // stay allocated.
    loadingAll_ = true;
    for (int i = 0; i < table.orderCount; ++i) {
        const int slot = table.order[i];
        // A file that fails does not stop the run; the slots after it are still loaded.
        loadImage(device, slot, table.paths[slot]);
    }
    loadingAll_ = false;
    dropFileBuffer();
    createChatPanel(device);
}

void ImageBank::dropFileBuffer() {
    if (loadingAll_) return;
    file_.reset();
    // Reset together with the buffer, because readFile trusts the capacity when it decides whether
    // to allocate.
    fileCapacity_ = 0;
}

// On return the first *size bytes of file_ are the file's. kUnusable can still come with a size
// above zero, from a header or a short read, so that the caller can tell a damaged BMP from
// another kind of file.
ImageBank::FileRead ImageBank::readFile(const char* path, std::size_t* size) {
    *size = 0;
    std::FILE* f = platform::openFile(path, "rb");
    if (f == nullptr) return FileRead::kCannotOpen;
    // Stays -1 when the seek fails, which sends the file down the unusable path below.
    long length = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) length = std::ftell(f);
    // An empty file, one above the size limit and one that cannot be measured or rewound all end
    // here. An 8192 x 8192 picture at 24 bits needs about 201 million bytes, and the limit is
    // about 268 million.
    if (length <= 0 || length > kMaxImageFileBytes || std::fseek(f, 0, SEEK_SET) != 0) {
        // Still the header, for the signature check.
        std::fseek(f, 0, SEEK_SET);
        unsigned char header[14] = {};
        const std::size_t got = std::fread(header, 1, sizeof header, f);
        std::fclose(f);
        // A buffer left from an earlier file is used again when it is large enough. Fewer than two
        // bytes cannot hold the signature, so size then stays 0.
        if (got >= 2 && fileCapacity_ < sizeof header) {
            file_.reset(new (std::nothrow) std::uint8_t[sizeof header]);
            fileCapacity_ = file_ ? sizeof header : 0;
        }
        if (got >= 2 && fileCapacity_ >= sizeof header) {
            std::memcpy(file_.get(), header, got);
            *size = got;
        }
        return FileRead::kUnusable;
    }
    const auto n = static_cast<std::size_t>(length);
    // The buffer only grows here. The old contents are not carried over, and a failed allocation
    // leaves a null buffer with capacity 0, so nothing is read and the result is kUnusable.
    if (n > fileCapacity_) {
        file_.reset(new (std::nothrow) std::uint8_t[n]);
        fileCapacity_ = file_ ? n : 0;
    }
    std::size_t got = 0;
    if (file_) got = std::fread(file_.get(), 1, n, f);
    std::fclose(f);
    *size = got;
    return got == n ? FileRead::kOk : FileRead::kUnusable;
}

// Loads one slot and reports failures itself. A file that cannot be opened or is no BMP brings up
// a box and a report, a damaged one only the report.
void ImageBank::loadImage(const platform::DisplayDevice* device, int slot, const char* path) {
    DisplaySurface* target = imageSlot(slot);
    if (device == nullptr || target == nullptr || path == nullptr) return;
    // Released before the read, so a missing or wrong file leaves the slot empty instead of
    // showing its former picture.
    target->releaseSurface();

    // One read of the whole file serves the signature check and the decoding.
    std::size_t size = 0;
    const FileRead read = readFile(path, &size);
    if (read == FileRead::kCannotOpen) {
        showImageError(device, kTextCannotOpen, path);
        reportImageFile(path, "is missing or cannot be opened");
        return;
    }
    // The size is tested first because file_ may be null when nothing was read.
    if (size < 2 || file_[0] != 'B' || file_[1] != 'M') {
        dropFileBuffer();
        showImageError(device, kTextNotBmp, path);
        reportImageFile(path, "is not a BMP file");
        return;
    }
    bool damaged = read != FileRead::kOk;
    // The result is not used. A surface that cannot be created is not the file's fault, so only a
    // failed decoding sets damaged.
    if (!damaged) surfaceFromBytes(device, slot, size, &damaged);
    dropFileBuffer();
    if (damaged) reportImageFile(path, "is damaged");
    // Without a surface there is nothing to set the key on.
    if (!target->empty()) DisplayOps::setColorKey(target, kTransparent);
}

// The quiet counterpart of loadImage: it shows no box, writes no report and sets no colour key,
// and the caller learns the outcome from the result. A file that cannot be read in full gives
// kFail.
platform::HResult ImageBank::loadBmpSurface(const platform::DisplayDevice* device, int slot,
                                            const char* path) {
    if (imageSlot(slot) == nullptr || path == nullptr) return platform::kInvalidArg;
    std::size_t size = 0;
    platform::HResult r = platform::kFail;
    if (readFile(path, &size) == FileRead::kOk) r = surfaceFromBytes(device, slot, size);
    dropFileBuffer();
    return r;
}

// Expects the file's bytes in file_, with size telling how many are valid. undecodable may be
// null; it is set to true on a failed decoding and otherwise left as it was, so the caller must
// initialise it.
platform::HResult ImageBank::surfaceFromBytes(const platform::DisplayDevice* device, int slot,
                                              std::size_t size, bool* undecodable) {
    DisplaySurface* target = imageSlot(slot);
    if (target == nullptr) return platform::kInvalidArg;
    // The rows go from the file's bytes straight into the surface, bottom row last.
    BmpImage image;
    // The image is a view of file_, so the buffer must not be dropped or read into again before
    // writeRgb565 is done.
    if (!image.decodeView(file_.get(), size)) {
        if (undecodable != nullptr) *undecodable = true;
        return platform::kFail;
    }

    platform::HResult r =
        DisplayOps::createOffscreenSurface(device, target, image.width(), image.height());
    if (r != platform::kOk) return r;
    // The rows are written at the picture's size, so a smaller surface would be written past its
    // end.
    if (target->width() < image.width() || target->height() < image.height()) {
        target->releaseSurface();
        return platform::kFail;
    }
    platform::LockedRect locked;
    r = target->surface()->lock(nullptr, &locked, platform::kLockWait);
    if (r != platform::kOk) return r;
    // Rows in the surface lie pitch bytes apart, which can be more than the picture's width times
    // two.
    image.writeRgb565(locked.bits, locked.pitch);
    target->surface()->unlock();
    return platform::kOk;
}

void ImageBank::releaseImages() {
    slots_[kChatPanelSlot].releaseSurface();
    slots_[kFirstSlot].releaseSurface();
    // Starts at 36 because the numbers between the chat background and 36 are not used, as in
    // imageSlot.
    for (int slot = 36; slot <= kLastSlot; ++slot) slots_[slot].releaseSurface();
    slots_[kChatBackgroundSlot].releaseSurface();
}

// The panel has no file of its own. Its first contents come from the background, so that slot must
// be loaded before this is called.
void ImageBank::createChatPanel(const platform::DisplayDevice* device) {
    DisplaySurface* panel = &slots_[kChatPanelSlot];
    DisplayOps::createOffscreenSurface(device, panel, kChatPanelWidth, kChatPanelHeight);
    DisplayOps::setColorKey(panel, kTransparent);
    clearChatPanel();
}

// Copies the background over the panel, which removes whatever was drawn there. The null
// rectangles stand for the whole of both surfaces. When either is missing, the panel is left as it
// is.
void ImageBank::clearChatPanel() {
    DisplaySurface* panel = &slots_[kChatPanelSlot];
    DisplaySurface* background = &slots_[kChatBackgroundSlot];
    if (panel->empty() || background->empty()) return;
    panel->surface()->blt(nullptr, background->surface(), nullptr, platform::kBltWait, nullptr);
}

void ImageBank::loadGdiBitmaps(platform::WindowHandle window) {
    // Lets the maps be loaded again without losing the handles of the earlier ones.
    releaseGdiBitmaps();
    for (int i = 0; i < kRegionMapCount; ++i) {
        regionBitmaps_[i] =
            platform::loadBitmapFromFile(kRegionMaps[i].path, kRegionMaps[i].width,
                                         kRegionMaps[i].height);
        regionDCs_[i] = platform::createCompatibleDC(window);
        if (regionDCs_[i] != nullptr && regionBitmaps_[i] != nullptr) {
            // The bitmap that was in the context is kept, because it has to be selected back
            // before ours can be deleted.
            regionOldBitmaps_[i] = regionDCs_[i]->selectBitmap(regionBitmaps_[i]);
        }
    }
}

void ImageBank::releaseGdiBitmaps() {
    for (int i = 0; i < kRegionMapCount; ++i) {
        if (regionDCs_[i] != nullptr) {
            // GDI does not delete a bitmap that is still selected into a context, so the old one
            // goes back first, then the context goes and the bitmap last. The pointers are cleared
            // on the way, so a second call finds nothing to do.
            if (regionBitmaps_[i] != nullptr) regionDCs_[i]->selectBitmap(regionOldBitmaps_[i]);
            platform::deleteDC(regionDCs_[i]);
            regionDCs_[i] = nullptr;
        }
        if (regionBitmaps_[i] != nullptr) {
            platform::deleteBitmap(regionBitmaps_[i]);
            regionBitmaps_[i] = nullptr;
        }
        regionOldBitmaps_[i] = nullptr;
    }
}

platform::DeviceContext* ImageBank::regionMapDC(int index) const {
    // A context can exist although its bitmap failed to load. It would then hold only the default
    // bitmap of a new context, so null is returned instead.
    if (index < 0 || index >= kRegionMapCount || regionBitmaps_[index] == nullptr) return nullptr;
    return regionDCs_[index];
}

// A bad index or a map that did not load gives kInvalidColor. The coordinates are not checked here
// but passed on to getPixel.
platform::ColorRef ImageBank::regionMapPixel(int index, std::int32_t x, std::int32_t y) const {
    platform::DeviceContext* dc = regionMapDC(index);
    if (dc == nullptr) return platform::kInvalidColor;
    return dc->getPixel(x, y);
}

}  // namespace tolvaren
