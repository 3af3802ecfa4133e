// The exported entry points.
#include "tolvaren/ModuleEntry.h"

#include "shell/MainInterface.h"
#include "shell/ModuleResources.h"
#include "bridge/ModuleValues.h"

namespace tolvaren {
namespace {

constexpr int kDescriptionBytes = 256;
// LibDescription hands out a pointer to this one static buffer, so the text outlives the call, but
// the next call writes over it. The size counts the terminator, leaving at most 255 bytes of text.
char descriptionBuffer[kDescriptionBytes];

// The library's load notification: keep the module's own instance handle.
struct LoadNotification {
    LoadNotification() { moduleValues().moduleInstance = ModuleResources::instanceHandle(); }
};
// Constructing this object stores the handle during static initialization. LibDescription depends
// on it, since loadString returns 0 for any other handle.
const LoadNotification loadNotification;

std::int32_t classCount() { return 1; }

}  // namespace
}  // namespace tolvaren

extern "C" {

TOLVAREN_EXPORT std::int32_t TOLVAREN_CDECL LibNumberClasses() { return tolvaren::classCount(); }

TOLVAREN_EXPORT std::int32_t TOLVAREN_CDECL LibVersion() { return tolvaren::classCount(); }

TOLVAREN_EXPORT void* TOLVAREN_CDECL LibClassDesc(std::int32_t index) {
    if (index != 0) {
        return nullptr;
    }
    // The cast picks the PluginObject base before the type is lost in void*. The object is static,
    // so the caller must not free it.
    return static_cast<tolvaren::PluginObject*>(&tolvaren::mainInterfaceInstance);
}

TOLVAREN_EXPORT const char* TOLVAREN_CDECL LibDescription() {
    const int length = tolvaren::ModuleResources::loadString(
        tolvaren::moduleValues().moduleInstance, tolvaren::ModuleResources::kDescriptionText,
        tolvaren::descriptionBuffer, tolvaren::kDescriptionBytes);
    return length > 0 ? tolvaren::descriptionBuffer : nullptr;
}

}  // extern "C"
