// The built module loaded as a host loads it, and its table slots called by their number.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "shell/ShellTestHost.h"
#include "tolvaren/HostContext.h"
#include "tolvaren/ModuleEntry.h"
#include "shell/ModuleTestProbe.h"
#include "tolvaren/PluginObject.h"

namespace tolvaren::test {

// Slot n of the table at object: called with the object as the first argument.
template <typename R, typename... A>
R callSlot(void* object, int slot, A... args) {
    using Function = R (*)(void*, A...);
    // The first word of the object points to its table, so one dereference gives the array of
    // slots. Nothing checks the signature: R and A must match the slot's real function, and an
    // argument's deduced type counts, which is why callers write std::uint32_t{1} or cast the host
    // pointer.
    Function* table = *static_cast<Function**>(object);
    return table[slot](object, args...);
}

class LoadedModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW makes an unresolved symbol fail here rather than in the middle of a test.
        library_ = ::dlopen(TOLVAREN_TEST_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library_, nullptr) << ::dlerror();
        numberClasses = symbol<LibNumberClassesFn>(kLibNumberClassesSymbol);
        version = symbol<LibVersionFn>(kLibVersionSymbol);
        classDesc = symbol<LibClassDescFn>(kLibClassDescSymbol);
        description = symbol<LibDescriptionFn>(kLibDescriptionSymbol);
        const auto probeFn = symbol<ModuleTestProbeFn>(kModuleTestProbeSymbol);
        ASSERT_TRUE(numberClasses && version && classDesc && description && probeFn);
        probe = probeFn();
        object = classDesc(0);
        ASSERT_NE(object, nullptr);
        // The second table pointer lies one pointer behind the first; operations and callback
        // registrations are called through this address.
        api = static_cast<char*>(object) + sizeof(void*);
    }
    // Runs after a failed SetUp too, hence the null checks. Slot 2 must run before dlclose,
    // because its code lives in the library.
    void TearDown() override {
        if (object != nullptr && initialised_) {
            callSlot<std::int32_t>(object, 2, 0);
        }
        if (library_ != nullptr) {
            ::dlclose(library_);
        }
    }

    template <typename F>
    F symbol(const char* name) {
        return reinterpret_cast<F>(::dlsym(library_, name));
    }
    std::int32_t init() {
        // Set before the call, so TearDown calls slot 2 even when slot 1 reports a failure.
        initialised_ = true;
        return callSlot<std::int32_t>(object, 1, static_cast<HostContext*>(&host));
    }

    LibNumberClassesFn numberClasses = nullptr;
    LibVersionFn version = nullptr;
    LibClassDescFn classDesc = nullptr;
    LibDescriptionFn description = nullptr;
    const ModuleTestProbe* probe = nullptr;
    void* object = nullptr;
    void* api = nullptr;
    test::ShellTestHost host;

private:
    void* library_ = nullptr;
    bool initialised_ = false;
};

}  // namespace tolvaren::test
