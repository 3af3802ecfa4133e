// The module library opened at run time, its four entry points resolved by their plain names.
#pragma once

#include "tolvaren/ModuleEntry.h"

class ModuleLibrary {
public:
    explicit ModuleLibrary(const char* path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // False when the library did not load or lacks one of the four exports.
    bool loaded() const { return description_ != nullptr; }
    const char* error() const { return error_; }

    tolvaren::LibNumberClassesFn numberClasses() const { return numberClasses_; }
    tolvaren::LibVersionFn version() const { return version_; }
    tolvaren::LibClassDescFn classDesc() const { return classDesc_; }
    tolvaren::LibDescriptionFn description() const { return description_; }

private:
    void* handle_ = nullptr;
    const char* error_ = "not loaded";
    tolvaren::LibNumberClassesFn numberClasses_ = nullptr;
    tolvaren::LibVersionFn version_ = nullptr;
    tolvaren::LibClassDescFn classDesc_ = nullptr;
    tolvaren::LibDescriptionFn description_ = nullptr;
};
