/*
 * Builds the generated game folder in memory as pairs of path and bytes, then puts it on disk. The
 * game's own files and the fuzz seeds are two separate lists, and write joins them before it
 * touches the disk. Each seed group has its own subfolder and pairs good files with one file per
 * malformed kind. Writing goes in list order and stops at the first failure, leaving the files
 * written so far in place.
 */
#include "tools/kit/GameFolder.h"

#include <filesystem>
#include <fstream>

#include "tools/kit/BmpWriter.h"
#include "tools/kit/ChineseCatalogue.h"
#include "tools/kit/DropSourceFileWriter.h"
#include "tools/kit/GuideFileWriter.h"
#include "tools/kit/MessageCatalogue.h"
#include "tools/kit/MsgDllWriter.h"
#include "tools/kit/QuestScriptWriter.h"
#include "tools/kit/ScenePicture.h"
#include "tools/kit/SkinSet.h"

namespace tolvaren::kit {

namespace {

// Takes the characters as they are and adds no terminating zero: "0 0 0" becomes five bytes.
std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

std::vector<GeneratedFile> GameFolder::gameFiles(GameLanguage language) {
    std::vector<GeneratedFile> files = SkinSet::generate();
    // The language decides msg.dll alone; the other files come out the same for both languages.
    const MessageTexts& texts =
        language == GameLanguage::Chinese ? ChineseCatalogue::texts() : MessageCatalogue::texts();
    files.push_back({"msg.dll", writeMsgDll(texts)});
    files.push_back({"config.cfg", bytesOf("0 0 0")});
    // The chat word list: one placeholder word and its replacement.
    files.push_back({"rz2/icurse.spr", bytesOf("; chat word list\nbadword\tnice\n")});
    files.push_back({"quest_scr.bin", writeQuestScript(sampleQuestScript())});
    files.push_back({"em.bin", writeGuideFile(sampleGuideFile())});
    files.push_back({"mds.bin", writeDropSourceFile(sampleDropSourceFile())});
    // For the host, which draws the world under the interface.
    files.push_back({ScenePicture::kFileName, writeBmp(ScenePicture::paint(), BmpFormat::Rgb24)});
    return files;
}

std::vector<GeneratedFile> GameFolder::seedFiles() {
    std::vector<GeneratedFile> files;
    const std::string bmp = "seeds/fuzz_bmp/";
    const Picture base = malformedBmpBasePicture();
    files.push_back({bmp + "valid_8bit.bmp", writeBmp(base, BmpFormat::Indexed8)});
    files.push_back({bmp + "valid_8bit_top_down.bmp", writeBmp(base, BmpFormat::Indexed8TopDown)});
    files.push_back({bmp + "valid_24bit.bmp", writeBmp(base, BmpFormat::Rgb24)});
    files.push_back({bmp + "valid_24bit_top_down.bmp", writeBmp(base, BmpFormat::Rgb24TopDown)});
    // Three 24-bit pixels take 9 bytes and BMP rows are padded to a multiple of four, so each row
    // here ends in 3 padding bytes.
    files.push_back({bmp + "valid_24bit_3px.bmp", writeBmp(Picture(3, 5, kMagenta), BmpFormat::Rgb24)});
    for (const MalformedBmpInfo& k : malformedBmpKinds())
        files.push_back({bmp + k.name + ".bmp", writeMalformedBmp(k.kind)});

    const std::string dll = "seeds/fuzz_msgdll/";
    const MessageTexts& texts = MessageCatalogue::texts();
    files.push_back({dll + "msg.dll", writeMsgDll(texts)});
    for (const MalformedMsgDllInfo& k : malformedMsgDllKinds())
        files.push_back({dll + k.name + ".dll", writeMalformedMsgDll(k.kind, texts)});

    const std::string quest = "seeds/fuzz_questscript/";
    files.push_back({quest + "quest_scr.bin", writeQuestScript(sampleQuestScript())});
    files.push_back({quest + "base.bin", writeQuestScript(malformedQuestScriptBase())});
    for (const MalformedQuestScriptInfo& k : malformedQuestScriptKinds())
        files.push_back({quest + k.name + ".bin", writeMalformedQuestScript(k.kind)});

    const std::string guide = "seeds/fuzz_guidefile/";
    files.push_back({guide + "em.bin", writeGuideFile(sampleGuideFile())});
    for (const MalformedGuideFileInfo& k : malformedGuideFileKinds())
        files.push_back({guide + std::string(k.name) + ".bin", writeMalformedGuideFile(k.kind)});

    const std::string drops = "seeds/fuzz_dropsources/";
    files.push_back({drops + "mds.bin", writeDropSourceFile(sampleDropSourceFile())});
    // A kind added to the writer's table becomes a seed with no change here. Its name must be
    // unique in the group, since a second file of the same path would overwrite the first.
    for (const MalformedDropSourceFileInfo& k : malformedDropSourceFileKinds())
        files.push_back({drops + std::string(k.name) + ".bin", writeMalformedDropSourceFile(k.kind)});
    return files;
}

bool GameFolder::write(const std::string& folder, std::string& error, GameLanguage language) {
    namespace fs = std::filesystem;
    std::vector<GeneratedFile> files = gameFiles(language);
    // The list returned by seedFiles lives until the loop ends, so its elements can be moved from
    // instead of copied.
    if (language == GameLanguage::English)
        for (GeneratedFile& f : seedFiles()) files.push_back(std::move(f));
    for (const GeneratedFile& f : files) {
        const fs::path path = fs::path(folder) / f.path;
        std::error_code ec;
        // With an error code the call reports failure without throwing, and a folder that already
        // exists is no error.
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            error = "cannot create " + path.parent_path().string() + ": " + ec.message();
            return false;
        }
        // Binary mode keeps "\n" from becoming "\r\n" on Windows; trunc drops the rest of a longer
        // file from an earlier run.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
        // Closing flushes the buffer, so the one test below catches a failed open, write or flush.
        out.close();
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace tolvaren::kit
