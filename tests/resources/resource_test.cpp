// Resources read from .RES images built in the test: name and type lookup,
// handle lifetimes, LoadString, and images the reader must refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "res_builder.h"
#include "win16/detail/module.h"
#include "win16/detail/resource.h"
#include "win16/kernel.h"

namespace {

using kvtest::ResBuilder;

// A resource-only library whose resources the test attaches at run time.
HINSTANCE LoadImageLib(const char* name, const std::vector<uint8_t>& res) {
    // The attached bytes must outlive res: callers pass temporaries such as SampleImage() and read
    // the resources later. An attachment also survives unloading, as the RESLIB2 reload shows, so
    // each test takes a library name of its own.
    EXPECT_TRUE(win16::ModuleAttachResources(name, res.data(), res.size()));
    return LoadLibrary(name);
}

std::vector<uint8_t> SampleImage() {
    ResBuilder b;
    b.Add(ResBuilder::Id(10), ResBuilder::Name("Greeting"), "hello");     // RCDATA by name
    b.Add(ResBuilder::Id(300), ResBuilder::Id(7), "grid");                // user type by id
    b.Add(ResBuilder::Name("Sounds"), ResBuilder::Name("BEEP"), "RIFF");  // string type
    b.Add(ResBuilder::Id(10), ResBuilder::Id(123), "numbered");
    return b.Bytes();
}

TEST(Resources, NamesAndTypesWithoutCaseAndAsIds) {
    HINSTANCE lib = LoadImageLib("RESLIB1", SampleImage());
    ASSERT_GE(reinterpret_cast<uintptr_t>(lib), 32u);
    struct Case {
        LPCSTR name;
        LPCSTR type;
        const char* expected;  // null: not found
    };
    // "#" and decimal digits mean an id, for names and types alike, and must form a whole 16-bit
    // number: "#" alone, "#12x" and "#70000" find nothing. Strings match without regard to case.
    const Case cases[] = {
        {"Greeting", RT_RCDATA, "hello"}, {"greeting", RT_RCDATA, "hello"},
        {"GREETING", "#10", "hello"},     {MAKEINTRESOURCE(7), MAKEINTRESOURCE(300), "grid"},
        {"#7", "#300", "grid"},           {"beep", "sounds", "RIFF"},
        {"#123", RT_RCDATA, "numbered"},  {MAKEINTRESOURCE(123), RT_RCDATA, "numbered"},
        {"123", RT_RCDATA, nullptr},  // a string name, not the id
        {"Greeting", RT_BITMAP, nullptr}, {"#", RT_RCDATA, nullptr},
        {"#12x", RT_RCDATA, nullptr},     {"#70000", RT_RCDATA, nullptr},
        {"", RT_RCDATA, nullptr},         {MAKEINTRESOURCE(0), RT_RCDATA, nullptr},
    };
    for (const Case& c : cases) {
        // An integer id is packed in the pointer itself, so it must not be read as text; 7 would
        // be taken for an address.
        SCOPED_TRACE(IS_INTRESOURCE(c.name) ? "#" + std::to_string(LOWORD(c.name))
                                            : std::string(c.name));
        HRSRC r = FindResource(lib, c.name, c.type);
        if (!c.expected) {
            EXPECT_EQ(r, nullptr);
            continue;
        }
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(SizeofResource(lib, r), std::strlen(c.expected));
        HGLOBAL h = LoadResource(lib, r);
        ASSERT_NE(h, nullptr);
        const char* p = static_cast<const char*>(LockResource(h));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::string(p, SizeofResource(lib, r)), c.expected);
        // The first entry's data starts at byte 3 + 9 + 6 = 18 of the image, so its place there
        // does not give this alignment.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << "resource data is aligned";
        UnlockResource(h);
        // FreeResource returns FALSE when it succeeds.
        EXPECT_EQ(FreeResource(h), FALSE);
    }
    EXPECT_EQ(FindResource(nullptr, "Greeting", RT_RCDATA), nullptr);
    FreeLibrary(lib);
}

