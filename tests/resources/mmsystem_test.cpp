// MMSYSTEM: finding sndPlaySound as the library does, WAV images that must
// be refused (truncated, inconsistent), reads kept inside the resource or
// block that holds an image, files, stopping, and timing on the clock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "res_builder.h"
#include "win16/detail/clock.h"
#include "win16/detail/mmsystem.h"
#include "win16/detail/module.h"
#include "win16/kernel.h"
#include "win16/mmsystem.h"

namespace {

// Appends the low 16 bits, low byte first, and drops the rest: 11025 is 0x2B11 and becomes 11 2B.
void Put16(std::vector<uint8_t>* v, uint32_t x) {
    v->push_back(static_cast<uint8_t>(x));
    v->push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>* v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}
// Takes exactly four characters, so the tag must have at least that many. The terminator of the
// literal is not copied.
void PutTag(std::vector<uint8_t>* v, const char* tag) {
    v->insert(v->end(), tag, tag + 4);
}

// A PCM WAV image: RIFF header, "fmt " and "data" with `bytes` of samples.
std::vector<uint8_t> Wave(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t bytes) {
    std::vector<uint8_t> w;
    PutTag(&w, "RIFF");
    // The RIFF size leaves out its own tag and size field. With 80 bytes of samples it is 116 and
    // the whole image has 124 bytes.
    Put32(&w, 4 + 8 + 16 + 8 + bytes);
    PutTag(&w, "WAVE");
    PutTag(&w, "fmt ");
    Put32(&w, 16);
    Put16(&w, 1);
    Put16(&w, channels);
    Put32(&w, rate);
    // Bytes per second must agree with the other fields: 11025 frames of 2 channels with 16 bits
    // give 44100.
    Put32(&w, rate * channels * bits / 8);
    Put16(&w, channels * bits / 8);
    Put16(&w, bits);
    // The samples start at offset 44. Callers here pass even byte counts, so no pad byte is needed
    // after the chunk.
    PutTag(&w, "data");
    Put32(&w, bytes);
    // The pattern makes sample 1 equal to 7, which the back end test looks for to see that real
    // samples arrived.
    for (uint32_t i = 0; i < bytes; ++i)
        w.push_back(static_cast<uint8_t>(i * 7));
    return w;
}

// A copy of `image` in a global block, as an application would hold it.
struct GlobalImage {
    // The block stays locked for the object's whole life, so the pointer name() returns remains
    // usable until the destructor unlocks and frees it.
    explicit GlobalImage(const std::vector<uint8_t>& image) {
        block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(image.size()));
        bytes = static_cast<uint8_t*>(GlobalLock(block));
        std::memcpy(bytes, image.data(), image.size());
    }
    ~GlobalImage() {
        GlobalUnlock(block);
        GlobalFree(block);
    }
    // With SND_MEMORY the name argument of sndPlaySound carries the address of the image, hence
    // the cast.
    LPCSTR name() const { return reinterpret_cast<LPCSTR>(bytes); }
    HGLOBAL block;
    uint8_t* bytes;
};

// Gives each test a virtual clock at 1000 and an empty call record, so times are predictable and
// SoundCalls()[0] is the test's own first call. TearDown stops any sound still playing, so that it
// does not run on into the next test.
class Sound : public testing::Test {
protected:
    void SetUp() override {
        win16::ClockUseVirtual(1000);
        win16::SoundClearCalls();
    }
    void TearDown() override { sndPlaySound(nullptr, 0); }
};

