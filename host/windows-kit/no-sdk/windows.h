// Stand-in for the Windows SDK's <windows.h>, for a build without the SDK: the types, constants
// and functions of the system's kernel, windows and drawing that the example host uses, by the
// SDK's names and in the system's own 32-bit layout. Written for this kit; anything more comes
// from the SDK.
#pragma once

#include <stddef.h>
#include <stdint.h>

// The called function removes its arguments from the stack. A declaration or callback with another
// convention would leave the 32-bit stack pointer wrong after the call.
#define WINAPI __stdcall
#define CALLBACK __stdcall
// A function with a variable argument list needs the caller to clear the stack, as only the caller
// knows how much it pushed.
#define WINAPIV __cdecl
// Puts the object pointer on the stack like any other argument, as COM expects, where a 32-bit C++
// member function would by default take it in a register.
#define STDMETHODCALLTYPE __stdcall
#define DECLSPEC_IMPORT __declspec(dllimport)

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned long DWORD;
typedef long LONG;
typedef unsigned long ULONG;
typedef unsigned int UINT;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
// Signed, so that the failure bit is the sign; SUCCEEDED and FAILED rest on this.
typedef long HRESULT;
typedef void* HANDLE;
typedef void* LPVOID;
typedef const char* LPCSTR;
typedef char* LPSTR;

// Gives each handle its own pointer type, so that the compiler rejects an HDC where an HWND is
// wanted. The struct is never filled in.
#define DECLARE_HANDLE(name) \
    struct name##__ {        \
        int unused;          \
    };                       \
    typedef struct name##__* name
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HMENU);
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
// Only a placeholder signature: the result of GetProcAddress must be cast to the function's real
// type before it is called.
typedef int(WINAPI* FARPROC)();

#define TRUE 1
#define FALSE 0
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
// The low word goes into bits 0 to 15 and the high word above it: MAKELPARAM(400, 300) is
// 0x012C0190.
#define MAKELPARAM(low, high) ((LPARAM)(DWORD)(((WORD)(low)) | (((DWORD)(WORD)(high)) << 16)))

struct GUID {
    unsigned long Data1;
    unsigned short Data2;
    unsigned short Data3;
    unsigned char Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
#define REFIID const IID&
#define REFCLSID const CLSID&
#define REFGUID const GUID&

// These three take the first places of every COM table. A virtual destructor here would add a
// place and shift all the methods derived interfaces declare; objects go away through Release.
struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;
};

struct POINT {
    LONG x;
    LONG y;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct MOUSEINPUT {
    LONG dx;
    LONG dy;
    DWORD mouseData;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
};
struct KEYBDINPUT {
    WORD wVk;
    WORD wScan;
    DWORD dwFlags;
    DWORD time;
    ULONG_PTR dwExtraInfo;
};
struct HARDWAREINPUT {
    DWORD uMsg;
    WORD wParamL;
    WORD wParamH;
};
// The union is as large as MOUSEINPUT, 24 bytes, so an INPUT is 28 bytes even for a key. SendInput
// is told this size and sends nothing if it is wrong.
struct INPUT {
    DWORD type;
    union {
        MOUSEINPUT mi;
        KEYBDINPUT ki;
        HARDWAREINPUT hi;
    };
};

#define WM_KEYDOWN 0x0100
// The same number as WM_MOUSEMOVE: it opens the range of mouse messages that WM_MOUSEWHEEL closes
// here.
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_MOUSEWHEEL 0x020A
#define WS_OVERLAPPEDWINDOW 0x00CF0000L
#define SW_SHOWNORMAL 1
#define PM_REMOVE 0x0001
#define INPUT_KEYBOARD 1
#define KEYEVENTF_KEYUP 0x0002
#define VK_RETURN 0x0D
#define VK_ESCAPE 0x1B
#define SRCCOPY 0x00CC0020
#define STD_OUTPUT_HANDLE ((DWORD)-11)

static_assert(sizeof(void*) == 4, "the stand-in describes the 32-bit system");
// Seven, ten and seven units of four bytes. A changed field or packing stops the build here
// instead of handing the system a wrong layout.
static_assert(sizeof(MSG) == 28 && sizeof(WNDCLASSA) == 40 && sizeof(INPUT) == 28);

extern "C" {
// kernel32
DECLSPEC_IMPORT HMODULE WINAPI GetModuleHandleA(LPCSTR name);
DECLSPEC_IMPORT HMODULE WINAPI LoadLibraryA(LPCSTR name);
DECLSPEC_IMPORT FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR name);
DECLSPEC_IMPORT BOOL WINAPI FreeLibrary(HMODULE module);
DECLSPEC_IMPORT BOOL WINAPI SetCurrentDirectoryA(LPCSTR path);
// Wraps to 0 after about 49.7 days, so times are compared by the sign of their difference, not
// directly.
DECLSPEC_IMPORT DWORD WINAPI GetTickCount();
DECLSPEC_IMPORT void WINAPI Sleep(DWORD milliseconds);
DECLSPEC_IMPORT HANDLE WINAPI GetStdHandle(DWORD which);
DECLSPEC_IMPORT BOOL WINAPI WriteFile(HANDLE file, const void* bytes, DWORD count, DWORD* written, void* overlapped);
DECLSPEC_IMPORT int WINAPI lstrlenA(LPCSTR text);
DECLSPEC_IMPORT LPSTR WINAPI GetCommandLineA();
DECLSPEC_IMPORT void WINAPI ExitProcess(UINT code);

// user32
DECLSPEC_IMPORT WORD WINAPI RegisterClassA(const WNDCLASSA* windowClass);
DECLSPEC_IMPORT HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x,
                                            int y, int width, int height, HWND parent, HMENU menu,
                                            HINSTANCE instance, LPVOID param);
DECLSPEC_IMPORT BOOL WINAPI DestroyWindow(HWND window);
DECLSPEC_IMPORT BOOL WINAPI ShowWindow(HWND window, int how);
DECLSPEC_IMPORT BOOL WINAPI SetForegroundWindow(HWND window);
// Grows a client rectangle to the whole window. Left and top may turn negative, so the window's
// size is right - left by bottom - top.
DECLSPEC_IMPORT BOOL WINAPI AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
DECLSPEC_IMPORT LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Returns 0 at once when no message waits. A null window takes messages for every window of the
// calling thread, child windows included.
DECLSPEC_IMPORT BOOL WINAPI PeekMessageA(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
// Posts the typed character as a message of its own, so it has to run before DispatchMessageA.
DECLSPEC_IMPORT BOOL WINAPI TranslateMessage(const MSG* msg);
DECLSPEC_IMPORT LRESULT WINAPI DispatchMessageA(const MSG* msg);
DECLSPEC_IMPORT BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
DECLSPEC_IMPORT HWND WINAPI GetFocus();
DECLSPEC_IMPORT HWND WINAPI GetParent(HWND window);
DECLSPEC_IMPORT HDC WINAPI GetDC(HWND window);
DECLSPEC_IMPORT int WINAPI ReleaseDC(HWND window, HDC dc);
DECLSPEC_IMPORT UINT WINAPI SendInput(UINT count, INPUT* inputs, int size);
DECLSPEC_IMPORT int WINAPIV wsprintfA(LPSTR out, LPCSTR format, ...);

// gdi32
DECLSPEC_IMPORT BOOL WINAPI BitBlt(HDC to, int x, int y, int width, int height, HDC from, int fromX, int fromY,
                                   DWORD operation);
}
