// The inside of MMSYSTEM's sound player: the WAV reader, the record of
// every sndPlaySound call (for tests) and the hook a display back end uses
// to make sounds audible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win16/mmsystem.h"

namespace win16 {

// The format chunk of a PCM WAV.
struct WaveFormat {
    uint16_t format_tag = 0;         // 1 = PCM, the only one played
    uint16_t channels = 0;           // 1 or 2
    uint32_t samples_per_sec = 0;    // 1 .. 200000
    uint32_t avg_bytes_per_sec = 0;  // samples_per_sec * block_align
    uint16_t block_align = 0;        // channels * bits_per_sample / 8
    uint16_t bits_per_sample = 0;    // 8 or 16
};

// Checks a RIFF/WAVE image of `size` bytes: the RIFF size within the image,
// every chunk within the RIFF, a PCM "fmt " chunk and a "data" chunk. On
// success gives the format and the sample bytes (inside the image).
bool WaveParse(const uint8_t* image, size_t size, WaveFormat* format, const uint8_t** samples,
               size_t* sample_bytes);

enum class SoundSource : uint8_t {
    Stop,    // sndPlaySound(NULL, ...)
    Memory,  // SND_MEMORY
    File,    // a file name
};

struct SoundCall {
    SoundSource source;   // what the call named
    UINT flags;           // the flags as given
    std::string name;     // File: the name as given; otherwise empty
    std::string path;     // File: the file that was found; otherwise empty
    WaveFormat format;    // of the sound played (zero when none)
    size_t sample_bytes;  // bytes of samples played (0 when none)
    BOOL result;          // what sndPlaySound returned
    DWORD time;           // session clock at the call, in ms
};

// Every sndPlaySound call of the session, oldest first.
const std::vector<SoundCall>& SoundCalls();
void SoundClearCalls();

// True while an asynchronous sound plays: until its length has passed on
// the session clock, or until it is stopped when it loops.
bool SoundIsPlaying();

// A back end that sounds what is played. Samples handed to `play` stay
// valid until `stop` is called or the next `play` (asynchronous sounds are
// copied first, so the caller's image may go). Synchronous sounds may block
// in `play` until done.
struct SoundBackEnd {
    void (*play)(const WaveFormat& format, const uint8_t* samples, size_t bytes, bool async,
                 bool loop);
    void (*stop)();
};
// Attaches a back end (null: silent, the default). The object must outlive
// its attachment.
void SoundSetBackEnd(const SoundBackEnd* back_end);

}  // namespace win16
