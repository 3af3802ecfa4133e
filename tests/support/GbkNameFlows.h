// A player whose account name or emblem file name holds GBK codes with ASCII second bytes,
// through a host that has loaded the module: the settings file read at the first item refresh,
// written when the player leaves and read again after a new init; emblems uploaded with the
// chat command. Shared by the Linux tests and the Windows leg; each names its own files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/HostSession.h"
#include "support/CallArguments.h"
#include "support/GbkNames.h"

namespace tolvaren::test {

// Reads and writes a file of the game folder by its GBK name ("qe\\" and the account's bytes);
// read gives false when the file is not there.
struct GameFolderFiles {
    std::function<bool(const std::string& name, std::vector<std::uint8_t>* bytes)> read;
    std::function<bool(const std::string& name, const std::vector<std::uint8_t>& bytes)> write;
    std::function<void(const std::string& name)> remove;
};

class GbkNameFlows {
public:
    static constexpr std::int32_t kSettingsKey = 4242;
    static constexpr std::size_t kRecordSize = 1872;
    static constexpr std::size_t kEntry = 12 + 8;         // block 0, entry 0
    static constexpr std::size_t kNames = 12 + 448;       // block 0, name 0
    static constexpr std::uint8_t kOptions = 0x5;
    static constexpr std::uint8_t kSliderOne = 7;
    static constexpr std::uint8_t kSliderTwo = 9;

    // Leads of GBK characters whose every second byte 0x40..0x7E is assigned, on every system.
    static std::vector<std::string> sampleCodes() {
        std::vector<std::string> codes;
        for (int lead : {0x81, 0x9C, 0xB0, 0xF7})
            for (int trail = 0x40; trail <= 0x7E; ++trail) codes.push_back({static_cast<char>(lead), static_cast<char>(trail)});
        return codes;
    }

    // A settings file as another session of the account wrote it: the player's entry with
    // kOptions and the two sliders, and one listed name.
    static std::vector<std::uint8_t> writtenBefore() {
        std::vector<std::uint8_t> r(kRecordSize, 0);
        r[0] = 'T';
        r[1] = 'Q';
        r[4] = static_cast<std::uint8_t>(kRecordSize & 0xFF);
        r[5] = static_cast<std::uint8_t>(kRecordSize >> 8);
        r[8] = 1;
        std::memcpy(r.data() + kEntry, &kSettingsKey, 4);
        r[kEntry + 22] = kOptions;
        r[kEntry + 24] = kSliderOne;
        r[kEntry + 25] = kSliderTwo;
        std::memcpy(r.data() + kNames, "Orla", 4);
        return r;
    }

    // One account: its file read at the first item refresh (the option bits in the player's
    // flag byte, the sliders in the game state), a name added with the chat command, the
    // player leaving (the file written), and the file read again: after a new init, or
    // without one (where an init costs seconds) at the second item refresh, which reads the
    // file too. The session is started; it is started again under the account. Empty when
    // all held, else what did not.
    static std::string settingsRound(host::HostSession& s, const std::string& account, const GameFolderFiles& files,
                                     bool newInit = true) {
        const std::string file = "qe\\" + account + ".tqd";
        if (!files.write(file, writtenBefore())) return "the test could not write " + hexBytes(file);
        std::string failed;
        auto check = [&](bool ok, const char* what) {
            if (!ok) failed += std::string(failed.empty() ? "" : "; ") + what;
        };
        for (int round = 0; round < 2; ++round) {
            s.records().character(0).setSettingsKey(kSettingsKey);
            s.records().character(0).setFlags(0);
            s.records().gameState().setU8(5778, 0);
            s.records().gameState().setU8(5779, 0);
            if (round == 0 || newInit) {
                s.shutdown();
                s.host().setAccountName(account);
                if (s.start() != 0) return "init failed";
                // The bars slide in and the chat line takes the keyboard.
                s.frames(25);
            }
            s.call("loadPlayerItems", {number(0)});
            s.frames(1);
            check((s.records().character(0).flags() & 0xF) == kOptions, round == 0 ? "options not read" : "options not read again");
            check(s.records().gameState().u8(5778) == kSliderOne && s.records().gameState().u8(5779) == kSliderTwo,
                  round == 0 ? "sliders not read" : "sliders not read again");
            if (round == 1) break;
            s.call("setChatInput", {text("/addname Friend")});
            s.keyPress(0x0D);
            leave(s);
            std::vector<std::uint8_t> after;
            check(files.read(file, &after) && after.size() == kRecordSize, "not written");
            if (after.size() == kRecordSize) {
                check(std::memcmp(after.data() + kNames, "Orla", 5) == 0 &&
                          std::memcmp(after.data() + kNames + 17, "Friend", 7) == 0,
                      "names not written");
                check(after[kEntry + 22] == kOptions && after[kEntry + 24] == kSliderOne, "entry not written");
            }
        }
        files.remove(file);
        return failed;
    }

    // Each name's emblem (a bitmap of its own) written into the game folder, then
    // "/gemblem NAME" entered through the host's setChatInput and Enter by a guild leader.
    // The names whose own pixels did not reach the host, each with what happened instead.
    static std::vector<std::string> uploadEmblems(host::HostSession& s, const std::vector<std::string>& names,
                                                  const GameFolderFiles& files) {
        std::vector<std::string> missed;
        s.records().character(0).setGuildRole(1);
        s.frames(1);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto seed = static_cast<std::uint8_t>(i * 7);
            if (!files.write(names[i], emblemBitmap(seed))) {
                missed.push_back(hexBytes(names[i]) + ": the test could not write it");
                continue;
            }
            s.recorder().clear();
            s.call("setChatInput", {text("/gemblem " + names[i])});
            s.keyPress(0x0D);
            const std::vector<host::RecordedCall> uploads = s.recorder().callsOf("hostUploadGuildEmblem");
            if (uploads.size() != 1 || uploads[0].args.empty() || uploads[0].args[0].text != emblemUpload(seed))
                missed.push_back(hexBytes(names[i]) + ": " + std::to_string(uploads.size()) + " uploads");
            files.remove(names[i]);
        }
        return missed;
    }

private:
    // Esc opens the exit confirmation; Enter alone confirms it, which saves the settings.
    static void leave(host::HostSession& s) {
        s.key(0x1B, true);
        s.frames(1);
        s.key(0x1B, false);
        s.frames(25);
        s.key(0x0D, true);
        s.frames(1);
        s.key(0x0D, false);
        s.frames(2);
    }
};

}  // namespace tolvaren::test
