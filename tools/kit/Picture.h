// An RGB888 picture, row 0 at the top, that the writers turn into image files.
#pragma once

#include <cstdint>
#include <vector>

namespace tolvaren::kit {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour every skin image treats as transparent.
constexpr Rgb kMagenta{0xFF, 0x00, 0xFF};

class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Rgb fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // Reads outside the picture give black; writes outside are dropped.
    Rgb at(int x, int y) const;
    void set(int x, int y, Rgb colour);
    void fillRect(int x, int y, int w, int h, Rgb colour);
    void frameRect(int x, int y, int w, int h, Rgb colour);
    // Cuts each corner along a diagonal of the given length to magenta.
    void cutCorners(int length);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

}  // namespace tolvaren::kit