TEST(Resources, HandlesAreCountedAndDieWithTheModule) {
    HINSTANCE lib = LoadImageLib("RESLIB2", SampleImage());
    HRSRC r = FindResource(lib, "GREETING", RT_RCDATA);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(FindResource(lib, "greeting", RT_RCDATA), r) << "one HRSRC per resource";

    // Two loads share one handle but count as two, so it takes two calls to FreeResource to end
    // it. Locks are counted apart: UnlockResource returns TRUE while a lock remains, and an extra
    // unlock returns FALSE.
    HGLOBAL h1 = LoadResource(lib, r);
    HGLOBAL h2 = LoadResource(lib, r);
    ASSERT_NE(h1, nullptr);
    EXPECT_EQ(h1, h2) << "loading again returns the same handle";
    EXPECT_EQ(LoadResource(win16::ModuleProgram(), r), nullptr) << "the instance must own it";
    EXPECT_EQ(SizeofResource(win16::ModuleProgram(), r), 0u);

    ASSERT_NE(LockResource(h1), nullptr);
    ASSERT_NE(LockResource(h1), nullptr);
    EXPECT_TRUE(UnlockResource(h1)) << "still locked once";
    EXPECT_FALSE(UnlockResource(h1));
    EXPECT_FALSE(UnlockResource(h1)) << "not locked at all";

    EXPECT_EQ(FreeResource(h1), FALSE);
    // This lock is still held when the last load is freed, and the handle goes stale all the same.
    EXPECT_NE(LockResource(h1), nullptr) << "one load is left";
    EXPECT_EQ(FreeResource(h1), FALSE);
    EXPECT_EQ(LockResource(h1), nullptr) << "freed: the handle is stale";
    EXPECT_NE(FreeResource(h1), FALSE) << "freeing a stale handle reports failure";

    HGLOBAL h3 = LoadResource(lib, r);
    ASSERT_NE(h3, nullptr);
    FreeLibrary(lib);
    EXPECT_EQ(LockResource(h3), nullptr) << "unloading ends the data handle";
    EXPECT_EQ(SizeofResource(lib, r), 0u) << "and the HRSRC";
    EXPECT_EQ(LoadResource(lib, r), nullptr);

    // The attached image is still there after the unload, so a plain LoadLibrary finds the
    // resources again, but the lookup has to be repeated: r belongs to the earlier load.
    HINSTANCE again = LoadLibrary("RESLIB2");
    EXPECT_EQ(LoadResource(again, r), nullptr) << "an old HRSRC stays stale after a reload";
    EXPECT_NE(FindResource(again, "GREETING", RT_RCDATA), nullptr);
    FreeLibrary(again);
}

