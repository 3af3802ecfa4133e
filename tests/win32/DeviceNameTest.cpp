// Device names on the real system: it opens the device for them, so the platform and the
// settings file refuse every one.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/Files.h"
#include "chat/SettingsFile.h"

namespace tolvaren {
namespace {

TEST(DeviceNamesOnWindows, TheSystemOpensThemAndThePlatformDoesNot) {
    // What the refusal guards against: the system takes NUL for the null device, in a folder
    // and with an extension.
    for (const char* name : {"NUL", "qe\\NUL.tqd"}) {
        std::FILE* device = std::fopen(name, "wb");
        EXPECT_NE(device, nullptr) << name;
        if (device != nullptr) std::fclose(device);
    }
    for (const char* name : {"NUL", "qe\\NUL.tqd", "qe\\com1.tqd", "rz2\\Lpt9.x", "aux", "CON.", "qe\\PRN .tqd"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(platform::openFile(name, "rb"), nullptr);
        EXPECT_EQ(platform::openFile(name, "wb"), nullptr);
    }
    std::FILE* file = platform::openFile("msg.dll", "rb");
    EXPECT_NE(file, nullptr);
    if (file != nullptr) std::fclose(file);
}

TEST(DeviceNamesOnWindows, SettingsOfADeviceNamedAccountAreNeitherReadNorWritten) {
    for (const char* account : {"NUL", "com1", "Lpt2.x", "AUX"}) {
        SCOPED_TRACE(account);
        char path[SettingsFile::kPathBytes];
        EXPECT_FALSE(SettingsFile::settingsPath(account, path));
        SettingsFile settings;
        settings.record()[100] = 7;
        EXPECT_FALSE(settings.loadSettings(account));
        EXPECT_EQ(settings.record()[100], 7);
        EXPECT_FALSE(settings.saveSettings(account));
    }
    char path[SettingsFile::kPathBytes];
    ASSERT_TRUE(SettingsFile::settingsPath("NULL", path));
    EXPECT_STREQ(path, "qe\\NULL.tqd");
}

}  // namespace
}  // namespace tolvaren
