/*
 * Reads each shot from three folders, builds a mask of text pixels from the first and third sets,
 * and counts the differences between the first and second outside it. The functions only count:
 * kMostDiffering is not applied here, so judging a result is left to the caller.
 */
#include "host/ScreenComparison.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace tolvaren::host {

namespace {

// Pixels are packed as three bytes each with no row padding, so pixel i starts at byte 3 * i.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    bool read(const std::string& path) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
        // Asking for plain RGB makes libpng convert other PNG layouts, so shots stored differently
        // can still be compared byte by byte.
        image.format = PNG_FORMAT_RGB;
        rgb.assign(PNG_IMAGE_SIZE(image), 0);
        if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
            png_image_free(&image);
            return false;
        }
        width = static_cast<int>(image.width);
        height = static_cast<int>(image.height);
        return true;
    }
    bool sameSize(const Shot& o) const { return width == o.width && height == o.height; }
    // Does no bounds check; call it only after sameSize has held.
    bool differs(const Shot& o, std::size_t i) const {
        return rgb[i * 3] != o.rgb[i * 3] || rgb[i * 3 + 1] != o.rgb[i * 3 + 1] || rgb[i * 3 + 2] != o.rgb[i * 3 + 2];
    }
};

// Marks every pixel within reach of a marked one, along and across the line separately.
std::vector<bool> widen(const std::vector<bool>& marks, int width, int height, int along, int across) {
    // Two passes cover a full rectangle around each mark at less cost than a direct fill. With
    // reaches 24 and 3, a mark at (100, 50) covers x 76 to 124 and y 47 to 53. Both passes clamp
    // to the picture's edges.
    std::vector<bool> rows(marks.size(), false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (marks[static_cast<std::size_t>(y * width + x)])
                for (int u = std::max(0, x - along); u <= std::min(width - 1, x + along); ++u)
                    rows[static_cast<std::size_t>(y * width + u)] = true;
    // A separate output keeps freshly set marks from being widened again.
    std::vector<bool> out(marks.size(), false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rows[static_cast<std::size_t>(y * width + x)])
                for (int v = std::max(0, y - across); v <= std::min(height - 1, y + across); ++v)
                    out[static_cast<std::size_t>(v * width + x)] = true;
    return out;
}

}  // namespace

std::vector<ScreenComparison::Result> ScreenComparison::compare(const std::string& first,
                                                                const std::string& second,
                                                                const std::string& otherFont) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a missing folder gives an empty result instead of an exception. The
    // extension test is case-sensitive.
    for (const auto& e : std::filesystem::directory_iterator(first, ec))
        if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes the results repeatable.
    std::sort(names.begin(), names.end());
    std::vector<Result> results;
    for (const std::string& name : names) {
        Result r;
        r.shot = name;
        Shot a;
        Shot b;
        Shot font;
        // All three shots must load and share one size, since the loops below use one index for
        // all. Otherwise the shot is still reported, with loaded false and both counts zero.
        r.loaded = a.read(first + "/" + name) && b.read(second + "/" + name) && font.read(otherFont + "/" + name) &&
                   a.sameSize(b) && a.sameSize(font);
        if (r.loaded) {
            std::vector<bool> text(static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height), false);
            for (std::size_t i = 0; i < text.size(); ++i) text[i] = a.differs(font, i);
            text = widen(text, a.width, a.height, kAlongLine, kAcrossLine);
            for (std::size_t i = 0; i < text.size(); ++i) {
                // A pixel in the mask counts as masked whether or not the back ends agree on it,
                // so no pixel is in both counts.
                if (text[i]) {
                    ++r.masked;
                } else if (a.differs(b, i)) {
                    ++r.differing;
                }
            }
        }
        results.push_back(r);
    }
    return results;
}

}  // namespace tolvaren::host
