/*
 * Opens a shared library, looks up its four entry points and asks for object 0, counting as loaded
 * only when every step succeeds. Later failures go through unload, which empties the loader so
 * that load can be tried again.
 */
#include "host/ModuleLoader.h"

#include <dlfcn.h>

namespace tolvaren::host {

ModuleLoader::~ModuleLoader() { unload(); }

bool ModuleLoader::load(const std::string& path, std::string* error) {
    // The earlier library goes first, so a failed load leaves nothing loaded rather than the
    // previous module.
    unload();
    // RTLD_NOW makes an unresolved function fail here instead of at its first call.
    library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_) {
        const char* why = dlerror();
        if (error) *error = "cannot load " + path + ": " + (why ? why : "unknown error");
        return false;
    }
    auto resolve = [&](const char* symbol) -> void* {
        dlerror();
        void* p = dlsym(library_, symbol);
        if (!p && error) *error = path + " does not export " + symbol;
        return p;
    };
    void* numberClasses = resolve(kLibNumberClassesSymbol);
    // Each lookup needs the one before, so the error names the first missing symbol and a non-null
    // description proves all four were found.
    void* version = numberClasses ? resolve(kLibVersionSymbol) : nullptr;
    void* classDesc = version ? resolve(kLibClassDescSymbol) : nullptr;
    void* description = classDesc ? resolve(kLibDescriptionSymbol) : nullptr;
    if (!description) {
        unload();
        return false;
    }
    numberClasses_ = reinterpret_cast<LibNumberClassesFn>(numberClasses);
    version_ = reinterpret_cast<LibVersionFn>(version);
    classDesc_ = reinterpret_cast<LibClassDescFn>(classDesc);
    description_ = reinterpret_cast<LibDescriptionFn>(description);
    object_ = classDesc_(0);
    if (!object_) {
        if (error) *error = path + ": LibClassDesc(0) gave no object";
        unload();
        return false;
    }
    return true;
}

void* ModuleLoader::symbol(const char* name) const {
    return library_ ? dlsym(library_, name) : nullptr;
}

void ModuleLoader::unload() {
    object_ = nullptr;
    numberClasses_ = nullptr;
    version_ = nullptr;
    classDesc_ = nullptr;
    description_ = nullptr;
    if (library_) {
        dlclose(library_);
        library_ = nullptr;
    }
}

}  // namespace tolvaren::host
