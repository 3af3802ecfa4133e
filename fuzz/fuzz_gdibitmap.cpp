// The platform's bitmap reader (region maps) on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/Gdi.h"
#include "platform/soft/BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that any read past the input is caught.
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size > 0 ? size : 1]);
    if (size > 0) std::memcpy(bytes.get(), data, size);
    tolvaren::platform::Bitmap* bitmap = tolvaren::platform::soft::BmpReader::read(bytes.get(), size);
    if (bitmap != nullptr) tolvaren::platform::deleteBitmap(bitmap);
    return 0;
}
