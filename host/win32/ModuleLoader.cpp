/*
 * Brings a module DLL from a path to a usable object: load the library, redirect its clock,
 * resolve four exports, then ask for class 0. The clock is redirected before any export is called,
 * so those calls already see the host's time. A failure once the library is loaded passes through
 * unload, leaving the loader either complete or empty.
 */
#include "host/ModuleLoader.h"

#include <windows.h>

#include "host/win32/ModuleClock.h"

namespace tolvaren::host {

ModuleLoader::~ModuleLoader() { unload(); }

bool ModuleLoader::load(const std::string& path, std::string* error) {
    unload();
    HMODULE library = LoadLibraryA(path.c_str());
    if (library == nullptr) {
        if (error) *error = "cannot load " + path + ": error " + std::to_string(GetLastError());
        return false;
    }
    // Stored before the checks below, since unload frees only what library_ holds.
    library_ = library;
    // Its time is the host's, as the soft back end's fake clock gives it.
    if (!ModuleClock::install(library)) {
        if (error) *error = path + " imports no GetTickCount";
        unload();
        return false;
    }
    auto resolve = [&](const char* symbol) -> void* {
        void* p = reinterpret_cast<void*>(GetProcAddress(library, symbol));
        if (!p && error) *error = path + " does not export " + symbol;
        return p;
    };
    // Each lookup runs only if the one before it succeeded, so the error names the first missing
    // export and testing the last pointer covers all four.
    void* numberClasses = resolve(kLibNumberClassesSymbol);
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
    return library_ ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library_), name)) : nullptr;
}

void ModuleLoader::unload() {
    // These point into the DLL and would dangle once it is freed. A repeated call finds library_
    // null and does nothing more.
    object_ = nullptr;
    numberClasses_ = nullptr;
    version_ = nullptr;
    classDesc_ = nullptr;
    description_ = nullptr;
    if (library_) {
        ModuleClock::release();
        FreeLibrary(static_cast<HMODULE>(library_));
        library_ = nullptr;
    }
}

}  // namespace tolvaren::host
