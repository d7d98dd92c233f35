// The string helpers: far string primitives, the field parser, texts in the
// heap and the debugging exports.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/heap_internal.h"
#include "kvlb16/heap.h"
#include "kvlb16/strings.h"
#include "win16/detail/debug.h"
#include "win16/kernel.h"

// Checks the text helpers by calling them on small literals and comparing the resulting text, the
// returned value and the bytes next to it. The copy and insert helpers work in the caller's
// buffer, while the field parser and its inverse return text that is compared or copied into a
// std::string before the next parser call. The heap tests share a fixture that checks the heap
// after each test, so they free the blocks they keep. The debugging tests capture stderr or run
// the call in a death test.
TEST(StringsTest, FstrnzcpyCopiesWithinTheGivenSize) {
    // The size counts the terminator: 4 stores "abc" and returns 3. A negative size sets no limit,
    // so -1 copies all six characters.
    struct Case {
        int size;
        const char* stored;
        int result;
    } const cases[] = {
        {4, "abc", 3}, {7, "abcdef", 6}, {100, "abcdef", 6}, {1, "", 0}, {-1, "abcdef", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char out[16];
        // The filler makes a stray write visible: for size 4 the terminator lands in out[3], and
        // out[4] must still be 'x'.
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(_FSTRNZCPY(out, "abcdef", c.size), c.result);
        EXPECT_STREQ(out, c.stored);
        EXPECT_EQ(out[c.result + 1], 'x') << "nothing past the terminator";
    }
    // Size 0 leaves no room even for a terminator, so the buffer has to keep its old text. It ends
    // in '\0' itself so that it can be compared as a string.
    char untouched[4] = {'x', 'x', 'x', '\0'};
    EXPECT_EQ(_FSTRNZCPY(untouched, "abcdef", 0), 0);
    EXPECT_STREQ(untouched, "xxx");
}

TEST(StringsTest, FstrcinsOpensAGapOfCopies) {
    // The position is the number of characters kept before the gap: position 1 gives "a--bcd", and
    // position 4, the length of "abcd", appends.
    struct Case {
        const char* text;
        char c;
        int count, position;
        const char* result;
    } const cases[] = {
        {"abcd", '-', 2, 1, "a--bcd"}, {"abcd", '0', 3, 0, "000abcd"}, {"abcd", '.', 1, 4, "abcd."},
        {"", '*', 2, 0, "**"},         {"abcd", '-', 0, 2, "abcd"},
    };
    for (const Case& c : cases) {
        // The text grows in place, so the buffer needs room for the text, the copies and the
        // terminator; "000abcd" takes 8 bytes.
        char buffer[16];
        std::strcpy(buffer, c.text);
        EXPECT_EQ(_FSTRCINS(buffer, c.c, c.count, c.position), buffer);
        EXPECT_STREQ(buffer, c.result);
    }
}

TEST(StringsTest, StringParseSplitsFieldsWithEscapesAndSpecials) {
    // The field leaves out escapes and the stop, but next counts source characters. In the first
    // case the stop is at index 4 and next is 5; without a stop, next lands on the terminator.
    struct Case {
        const char* source;
        // A zero stop, escape or special turns that test off, and a zero replacement drops the
        // special, which is how the grid row loses both quotes.
        char stop, escape, special, replacement;
        const char* field;
        int next;  // offset of *next in source
    } const cases[] = {
        {"a\\;b;c", ';', '\\', '^', '\n', "a;b", 5},    // escaped stop, then the field ends
        {"x^y", ';', '\\', '^', '\n', "x\ny", 3},       // the special becomes a line break
        {"ab\\", ';', '\\', '^', '\n', "ab", 3},        // lone escape at the end
        {"a\\\\b;", ';', '\\', '^', '\n', "a\\b", 5},   // an escaped escape
        {"a\\^b", ';', '\\', '^', '\n', "a^b", 4},      // an escaped special
        {";rest", ';', '\\', '^', '\n', "", 1},         // empty first field
        {"one;two", 0, '\\', '^', '\n', "one;two", 7},  // stop 0: the whole text
        {"\"a\"\tb", '\t', 0, '"', 0, "a", 4},          // grid row: quotes dropped
        {"a\\:b:c", ':', '\\', 0, 0, "a:b", 5},         // sub-field parts
        {"s^p", ';', 0, 0, 0, "s^p", 3},                // every test off but stop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        LPCSTR next = nullptr;
        EXPECT_STREQ(STRINGPARSE(c.source, c.stop, c.escape, c.special, c.replacement, &next),
                     c.field);
        EXPECT_EQ(next - c.source, c.next);
    }
    // A null source gives an empty text, not null.
    EXPECT_STREQ(STRINGPARSE(nullptr, ';', '\\', 0, 0, nullptr), "");
}

TEST(StringsTest, StringParseWalksAListField_ByField) {
    LPCSTR next = "Red;Green\\;Blue;^Two lines";
    std::vector<std::string> fields;
    // The last field has no stop, so next ends on the terminator and stops the loop. An empty
    // field after a trailing stop would not be visited.
    while (*next != '\0')
        fields.push_back(STRINGPARSE(next, ';', '\\', '^', '\n', &next));
    EXPECT_EQ(fields, (std::vector<std::string>{"Red", "Green;Blue", "\nTwo lines"}));
}

TEST(StringsTest, UnstringParseQuotesWhatStringParseWouldRead) {
    // The line break turns into '^', while a '^' or a backslash already in the text gets an escape
    // in front so that it reads back literally.
    EXPECT_STREQ(UNSTRINGPARSE("a\nb^c\\d", '\\', '^', '\n'), "a^b\\^c\\\\d");
    EXPECT_STREQ(UNSTRINGPARSE("plain", '\\', '^', '\n'), "plain");
    EXPECT_STREQ(UNSTRINGPARSE(nullptr, '\\', '^', '\n'), "");
    // Round trip through both.
    const char* texts[] = {"a;b", "line\nbreak", "back\\slash^caret", ""};
    // UNSTRINGPARSE is given no stop character and leaves the ';' of "a;b" bare, so the way back
    // must use stop 0 or the text would split.
    for (const char* text : texts) {
        std::string quoted = UNSTRINGPARSE(text, '\\', '^', '\n');
        EXPECT_STREQ(STRINGPARSE(quoted.c_str(), 0, '\\', '^', '\n', nullptr), text);
    }
}

TEST(StringsTest, ParseResultsAreCutAt255Characters) {
    std::string source(400, 'a');
    source += ";next";
    LPCSTR next = nullptr;
    LPSTR field = STRINGPARSE(source.c_str(), ';', '\\', '^', '\n', &next);
    EXPECT_EQ(std::strlen(field), 255u);
    EXPECT_STREQ(next, "next") << "the source is still read to its stop";

    // An escape is never separated from what it quotes by the cut.
    std::string carets(200, '^');
    // Each caret becomes two characters. 255 places hold 127 whole pairs, 254 characters, and
    // index 253 is the quoted caret of the last pair.
    LPSTR quoted = UNSTRINGPARSE(carets.c_str(), '\\', '^', '\n');
    EXPECT_EQ(std::strlen(quoted), 254u);
    EXPECT_EQ(quoted[253], '^');
    std::string lines(300, '\n');
    // A line break becomes a single '^', so there are no pairs to keep together and all 255 places
    // are used.
    EXPECT_EQ(std::strlen(UNSTRINGPARSE(lines.c_str(), '\\', '^', '\n')), 255u);
}

class HeapTextTest : public ::testing::Test {
protected:
    // Runs after each test of the fixture, so a complaint from HeapCheck is tied to the test that
    // caused it.
    void TearDown() override { EXPECT_EQ(kvlb16::HeapCheck(), ""); }
};

TEST_F(HeapTextTest, HstrdupAndHstrcdupMakeTaskOwnedCopies) {
    LPSTR copy = HSTRDUP("hello");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "hello");
    kvlb16::HeapChunkInfo chunk;
    // An ASSERT, because owner means nothing unless the lookup has filled chunk.
    ASSERT_TRUE(kvlb16::HeapFindChunk(copy, &chunk));
    EXPECT_NE(chunk.owner, 0) << "task-owned";

    LPSTR stars = HSTRCDUP("secret", '*');
    EXPECT_STREQ(stars, "******");
    // An empty text still gets a block of its own, which must be freed; only a null source gives
    // null.
    LPSTR empty = HSTRCDUP("", '*');
    EXPECT_STREQ(empty, "");

    EXPECT_EQ(HSTRDUP(nullptr), nullptr);
    EXPECT_EQ(HSTRCDUP(nullptr, '*'), nullptr);
    for (LPSTR p : {copy, stars, empty})
        EXPECT_EQ(HMFREE(p), nullptr);
}

