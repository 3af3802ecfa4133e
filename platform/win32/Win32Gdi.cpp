/*
 * Creates fonts, bitmaps and memory contexts as wrappers around GDI handles, and destroys them
 * again. Creation gives null on failure, and each wrapper goes back to its matching delete
 * function. Bitmaps and contexts may be deleted in either order, because each deletion first
 * undoes the selection that links them.
 */
#include <windows.h>

#include <string>

#include "platform/Gdi.h"
#include "platform/win32/Bitmap.h"
#include "platform/win32/Font.h"
#include "platform/win32/GameFileName.h"
#include "platform/win32/GbkText.h"
#include "platform/win32/Handles.h"
#include "platform/win32/Win32DeviceContext.h"

namespace tolvaren::platform {

Font* createFont(const FontDescription& description) {
    LOGFONTW lf{};
    lf.lfHeight = description.height;
    lf.lfWidth = description.width;
    lf.lfWeight = description.weight;
    lf.lfItalic = description.italic ? 1 : 0;
    lf.lfUnderline = description.underline ? 1 : 0;
    lf.lfStrikeOut = description.strikeOut ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(description.charset);
    lf.lfPitchAndFamily = static_cast<BYTE>(description.pitchAndFamily);
    // The count stops at the array's end, so a name filling it without a terminator is still read
    // correctly.
    int faceLen = 0;
    while (faceLen < static_cast<int>(sizeof description.faceName) && description.faceName[faceLen] != '\0') ++faceLen;
    const std::wstring face = win32::GbkText::toWide(description.faceName, faceLen);
    // LF_FACESIZE is 32, so a 40-unit name is cut to 31, leaving room for the terminator that copy
    // does not write.
    const std::size_t n = face.size() < LF_FACESIZE - 1 ? face.size() : LF_FACESIZE - 1;
    face.copy(lf.lfFaceName, n);
    lf.lfFaceName[n] = L'\0';
    HFONT font = CreateFontIndirectW(&lf);
    return font != nullptr ? new Font(font) : nullptr;
}

void deleteFont(Font* font) { delete font; }

Bitmap* loadBitmapFromFile(const char* path, int cx, int cy) {
    std::wstring name;
    if (!win32::GameFileName::widePath(path, &name) || cx < 0 || cy < 0) return nullptr;
    // A cx or cy of 0 takes the file's own size. The DIB section flag keeps the file's colours
    // instead of converting them to the display's.
    HANDLE image = LoadImageW(nullptr, name.c_str(), IMAGE_BITMAP, cx, cy, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    return image != nullptr ? new Bitmap(static_cast<HBITMAP>(image)) : nullptr;
}

void deleteBitmap(Bitmap* bitmap) {
    if (bitmap == nullptr) return;
    // A bitmap still selected into a context cannot be deleted.
    if (bitmap->selectedInto != nullptr) bitmap->selectedInto->selectBitmap(nullptr);
    // The handle is read from the wrapper, so the wrapper is deleted last.
    DeleteObject(bitmap->handle());
    delete bitmap;
}

DeviceContext* createCompatibleDC(WindowHandle window) {
    HWND hwnd = win32::hwndOf(window);
    HDC windowDc = GetDC(hwnd);
    HDC dc = CreateCompatibleDC(windowDc);
    // The window's context only served as the model for the new one, so it is returned at once.
    if (windowDc != nullptr) ReleaseDC(hwnd, windowDc);
    return dc != nullptr ? new win32::Win32DeviceContext(dc) : nullptr;
}

void deleteDC(DeviceContext* dc) {
    if (dc == nullptr) return;
    // The cast relies on dc having come from createCompatibleDC.
    auto* context = static_cast<win32::Win32DeviceContext*>(dc);
    // Besides freeing the selected objects, this clears the bitmap's link to the context;
    // otherwise a later deleteBitmap would call into a deleted object.
    context->restoreSelections();
    DeleteDC(context->handle());
    delete context;
}

}  // namespace tolvaren::platform