TEST_F(Sound, FoundByOrdinalTwoAsTheLibraryAsks) {
    HINSTANCE mm = LoadLibrary("MMSystem.DLL");
    // LoadLibrary reports errors as values below 32, so a check for null would let a failure
    // through.
    ASSERT_GE(reinterpret_cast<uintptr_t>(mm), 32u);
    EXPECT_EQ(GetProcAddress(mm, MAKEINTRESOURCE(2)), reinterpret_cast<FARPROC>(&sndPlaySound));
    EXPECT_EQ(GetProcAddress(mm, "sndPlaySound"), reinterpret_cast<FARPROC>(&sndPlaySound));
    auto play = reinterpret_cast<BOOL (*)(LPCSTR, UINT)>(GetProcAddress(mm, MAKEINTRESOURCE(2)));
    GlobalImage wav(Wave(8000, 1, 8, 80));
    EXPECT_TRUE(play(wav.name(), SND_MEMORY));
    ASSERT_EQ(win16::SoundCalls().size(), 1u);
    const win16::SoundCall& c = win16::SoundCalls()[0];
    EXPECT_EQ(c.source, win16::SoundSource::Memory);
    EXPECT_EQ(c.format.samples_per_sec, 8000u);
    EXPECT_EQ(c.format.bits_per_sample, 8);
    EXPECT_EQ(c.sample_bytes, 80u);
    EXPECT_EQ(c.time, 1000u);
    FreeLibrary(mm);
}

TEST_F(Sound, BadImagesAreRefused) {
    const std::vector<uint8_t> good = Wave(11025, 2, 16, 40);
    struct Case {
        const char* label;
        std::vector<uint8_t> image;
    };
    // Returns a copy of the good image with bytes overwritten at one offset. The offsets in the
    // table follow the layout Wave() writes: RIFF size at 4, channels at 22, block align at 32,
    // data size at 40.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> w = good;
        std::copy(bytes.begin(), bytes.end(), w.begin() + static_cast<ptrdiff_t>(at));
        return w;
    };
    // The good image has 84 bytes, of which 40 are samples. Three channels or 12 bits leave the
    // block align at 4, where 6 or 3 would fit, so those two images are inconsistent as well as
    // unsupported. The missing chunks are made by renaming a tag, which keeps the sizes intact.
    const Case cases[] = {
        {"truncated: the file ends inside the samples",
         std::vector<uint8_t>(good.begin(), good.end() - 10)},
        {"truncated: only the RIFF header", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"RIFF size beyond the image", with(4, {0xFF, 0xFF, 0, 0})},
        {"data chunk beyond the RIFF", with(40, {0x00, 0x01, 0, 0})},
        {"fmt chunk too short", with(16, {14, 0, 0, 0})},
        {"not RIFF", with(0, {'R', 'I', 'F', 'X'})},
        {"not WAVE", with(8, {'A', 'V', 'I', ' '})},
        {"not PCM", with(20, {2, 0})},
        {"three channels", with(22, {3, 0})},
        {"12 bits", with(34, {12, 0})},
        {"block align wrong", with(32, {3, 0})},
        {"no samples per second", with(24, {0, 0, 0, 0})},
        {"no data chunk", with(36, {'l', 'i', 's', 't'})},
        {"no fmt chunk", with(12, {'j', 'u', 'n', 'k'})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        GlobalImage wav(c.image);
        // Asynchronous on purpose: a synchronous sound is over when the call returns, so the next
        // check could not notice that one had been started.
        EXPECT_FALSE(sndPlaySound(wav.name(), SND_MEMORY | SND_ASYNC));
        EXPECT_FALSE(win16::SoundIsPlaying());
    }
    // Plays the same image without an edit, to show that the refusals above come from the edits
    // and not from the base image.
    GlobalImage ok(good);
    EXPECT_TRUE(sndPlaySound(ok.name(), SND_MEMORY)) << "the unchanged image plays";
    ASSERT_FALSE(win16::SoundCalls().empty());
    EXPECT_EQ(win16::SoundCalls().back().sample_bytes, 40u);
}

