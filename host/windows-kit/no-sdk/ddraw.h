// Stand-in for the Windows SDK's <ddraw.h>, for a build without the SDK: DirectDraw 7 as far as
// the example host uses it, by the SDK's names and in the system's layout. A method the
// example does not call keeps its place in the table under the name unused_NAME, without its
// parameters, so it cannot be called by mistake.
#pragma once

#include <windows.h>

// Eight bytes for each key. The host sets none of the four in DDSURFACEDESC2, but they must stay
// there, since they hold 32 of its 124 bytes and push the pixel format to its right offset.
struct DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
};
// Eight DWORDs, 32 bytes. The caller fills in dwSize, and dwFlags says which of the other fields
// count: with DDPF_RGB they are the bit count and the colour masks.
struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};
struct DDSCAPS2 {
    DWORD dwCaps;
    DWORD dwCaps2;
    DWORD dwCaps3;
    DWORD dwCaps4;
};
// The caller zeroes it and writes dwSize before each call that takes it, because DirectDraw
// refuses a wrong size. dwFlags names the fields that hold something.
struct DDSURFACEDESC2 {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    union {
        // Bytes from one row to the next after a Lock, which may be more than the pixels need: 800
        // pixels of 16 bits take 1600 bytes, but rows must be stepped by lPitch.
        LONG lPitch;
        DWORD dwLinearSize;
    };
    DWORD dwBackBufferCount;
    DWORD dwMipMapCount;
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    // Valid only between Lock and Unlock.
    LPVOID lpSurface;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS2 ddsCaps;
    DWORD dwTextureStage;
};
// 36 bytes up to dwReserved, 4 for the pointer, 32 of colour keys, 32 of pixel format, 16 of caps
// and 4 for the last field make 124.
static_assert(sizeof(DDSURFACEDESC2) == 124);

#define DDSD_CAPS 0x00000001
#define DDSD_HEIGHT 0x00000002
#define DDSD_WIDTH 0x00000004
#define DDSD_PIXELFORMAT 0x00001000
#define DDSCAPS_OFFSCREENPLAIN 0x00000040
#define DDSCAPS_SYSTEMMEMORY 0x00000800
#define DDSCAPS_3DDEVICE 0x00002000
#define DDPF_RGB 0x00000040
#define DDSCL_NORMAL 0x00000008
// Makes Lock wait for a busy surface instead of returning an error at once.
#define DDLOCK_WAIT 0x00000001

// The order of declaration is the table the system's object is called through. IUnknown takes
// places 0 to 2, so GetDC is 17, Lock 25, ReleaseDC 26 and Unlock 32. Removing or moving a line
// would send the later calls to the wrong method.
struct IDirectDrawSurface7 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE unused_AddAttachedSurface() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_AddOverlayDirtyRect() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_Blt() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_BltBatch() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_BltFast() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_DeleteAttachedSurface() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_EnumAttachedSurfaces() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_EnumOverlayZOrders() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_Flip() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetAttachedSurface() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetBltStatus() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetCaps() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetClipper() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetColorKey() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetFlipStatus() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetOverlayPosition() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetPalette() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetPixelFormat() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetSurfaceDesc() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_Initialize() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_IsLost() = 0;
    // A null rect locks the whole surface. On success desc receives lpSurface and lPitch, and an
    // Unlock must follow.
    virtual HRESULT STDMETHODCALLTYPE Lock(RECT* rect, DDSURFACEDESC2* desc, DWORD flags, HANDLE event) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_Restore() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_SetClipper() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_SetColorKey() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_SetOverlayPosition() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_SetPalette() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unlock(RECT* rect) = 0;
};

// Places are counted as in the surface's table: CreateSurface is 6 and SetCooperativeLevel is 20.
struct IDirectDraw7 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE unused_Compact() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_CreateClipper() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_CreatePalette() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateSurface(DDSURFACEDESC2* desc, IDirectDrawSurface7** surface,
                                                    IUnknown* outer) = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_DuplicateSurface() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_EnumDisplayModes() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_EnumSurfaces() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_FlipToGDISurface() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetCaps() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetDisplayMode() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetFourCCCodes() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetGDISurface() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetMonitorFrequency() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetScanLine() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetVerticalBlankStatus() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_Initialize() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_RestoreDisplayMode() = 0;
    // Must come before CreateSurface, which fails while no cooperative level is set.
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) = 0;
};

// A null driver means the active display driver. The identifier must be that of IDirectDraw7, and
// the caller releases the object it gets.
extern "C" DECLSPEC_IMPORT HRESULT WINAPI DirectDrawCreateEx(GUID* driver, void** directDraw, REFIID iid,
                                                             IUnknown* outer);