TEST(Resources, LoadStringCutsAndTerminates) {
    ResBuilder b;
    // Block 2 holds ids 16..31; only 17 and 20 are present.
    std::vector<std::string> block(16);
    // A string is in block id / 16 + 1 at index id % 16: 17 is block 2, index 1, and 20 is index
    // 4. Absent strings still need their zero length byte, since the lengths alone tell where the
    // next one begins.
    block[1] = "HBPush";
    block[4] = "";
    b.Add(ResBuilder::Id(6), ResBuilder::Id(2), ResBuilder::StringBlock(block));
    HINSTANCE lib = LoadImageLib("STRLIB", b.Bytes());

    struct Case {
        UINT id;
        int size;
        int count;
        const char* text;
    };
    // size includes the terminator and count leaves it out. Six letters fit exactly in 7 bytes; 6
    // bytes cut them to "HBPus". 33 falls in block 3 and 0xFFFF in block 4096, which are not in
    // the image.
    const Case cases[] = {
        {17, 64, 6, "HBPush"}, {17, 7, 6, "HBPush"}, {17, 6, 5, "HBPus"},
        {17, 2, 1, "H"},       {17, 1, 0, ""},       {16, 64, 0, ""},
        {20, 64, 0, ""},       {33, 64, 0, ""},      {0xFFFF, 64, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " into " + std::to_string(c.size));
        char buf[80];  // room to see a write past c.size
        std::memset(buf, 'x', sizeof buf);
        EXPECT_EQ(LoadString(lib, c.id, buf, c.size), c.count);
        EXPECT_STREQ(buf, c.text);
        EXPECT_EQ(buf[c.size], 'x') << "nothing written past the buffer";
    }
    char untouched = 'x';
    EXPECT_EQ(LoadString(lib, 17, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
    FreeLibrary(lib);
}

TEST(Resources, TruncatedStringBlockIsCut) {
    // A block whose last string claims more bytes than the block holds.
    ResBuilder b;
    // The literal is split because in "\x02ab" the letters would be taken as more hex digits.
    // String 0 is "ab"; string 1 claims 9 bytes and 2 remain, which gives an empty result rather
    // than "cd".
    std::string data = std::string(
        "\x02"
        "ab"
        "\x09"
        "cd",
        6);
    b.Add(ResBuilder::Id(6), ResBuilder::Id(1), data);
    HINSTANCE lib = LoadImageLib("STRLIB2", b.Bytes());
    char buf[16];
    EXPECT_EQ(LoadString(lib, 0, buf, sizeof buf), 2);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(LoadString(lib, 1, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    FreeLibrary(lib);
}

TEST(Resources, MalformedImagesAreRefusedWhole) {
    std::vector<uint8_t> good = SampleImage();
    // Every cut of a valid image that ends inside an entry is refused.
    int refused = 0;
    // Of the size - 1 cuts, three fall between the four entries and leave a shorter valid image.
    for (size_t cut = 1; cut < good.size(); ++cut) {
        std::vector<uint8_t> part(good.begin(), good.begin() + cut);
        if (!win16::ModuleAttachResources("CUTLIB", part.data(), part.size()))
            ++refused;
    }
    EXPECT_EQ(refused, static_cast<int>(good.size()) - 1 - 3)
        << "only the three cuts at entry boundaries are whole images";

    struct Case {
        std::vector<uint8_t> bytes;
        const char* label;
    };
    // The last size is 0xFFFFFFFF, where adding it to a 32-bit position would wrap round and seem
    // to fit. In the one before, 5 bytes are claimed and 1 is present.
    const Case cases[] = {
        {{0xFF, 10}, "type id cut"},
        {{'A', 'B'}, "type name without terminator"},
        {{0, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0}, "empty type name"},
        {{0xFF, 10, 0, 0xFF, 1, 0, 0x30, 0x10, 5, 0, 0, 0, 'a'}, "size beyond the image"},
        {{0xFF, 10, 0, 0xFF, 1, 0, 0x30, 0x10, 0xFF, 0xFF, 0xFF, 0xFF}, "size overflows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(win16::ModuleAttachResources("BADLIB", c.bytes.data(), c.bytes.size()));
    }
    HINSTANCE bad = LoadLibrary("BADLIB");
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bad), 2u) << "nothing was attached to BADLIB";
    // The layout is valid here; it is the length of the name that is refused.
    std::string long_name(300, 'N');
    ResBuilder b;
    b.Add(ResBuilder::Id(10), ResBuilder::Name(long_name), "x");
    std::vector<uint8_t> long_image = b.Bytes();
    EXPECT_FALSE(win16::ModuleAttachResources("BADLIB", long_image.data(), long_image.size()));
}

TEST(Resources, IconGroupsThatLieAreRefused) {
    // Builds a group with one 14-byte entry whatever count says, so count can claim more than is
    // there. The entry is 32 by 32, and id names the image.
    auto group = [](uint16_t type, uint16_t count, uint16_t planes, uint16_t bits, uint16_t id) {
        std::string g;
        auto put16 = [&](uint16_t v) {
            g += static_cast<char>(v & 0xFF);
            g += static_cast<char>(v >> 8);
        };
        put16(0);
        put16(type);
        put16(count);
        g += std::string("\x20\x20\x00\x00", 4);
        put16(planes);
        put16(bits);
        g += std::string(4, '\0');
        put16(id);
        return g;
    };
    ResBuilder b;
    // 77 has no image. 0xFFFE planes times 0xFFFE bits is 4294705156, past the range of a 32-bit
    // int, and 78 is there but is no DIB. COUNT claims nine entries and has one; CURSORTYPE has
    // type 2 where an icon needs 1.
    b.Add(ResBuilder::Id(14), ResBuilder::Name("NOIMAGE"), group(1, 1, 1, 4, 77));
    b.Add(ResBuilder::Id(14), ResBuilder::Name("HUGE"), group(1, 1, 0xFFFE, 0xFFFE, 78));
    b.Add(ResBuilder::Id(14), ResBuilder::Name("COUNT"), group(1, 9, 1, 4, 1));
    b.Add(ResBuilder::Id(14), ResBuilder::Name("CURSORTYPE"), group(2, 1, 1, 1, 1));
    b.Add(ResBuilder::Id(3), ResBuilder::Id(78), "not a DIB");
    HINSTANCE lib = LoadImageLib("ICONLIB", b.Bytes());
    for (const char* name : {"NOIMAGE", "HUGE", "COUNT", "CURSORTYPE", "MISSING"}) {
        SCOPED_TRACE(name);
        win16::IconImage img;
        EXPECT_FALSE(win16::ResourceLoadIconImage(lib, name, false, 32, 32, &img));
        // Wanted sizes at the limits of int: a difference such as 32 minus the smallest int does
        // not fit in an int.
        EXPECT_FALSE(
            win16::ResourceLoadIconImage(lib, name, false, -2147483647 - 1, 0x7FFFFFFF, &img));
    }
    FreeLibrary(lib);
}

TEST(Resources, ContainingFindsOnlyLoadedResources) {
    HINSTANCE lib = LoadImageLib("RESLIB3", SampleImage());
    HRSRC r = FindResource(lib, "GREETING", RT_RCDATA);
    const uint8_t* begin = nullptr;
    size_t size = 0;
    const uint8_t* bytes = nullptr;
    size_t n = 0;
    // ResourceBytes reaches the data without LoadResource, so the pointer is real but no load is
    // counted yet.
    ASSERT_TRUE(win16::ResourceBytes(lib, "greeting", RT_RCDATA, &bytes, &n));
    EXPECT_FALSE(win16::ResourceContaining(bytes + 1, &begin, &size)) << "not loaded yet";
    HGLOBAL h = LoadResource(lib, r);
    auto* p = static_cast<const uint8_t*>(LockResource(h));
    // A pointer into the middle finds the start and the full length. The range is half open:
    // "hello" is 5 bytes, so p + 4 is the last inside.
    ASSERT_TRUE(win16::ResourceContaining(p + 2, &begin, &size));
    EXPECT_EQ(begin, p);
    EXPECT_EQ(size, 5u);
    EXPECT_FALSE(win16::ResourceContaining(p + 5, &begin, &size)) << "one past the end";
    FreeResource(h);
    FreeLibrary(lib);
}

}  // namespace