TEST_F(Sound, ReadsStayInsideTheResourceThatHoldsTheImage) {
    // Two resources side by side: the first is a WAV whose RIFF size claims
    // the bytes of the second. Reading within the resource finds it short.
    std::vector<uint8_t> wav = Wave(8000, 1, 8, 16);
    // The image shrinks from 60 to 52 bytes while its header still claims the full length.
    std::vector<uint8_t> cut(wav.begin(), wav.end() - 8);
    kvtest::ResBuilder b;
    b.Add(kvtest::ResBuilder::Id(400), kvtest::ResBuilder::Name("SHORT"),
          std::string(cut.begin(), cut.end()));
    // The order of these calls matters: SHORT needs other data behind it, and the empty resources
    // must come directly before WHOLE.
    b.Add(kvtest::ResBuilder::Id(400), kvtest::ResBuilder::Name("EMPTY"), "");
    b.Add(kvtest::ResBuilder::Id(400), kvtest::ResBuilder::Name("EMPTY"), "");
    b.Add(kvtest::ResBuilder::Id(400), kvtest::ResBuilder::Name("WHOLE"),
          std::string(wav.begin(), wav.end()));
    std::vector<uint8_t> res = b.Bytes();
    ASSERT_TRUE(win16::ModuleAttachResources("SOUNDLIB", res.data(), res.size()));
    HINSTANCE lib = LoadLibrary("SOUNDLIB");
    // An empty resource must not lend its pointer to the WAV after it.
    for (const char* name : {"SHORT", "EMPTY", "WHOLE"}) {
        SCOPED_TRACE(name);
        HGLOBAL h = LoadResource(lib, FindResource(lib, name, MAKEINTRESOURCE(400)));
        LPCSTR image = static_cast<LPCSTR>(LockResource(h));
        ASSERT_NE(image, nullptr);
        // Only WHOLE may play. The names are compared by content because equal literals need not
        // share an address.
        EXPECT_EQ(sndPlaySound(image, SND_MEMORY), std::strcmp(name, "WHOLE") == 0);
        FreeResource(h);
    }
    // The compiled sound of the test program plays as a button would play it.
    HINSTANCE program = win16::ModuleProgram();
    HGLOBAL beep = LoadResource(program, FindResource(program, "beep", MAKEINTRESOURCE(400)));
    EXPECT_TRUE(sndPlaySound(static_cast<LPCSTR>(LockResource(beep)), SND_MEMORY | SND_ASYNC));
    EXPECT_TRUE(sndPlaySound(nullptr, SND_MEMORY)) << "stopped before the resource is freed";
    FreeResource(beep);
    FreeLibrary(lib);
}

TEST_F(Sound, FilesByNameAndMissingFiles) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char dir_template[] = "/tmp/kvsoundXXXXXX";
    ASSERT_NE(mkdtemp(dir_template), nullptr);
    std::string dir = dir_template;
    auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = dir + "/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        // An empty vector may have a null data pointer, so the write is skipped, but opening the
        // file has already created it with length zero.
        if (!bytes.empty())
            std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    };
    std::vector<uint8_t> wav = Wave(22050, 1, 16, 64);
    std::string good = write("ding.wav", wav);
    std::string cut = write("cut.wav", std::vector<uint8_t>(wav.begin(), wav.end() - 1));
    std::string empty = write("empty.wav", {});

    EXPECT_TRUE(sndPlaySound(good.c_str(), SND_SYNC));
    // The reference is used only before the next sndPlaySound, which can add to the record and
    // move its entries.
    const win16::SoundCall& c = win16::SoundCalls().back();
    EXPECT_EQ(c.source, win16::SoundSource::File);
    EXPECT_EQ(c.name, good);
    EXPECT_EQ(c.path, good);
    EXPECT_EQ(c.format.samples_per_sec, 22050u);
    EXPECT_FALSE(win16::SoundIsPlaying()) << "a synchronous sound is over when the call returns";

    EXPECT_TRUE(sndPlaySound((dir + "/DING.WAV").c_str(), SND_ASYNC))
        << "DOS names match without case";
    EXPECT_FALSE(sndPlaySound(cut.c_str(), SND_ASYNC)) << "a truncated file";
    EXPECT_FALSE(sndPlaySound(empty.c_str(), 0));
    EXPECT_FALSE(sndPlaySound((dir + "/missing.wav").c_str(), 0));
    EXPECT_FALSE(sndPlaySound((dir + "/missing.wav").c_str(), SND_NODEFAULT));
    // Failed calls are recorded too. Without that, the last entry would still be the successful
    // DING.WAV call.
    EXPECT_FALSE(win16::SoundCalls().back().result);
    // rmdir removes only an empty directory, so the files have to go first.
    for (const char* f : {"ding.wav", "cut.wav", "empty.wav"})
        unlink((dir + "/" + f).c_str());
    rmdir(dir.c_str());
}

