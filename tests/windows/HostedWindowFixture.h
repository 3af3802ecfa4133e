// A window fixture in the generated game folder: the skins loaded, the message texts' library
// open and every host callback recorded.
#pragma once

#include "bridge/HostCalls.h"
#include "host/CallRecorder.h"
#include "platform/User.h"
#include "platform/soft/SoftPlatform.h"
#include "toolkit/MessageTexts.h"
#include "windows/WindowTestSupport.h"

namespace tolvaren::test {

class HostedWindowFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        soft::setGameRoot(TOLVAREN_ASSET_DIR);
        renderer.images().loadImages(&display.device);
        library_ = pf::loadLibrary("msg.dll");
        setMessageLibrary(library_);
        recorder.activate();
#define HOSTED_WINDOW_RECORD_(slot, name, Ret, params, args) \
    hostCallbacks().name = &host::CallRecorder::Thunks::name;
        TOLVAREN_HOST_CALLBACKS(HOSTED_WINDOW_RECORD_)
#undef HOSTED_WINDOW_RECORD_
    }
    void TearDown() override {
        setMessageLibrary(nullptr);
        if (library_ != nullptr) pf::freeLibrary(library_);
        soft::setGameRoot("");
        WindowFixture::TearDown();
    }

    host::CallRecorder recorder;

private:
    pf::ModuleHandle library_ = nullptr;
};

}  // namespace tolvaren::test
