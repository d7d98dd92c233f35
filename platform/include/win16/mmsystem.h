// MMSYSTEM: the multimedia module's sndPlaySound, also reached as
// GetProcAddress(LoadLibrary("MMSystem.DLL"), MAKEINTRESOURCE(2)).
//
// Not done yet: the [sounds] aliases of WIN.INI (a name is always a file
// name) and the system default sound (a sound that is not found fails,
// whatever SND_NODEFAULT says). Sounds are recorded for tests and heard
// only when a back end is attached (win16/detail/mmsystem.h).
#pragma once

#include "win16/windef.h"

#define SND_SYNC 0x0000       // return when the sound has played
#define SND_ASYNC 0x0001      // return at once; the sound plays on
#define SND_NODEFAULT 0x0002  // no default sound when this one is missing
#define SND_MEMORY 0x0004     // lpszSoundName points at a WAV image in memory
#define SND_LOOP 0x0008       // repeat until stopped (with SND_ASYNC only)
#define SND_NOSTOP 0x0010     // fail instead of stopping a sound that plays

// Plays a .WAV file (searched as OpenFile searches) or, with SND_MEMORY, a
// WAV image in memory; NULL stops the sound that plays. FALSE for a missing
// file, an image that is not a valid PCM WAV, SND_LOOP without SND_ASYNC,
// or SND_NOSTOP while a sound plays.
BOOL sndPlaySound(LPCSTR lpszSoundName, UINT wFlags);
