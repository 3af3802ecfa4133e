// Stand-in for the Windows SDK's <d3d.h>, for a build without the SDK: Direct3D 7 as far as the
// example host uses it, by the SDK's names and in the system's layout; methods it does not
// call keep their places as in <ddraw.h> here.
#pragma once

#include <ddraw.h>

enum D3DRENDERSTATETYPE { D3DRENDERSTATE_ALPHABLENDENABLE = 27 };

struct IDirect3DDevice7 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE unused_GetCaps() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_EnumTextureFormats() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_BeginScene() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_EndScene() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_SetRenderTarget() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetRenderTarget() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_Clear() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_SetTransform() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetTransform() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_SetViewport() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_MultiplyTransform() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetViewport() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_SetMaterial() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetMaterial() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_SetLight() = 0;
    virtual HRESULT STDMETHODCALLTYPE unused_GetLight() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
};

struct IDirect3D7 : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE unused_EnumDevices() = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateDevice(REFCLSID type, IDirectDrawSurface7* target,
                                                   IDirect3DDevice7** device) = 0;
};
