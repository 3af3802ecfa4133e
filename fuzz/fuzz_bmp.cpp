// The BMP decoder on arbitrary bytes: decode, reverse and convert whatever it accepts, in both
// of its forms.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "toolkit/BmpImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that any read past the input is caught.
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size > 0 ? size : 1]);
    if (size > 0) std::memcpy(bytes.get(), data, size);
    // The form that converts straight from the file's bytes, then the copying one.
    tolvaren::BmpImage view;
    if (view.decodeView(bytes.get(), size)) {
        const std::size_t pitch = static_cast<std::size_t>(view.width()) * 2 + 2;
        std::vector<std::uint8_t> out(pitch * static_cast<std::size_t>(view.height()));
        view.writeRgb565(out.data(), static_cast<std::int32_t>(pitch));
    }
    tolvaren::BmpImage image;
    if (!image.decode(bytes.get(), size)) return 0;
    image.reverseRows();
    const std::size_t pitch = static_cast<std::size_t>(image.width()) * 2 + 2;
    std::vector<std::uint8_t> out(pitch * static_cast<std::size_t>(image.height()));
    image.writeRgb565(out.data(), static_cast<std::int32_t>(pitch));
    return 0;
}
