// KERNEL: tasks, memory, files, profile, modules, resources, version and
// the string helpers of the Windows 3.x platform.
//
// Host differences that callers see (the details are in docs/DESIGN.md,
// "Kernel"):
//   - A pointer from GlobalLock/LocalLock is a native pointer. It stays valid
//     until the block is reallocated, discarded or freed; after GlobalReAlloc
//     lock the block again to learn its address.
//   - GlobalHandle takes the block's address (as Win32 does) instead of a
//     selector.
//   - wsprintf's %d, %i, %u, %x and %X format a 16-bit value as Win16 does;
//     the l forms format the 32-bit LONG/DWORD.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "win16/windef.h"

// ---- Tasks -------------------------------------------------------------------
HTASK GetCurrentTask();

// ---- Time ----------------------------------------------------------------------
// Milliseconds on the session clock (see win16/detail/clock.h).
DWORD GetTickCount();
DWORD GetCurrentTime();

// ---- Global memory -------------------------------------------------------------
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
#define GMEM_LOWER GMEM_NOT_BANKED
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
// GlobalFlags results: the lock count in the low byte and these bits.
#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
// NULL when the block was freed, the handle itself when it is not a block.
HGLOBAL GlobalFree(HGLOBAL mem);
void* GlobalLock(HGLOBAL mem);
// Nonzero while the block stays locked; zero when the count reached zero,
// for a block that was not locked, and for a bad handle.
BOOL GlobalUnlock(HGLOBAL mem);
DWORD GlobalSize(HGLOBAL mem);
UINT GlobalFlags(HGLOBAL mem);
// The block that holds `address` (its start or any byte inside it), or NULL.
HGLOBAL GlobalHandle(LPCVOID address);
#define GlobalDiscard(h) GlobalReAlloc((h), 0L, GMEM_MOVEABLE)

// ---- Local memory (the library's data segment) ---------------------------------
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LMEM_DISCARDABLE 0x0F00
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define LMEM_DISCARDED 0x4000
#define LMEM_LOCKCOUNT 0x00FF

HLOCAL LocalAlloc(UINT flags, UINT bytes);
HLOCAL LocalReAlloc(HLOCAL mem, UINT bytes, UINT flags);
HLOCAL LocalFree(HLOCAL mem);
void* LocalLock(HLOCAL mem);
BOOL LocalUnlock(HLOCAL mem);
UINT LocalSize(HLOCAL mem);
UINT LocalFlags(HLOCAL mem);
HLOCAL LocalHandle(LPCVOID address);

// Segments do not move on the host: this does nothing.
void UnlockSegment(UINT segment);

// ---- Version and configuration ---------------------------------------------------
// Low word: Windows version, major in the low byte, minor in the high byte
// (3.10 is 0x0A03). High word: the DOS version, major in the high byte.
DWORD GetVersion();
#define WF_PMODE 0x0001
#define WF_CPU286 0x0002
#define WF_CPU386 0x0004
#define WF_CPU486 0x0008
#define WF_STANDARD 0x0010
#define WF_WIN286 0x0010
#define WF_ENHANCED 0x0020
#define WF_WIN386 0x0020
#define WF_80x87 0x0400
#define WF_WINNT 0x4000
DWORD GetWinFlags();

// ---- Debugging and fatal exit ----------------------------------------------------
// Written to standard error, as it is, only when KVLB16_DEBUG is set.
void OutputDebugString(LPCSTR text);
// Ends the program with the message on standard error; see
// win16::SetFatalAppExitHandler for tests.
void FatalAppExit(UINT action, LPCSTR message);

// ---- Formatting -------------------------------------------------------------------
// At most 1024 bytes are written, the terminator included; the result is the
// number of characters stored before it.
int wsprintf(LPSTR out, LPCSTR format, ...);
int wvsprintf(LPSTR out, LPCSTR format, va_list args);

