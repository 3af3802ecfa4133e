/*
 * Opens the module and resolves its four exports in the constructor, then keeps it open until the
 * destructor, so the function pointers it hands out must not outlive it.
 */
#include "ModuleLibrary.h"

// The dynamic loader's calls, declared here rather than taken from the system's header.
extern "C" {
void* dlopen(const char* file, int mode) noexcept;
void* dlsym(void* handle, const char* name) noexcept;
int dlclose(void* handle) noexcept;
char* dlerror() noexcept;
}

namespace {

constexpr int kLoadNow = 0x2;

template <class Fn>
Fn entry(void* handle, const char* name) {
    return handle != nullptr ? reinterpret_cast<Fn>(dlsym(handle, name)) : nullptr;
}

}  // namespace

ModuleLibrary::ModuleLibrary(const char* path) {
    handle_ = dlopen(path, kLoadNow);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        // error() returns the loader's own text uncopied, so it must be read before the next
        // loader call.
        error_ = why != nullptr ? why : "cannot load the module";
        return;
    }
    numberClasses_ = entry<tolvaren::LibNumberClassesFn>(handle_, tolvaren::kLibNumberClassesSymbol);
    version_ = entry<tolvaren::LibVersionFn>(handle_, tolvaren::kLibVersionSymbol);
    classDesc_ = entry<tolvaren::LibClassDescFn>(handle_, tolvaren::kLibClassDescSymbol);
    description_ = entry<tolvaren::LibDescriptionFn>(handle_, tolvaren::kLibDescriptionSymbol);
    // loaded() tests description_ alone, so a gap among the other three has to clear it.
    if (numberClasses_ == nullptr || version_ == nullptr || classDesc_ == nullptr) description_ = nullptr;
    error_ = description_ != nullptr ? "" : "the module lacks one of its four exports";
}

ModuleLibrary::~ModuleLibrary() {
    // A library that opened but lacks an export is closed here too.
    if (handle_ != nullptr) dlclose(handle_);
}
