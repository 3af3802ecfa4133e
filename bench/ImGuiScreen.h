// The module's screens built by Dear ImGui, when it is installed: as many windows, with as
// many buttons and text rows as the module drew, a chat panel showing the lines the module's
// shows, and name tags written as the module writes them (an outline ring of eight copies under
// the text). Built to its draw lists; its pixels are left to a GPU. Its font is its own built-in
// one, or the FreeType face the module draws with, rendered into its atlas with the same light
// hinting before the first frame (the glyphs a screen will need are named then).
#pragma once

#if defined(TOLVAREN_HAVE_IMGUI)

#include <imgui.h>
#include <imgui_freetype.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tolvaren::bench {

class ImGuiScreen {
public:
    // faceFile empty: ImGui's own font. codePoints: the glyphs of the face to put in the atlas
    // (besides printable ASCII).
    ImGuiScreen(int width, int height, const std::string& faceFile, int faceIndex,
                const std::vector<ImWchar>& codePoints) {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        io.IniFilename = nullptr;
        if (!faceFile.empty()) {
            ImFontGlyphRangesBuilder ranges;
            ranges.AddRanges(io.Fonts->GetGlyphRangesDefault());
            for (ImWchar c : codePoints) ranges.AddChar(c);
            ranges.BuildRanges(&ranges_);
            ImFontConfig config;
            config.FontNo = faceIndex;
            config.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
            io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
            face_ = io.Fonts->AddFontFromFileTTF(faceFile.c_str(), 12.0f, &config, ranges_.Data);
        }
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~ImGuiScreen() { ImGui::DestroyContext(); }
    ImGuiScreen(const ImGuiScreen&) = delete;
    ImGuiScreen& operator=(const ImGuiScreen&) = delete;

    bool hasFace() const { return face_ != nullptr; }

    struct Tag {
        float x, y;
        const char* name;   // UTF-8
        const char* guild;  // UTF-8
    };
    // One frame: the windows with their buttons and rows, the chat panel's visible lines and
    // the tags.
    void build(int windows, int buttons, int texts, const std::vector<std::string>& chat, int chatShown,
               const std::vector<Tag>& tags) {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        if (face_ != nullptr) ImGui::PushFont(face_);
        ImDrawList* world = ImGui::GetBackgroundDrawList();
        static const float ring[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
        for (const Tag& t : tags) {
            for (const char* text : {t.name, t.guild}) {
                const float y = text == t.name ? t.y : t.y - 16;
                const float x = t.x - ImGui::CalcTextSize(text).x / 2;
                for (const auto& d : ring) world->AddText(ImVec2(x + d[0], y + d[1]), IM_COL32(0, 0, 0, 255), text);
                world->AddText(ImVec2(x, y), text == t.name ? IM_COL32_WHITE : IM_COL32(255, 220, 0, 255), text);
            }
        }
        char label[32];
        for (int w = 0; w < windows; ++w) {
            // Every button and text of the module's screen, the remainder to the first windows.
            const int perWindowButtons = buttons / windows + (w < buttons % windows ? 1 : 0);
            const int perWindowTexts = texts / windows + (w < texts % windows ? 1 : 0);
            std::snprintf(label, sizeof label, "Window %d", w);
            ImGui::SetNextWindowPos(ImVec2(static_cast<float>((w % 4) * 180), static_cast<float>((w / 4) * 90)),
                                    ImGuiCond_Always);
            ImGui::SetNextWindowSize(ImVec2(250, 380), ImGuiCond_Always);
            ImGui::Begin(label);
            for (int b = 0; b < perWindowButtons; ++b) {
                std::snprintf(label, sizeof label, "Slot %d", b);
                ImGui::Button(label);
                if (b % 5 != 4) ImGui::SameLine();
            }
            for (int t = 0; t < perWindowTexts; ++t) ImGui::Text("Strength %d", 100 + t);
            ImGui::End();
        }
        ImGui::SetNextWindowPos(ImVec2(4, 214), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(480, 262), ImGuiCond_Always);
        ImGui::Begin("Chat");
        const int first = static_cast<int>(chat.size()) - chatShown;
        for (int i = first < 0 ? 0 : first; i < static_cast<int>(chat.size()); ++i)
            ImGui::TextUnformatted(chat[static_cast<std::size_t>(i)].c_str());
        ImGui::End();
        if (face_ != nullptr) ImGui::PopFont();
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }

private:
    ImFont* face_ = nullptr;
    ImVector<ImWchar> ranges_;
};

}  // namespace tolvaren::bench

#endif