// ---- Strings (code page 1252) -------------------------------------------------------
// A NULL string reads as empty; lstrcpy/lstrcat with a NULL argument write
// nothing and return NULL.
int lstrcmp(LPCSTR a, LPCSTR b);
int lstrcmpi(LPCSTR a, LPCSTR b);
int lstrlen(LPCSTR s);
LPSTR lstrcpy(LPSTR dst, LPCSTR src);
LPSTR lstrcpyn(LPSTR dst, LPCSTR src, int size);
LPSTR lstrcat(LPSTR dst, LPCSTR src);

// A value below 0x10000 is one character in its low byte, answered the same way.
LPSTR AnsiUpper(LPSTR text);
LPSTR AnsiLower(LPSTR text);
UINT AnsiUpperBuff(LPSTR text, UINT length);
UINT AnsiLowerBuff(LPSTR text, UINT length);
LPSTR AnsiNext(LPCSTR current);
LPSTR AnsiPrev(LPCSTR start, LPCSTR current);
BOOL IsCharAlpha(char c);
BOOL IsCharAlphaNumeric(char c);
BOOL IsCharUpper(char c);
BOOL IsCharLower(char c);

// ---- Profile files (WIN.INI and private .INI files) ---------------------------------
// WIN.INI's place and the reading rules are in win16/detail/profile.h and
// docs/DESIGN.md. A NULL key lists the section's keys and a NULL section
// lists the sections, each name ended by a NUL and the list by one more.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out, int size);
// The value's leading decimal digits (with a sign), else `def`.
UINT GetProfileInt(LPCSTR section, LPCSTR key, int def);
// A NULL value removes the key, a NULL key the section.
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
// A bare file name is a file in the Windows directory.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR out, int size,
                            LPCSTR file);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// ---- Files ----------------------------------------------------------------------------
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_VERIFY 0x0400
#define OF_CANCEL 0x0800
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000

// What OpenFile fills in. The layout is Win16's, byte for byte.
typedef struct tagOFSTRUCT {
    BYTE cBytes;           // size of this record, 136
    BYTE fFixedDisk;       // nonzero: the file is on a fixed disk (always, on the host)
    WORD nErrCode;         // DOS error code of a failure, 0 after success
    BYTE reserved[4];      // the file's DOS date, then its DOS time (little-endian words)
    char szPathName[128];  // the full path of the file, code page 1252, '/' separators
} OFSTRUCT;
typedef OFSTRUCT* LPOFSTRUCT;
static_assert(sizeof(OFSTRUCT) == 136 && offsetof(OFSTRUCT, nErrCode) == 2 &&
              offsetof(OFSTRUCT, reserved) == 4 && offsetof(OFSTRUCT, szPathName) == 8);

// A bare name is searched for in the current, Windows, system and program
// directories and then along PATH (win16/detail/paths.h); any name matches
// without case when the exact one does not exist. OF_CREATE truncates.
// OF_EXIST returns a handle number that is already closed, OF_DELETE 1,
// OF_PARSE 0. The sharing modes are accepted and not enforced; OF_PROMPT
// shows no dialog box. HFILE_ERROR on failure, with lpOpenBuff->nErrCode set.
HFILE OpenFile(LPCSTR lpFileName, LPOFSTRUCT lpOpenBuff, UINT uStyle);
// OF_READ, OF_WRITE or OF_READWRITE; no search.
HFILE _lopen(LPCSTR lpPathName, int iReadWrite);
// Creates or truncates, open for reading and writing; attribute 1 makes the
// file read-only for later opens.
HFILE _lcreat(LPCSTR lpPathName, int iAttribute);
// The byte count (short only at the end of the file), or HFILE_ERROR.
UINT _lread(HFILE hFile, LPVOID lpBuffer, UINT uBytes);
// A count of 0 writes nothing (DOS would cut the file there).
UINT _lwrite(HFILE hFile, LPCSTR lpBuffer, UINT uBytes);
// The new position, or HFILE_ERROR (the position is then unchanged).
LONG _llseek(HFILE hFile, LONG lOffset, int iOrigin);
HFILE _lclose(HFILE hFile);

// The length without the terminator, or the size needed when `size` is too
// small (nothing written then); 0 when the directory is unknown.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);

#include "win16/module.h"
