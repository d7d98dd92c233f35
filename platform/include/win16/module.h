// Modules and resources: LoadLibrary, GetProcAddress, FreeLibrary and the
// module queries; FindResource, LoadResource, LockResource, SizeofResource,
// FreeResource and LoadString.
//
// Modules live in the process: the program is a module from the start, and
// each library registers itself (win16/detail/module.h) so that LoadLibrary
// finds it by name. HMODULE and HINSTANCE are the same handle here. Not done
// yet: LoadModule/WinExec (one program per process), AccessResource and
// AllocResource (no module file to open), GetProcAddress on a NULL module.
#pragma once

#include "win16/windef.h"

// An exported procedure as GetProcAddress hands it out; the caller casts it
// to the procedure's real type. It returns void rather than Win16's int
// because C++ compilers accept casts between void (*)() and any other
// function type without a warning.
typedef void (*FARPROC)();

// ---- Modules -------------------------------------------------------------------
// The library's handle, or on failure a value below 32 (HINSTANCE_ERROR):
//   0  no handle left            2  no module or library file of that name
//   5  the name is the program's (a task cannot be linked to)
//   11 a library file was found but is not a loadable module
//   20 the library's start routine refused to load
// A name is matched without case, with or without ".DLL" and a directory.
#define HINSTANCE_ERROR ((HINSTANCE)32)
HINSTANCE LoadLibrary(LPCSTR lpLibFileName);
// Drops one use; the last one runs the library's exit procedure (WEP) and
// ends its handle and every resource handle it gave out.
void FreeLibrary(HINSTANCE hLibModule);
// By name (without case) or by ordinal (MAKEINTRESOURCE); NULL when absent.
FARPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpProcName);
// A loaded module by name, NULL when none is loaded; NULL names the program.
HMODULE GetModuleHandle(LPCSTR lpModuleName);
// The module's file path, cut to cbFileName - 1 characters; returns the count.
int GetModuleFileName(HINSTANCE hInstance, LPSTR lpFilename, int cbFileName);
// How many uses the module has; 0 for a handle that is not a loaded module.
int GetModuleUsage(HINSTANCE hInstance);

// ---- Resources -----------------------------------------------------------------
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// Names and types are integer ids (MAKEINTRESOURCE), "#123" strings (the id
// 123) or strings compared without case. NULL when there is no such resource.
// The handle stays the same for one resource while its module is loaded.
HRSRC FindResource(HINSTANCE hInstance, LPCSTR lpName, LPCSTR lpType);
// A handle to the resource's bytes; loading it again returns the same handle
// and counts one more use. NULL on failure.
HGLOBAL LoadResource(HINSTANCE hInstance, HRSRC hResInfo);
// The first byte of the resource (SizeofResource bytes), NULL on failure.
LPVOID LockResource(HGLOBAL hResData);
// Nonzero while the resource is still locked after this unlock.
BOOL UnlockResource(HGLOBAL hResData);
// Drops one use. Zero when it succeeded; nonzero (the resource was not freed)
// for a handle that is not a loaded resource.
BOOL FreeResource(HGLOBAL hResData);
// The resource's size in bytes, 0 on failure.
DWORD SizeofResource(HINSTANCE hInstance, HRSRC hResInfo);
// Copies string uID of the module's string table, at most cchBufferMax - 1
// characters and a terminator; returns the count copied (0 when missing).
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