// A back end that checks the samples it is given are still readable later.
std::vector<uint8_t> g_heard;
// Points at samples the recorder does not own. It is read only while the sound is still playing.
const uint8_t* g_playing = nullptr;
size_t g_playing_bytes = 0;
int g_stops = 0;
// The back end takes plain functions, so the lambdas capture nothing and leave what they see in
// the globals above.
const win16::SoundBackEnd kRecorder = {
    [](const win16::WaveFormat&, const uint8_t* samples, size_t bytes, bool, bool) {
        g_playing = samples;
        g_playing_bytes = bytes;
    },
    [] { ++g_stops; },
};

TEST_F(Sound, StopNoStopLoopAndTheBackEnd) {
    win16::SoundSetBackEnd(&kRecorder);
    g_stops = 0;
    {
        GlobalImage wav(Wave(8000, 1, 8, 8000));  // one second
        EXPECT_FALSE(sndPlaySound(wav.name(), SND_MEMORY | SND_LOOP)) << "looping needs SND_ASYNC";
        ASSERT_TRUE(sndPlaySound(wav.name(), SND_MEMORY | SND_ASYNC));
    }  // the caller's image is freed while the sound plays
    ASSERT_NE(g_playing, nullptr);
    g_heard.assign(g_playing, g_playing + g_playing_bytes);  // still readable: a copy
    EXPECT_EQ(g_heard.size(), 8000u);
    EXPECT_EQ(g_heard[1], 7);

    EXPECT_TRUE(win16::SoundIsPlaying());
    GlobalImage other(Wave(8000, 1, 8, 80));
    // The clock has not moved since the first sound began, so it is still playing and SND_NOSTOP
    // must give way to it.
    EXPECT_FALSE(sndPlaySound(other.name(), SND_MEMORY | SND_ASYNC | SND_NOSTOP));
    // 8000 samples of one byte at 8000 per second last 1000 ms. The two steps check both sides of
    // that limit: still playing at 999 and over at 1000.
    win16::ClockAdvance(999);
    EXPECT_TRUE(win16::SoundIsPlaying());
    win16::ClockAdvance(1);
    EXPECT_FALSE(win16::SoundIsPlaying()) << "over after its length";
    EXPECT_TRUE(sndPlaySound(other.name(), SND_MEMORY | SND_ASYNC | SND_NOSTOP));

    // Without SND_NOSTOP a new call replaces the sound still playing. One pass of these 80 samples
    // lasts 10 ms, so 60000 ms is far beyond a single pass.
    ASSERT_TRUE(sndPlaySound(other.name(), SND_MEMORY | SND_ASYNC | SND_LOOP));
    win16::ClockAdvance(60000);
    EXPECT_TRUE(win16::SoundIsPlaying()) << "a loop plays until stopped";
    // Only the difference is checked, because replacing sounds earlier in the test may have called
    // the stop function already.
    int stops = g_stops;
    EXPECT_TRUE(sndPlaySound(nullptr, 0));
    EXPECT_EQ(g_stops, stops + 1);
    EXPECT_FALSE(win16::SoundIsPlaying());
    EXPECT_EQ(win16::SoundCalls().back().source, win16::SoundSource::Stop);
    // The back end outlives the test, so the recorder is taken out again before other tests run.
    win16::SoundSetBackEnd(nullptr);
}

}  // namespace