TEST_F(HeapTextTest, TextsLongerThanTheLargestBlockAreRefused) {
    // 65,540 characters would wrap to a 4-byte request in 16 bits.
    std::string huge(65540, 'x');
    EXPECT_EQ(HSTRDUP(huge.c_str()), nullptr);
    EXPECT_EQ(HSTRCDUP(huge.c_str(), '-'), nullptr);
    // The terminator takes one byte of the request, so this is the longest text that fits and one
    // more character is refused.
    std::string largest(kvlb16::kLargestRequest - 1, 'y');
    LPSTR copy = HSTRDUP(largest.c_str());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::strlen(copy), largest.size());
    HMFREE(copy);
    std::string one_more(kvlb16::kLargestRequest, 'y');
    EXPECT_EQ(HSTRDUP(one_more.c_str()), nullptr);
}

TEST_F(HeapTextTest, Hstrdup2ReplacesTheSlotsText) {
    // The slot must start out null or hold a heap text, because the call frees what it finds
    // there.
    LPSTR slot = nullptr;
    EXPECT_STREQ(HSTRDUP2(&slot, "first"), "first");
    LPSTR first = slot;
    EXPECT_STREQ(HSTRDUP2(&slot, "second"), "second");
    // HMFREE returns null on success and the pointer itself when it cannot free it.
    EXPECT_EQ(HMFREE(first), first) << "the old text was freed already";
    // The new text may be a part of the old one.
    EXPECT_STREQ(HSTRDUP2(&slot, slot + 3), "ond");
    // A null text empties the slot, which also leaves this test with no block to free.
    EXPECT_EQ(HSTRDUP2(&slot, nullptr), nullptr);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(HSTRDUP2(nullptr, "x"), nullptr);
}

TEST(DebugTest, WriteDebugFormatsAndCutsAt255Characters) {
    // The variable is not put back, so it stays set for later tests in the same process.
    setenv("KVLB16_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    _WRITEDEBUG("value %d of %s", 42, "list");
    std::string long_text(600, 'z');
    _WRITEDEBUG("%s", long_text.c_str());
    std::string err = testing::internal::GetCapturedStderr();
    // The limit applies to each call separately, and no line break is added between the two
    // outputs.
    EXPECT_EQ(err, "value 42 of list" + std::string(255, 'z'));
}

TEST(DebugTest, AssertFailedLineEndsTheApplication) {
    EXPECT_DEATH(ASSERTFAILEDLINE("x > 0", "list.cpp", 12), "ABNORMAL PROGRAM TERMINATION");
}

TEST(DebugTest, AssertFailedLineDoesNotReturnEvenWhenFatalAppExitDoes) {
    EXPECT_DEATH(
        {
            win16::SetFatalAppExitHandler([](UINT action, const char* message) {
                std::fprintf(stderr, "handler saw %u: %s\n", action, message);
            });
            ASSERTFAILEDLINE("x > 0", "list.cpp", 12);
        },
        "handler saw 0: ABNORMAL PROGRAM TERMINATION");
}
