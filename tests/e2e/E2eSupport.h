// Helpers shared by the end-to-end tests.
#pragma once

#include <png.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace tolvaren::e2e {

// Gives tests a PNG's dimensions and a file's raw bytes; an unreadable file shows as ok false or
// an empty string, never as an exception.
struct PngSize {
    bool ok = false;
    unsigned width = 0;
    unsigned height = 0;
};

inline PngSize pngSize(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    PngSize s;
    if (png_image_begin_read_from_file(&image, path.c_str())) {
        s.ok = true;
        s.width = image.width;
        s.height = image.height;
        // Only the header was read, with no finishing read to release libpng's state, so it is
        // freed here.
        png_image_free(&image);
    }
    return s;
}

inline std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace tolvaren::e2e
