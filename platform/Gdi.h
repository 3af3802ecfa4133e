// GDI services: fonts, bitmaps loaded from files, memory device contexts.
#pragma once

#include "platform/PlatformTypes.h"

namespace tolvaren::platform {

class DeviceContext;

class Font;
class Bitmap;

constexpr int kFwNormal = 400;
constexpr int kDefaultCharset = 1;
constexpr int kVariablePitch = 2;

struct FontDescription {
    int height = 12;
    int width = 0;            // 0: the face's own proportions
    int weight = kFwNormal;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = kDefaultCharset;
    int pitchAndFamily = kVariablePitch;
    char faceName[32] = {};   // GBK, zero-terminated
};

Font* createFont(const FontDescription& description);
void deleteFont(Font* font);

// LoadImage(LR_LOADFROMFILE | LR_CREATEDIBSECTION): a BMP file scaled to cx x cy
// (0 keeps the file's size). Null when the file is missing or unreadable.
Bitmap* loadBitmapFromFile(const char* path, int cx, int cy);
void deleteBitmap(Bitmap* bitmap);

// A memory device context compatible with the window's; select a bitmap into it to read pixels.
DeviceContext* createCompatibleDC(WindowHandle window);
void deleteDC(DeviceContext* dc);

}  // namespace tolvaren::platform
