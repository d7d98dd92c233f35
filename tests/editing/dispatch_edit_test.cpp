// HANDLECHAR and DELETECHAR by class, the delete beep, the overwrite mode,
// and what every editor does with a caret out of range, a small room, an
// unterminated buffer and NULL.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "edit_text.h"
#include "editing/edit_fixture.h"

namespace {

class EditDispatch : public kvtest::EditTest {};

TEST_F(EditDispatch, CharacterEditorOfEachClass) {
    struct Case {
        WORD cls;
        const char* text;
        const char* picture;
        int caret;
        char key;
        BOOL refused;
        const char* after;
        int advance;
        int extent;
    };
    const Case cases[] = {
        {'s', "abc", nullptr, 1, 'x', TRUE, "abc", 0, 0},  // the field edits text itself
        {'x', "abc", nullptr, 1, 'x', TRUE, "abc", 0, 0},  // no class
        {'N', "12", nullptr, 2, '3', TRUE, "12", 0, 0},    // class letters are case-sensitive
        {'h', "q", nullptr, 5, 'Z', FALSE, "Z", 0, 1},     // any caret
        {'h', "", nullptr, 0, 'Z', FALSE, "Z", 0, 1},
        {'n', "1", nullptr, 1, '2', FALSE, "12", 1, 1},
        {0x100 | 'n', "1", nullptr, 1, '2', FALSE, "12", 1, 1},  // the low byte is the class
        {'c', "1", nullptr, 1, '2', FALSE, "12", 1, 1},
        {'i', "1", nullptr, 1, 'e', FALSE, "1e", 1, 1},
        {'z', "0.00", "0.00", 4, '5', FALSE, "0.05", 0, 1},
        {'m', "__", "##", 0, '5', FALSE, "5_", 1, 1},
        {'b', "TRUE", nullptr, 2, 'f', FALSE, "FALSE", 0, KV_REDRAW_ALL},
        {'t', "10:30 am", "h:mm ap", 6, 'p', FALSE, "10:30 pm", 1, 1},
        {'d', "03/05/1995", "mm/dd/yyyy", 0, '1', FALSE, "13/05/1995", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("class ") + static_cast<char>(c.cls & 0xFF) + ", '" + c.key +
                     "' on " + c.text);
        char text[32];
        std::strcpy(text, c.text);
        int advance = -1;
        int extent = -1;
        EXPECT_EQ(HANDLECHAR(c.cls, 'M', text, c.picture, c.caret, c.key, &advance, &extent),
                  c.refused);
        EXPECT_STREQ(text, c.after);
        EXPECT_EQ(advance, c.advance);
        EXPECT_EQ(extent, c.extent);
    }
}

TEST_F(EditDispatch, DeleteEditorOfEachClassAndTheBeep) {
    struct Case {
        WORD cls;
        const char* text;
        const char* picture;
        int caret;
        int result;
        const char* after;
        bool beeps;
    };
    const Case cases[] = {
        {'s', "abc", nullptr, 1, 0, "ac", false},   // plain text: the character goes
        {'s', "abc", nullptr, 3, 0, "abc", false},  // nothing there to remove
        {'h', "q", nullptr, 0, 0, " ", false},
        {'h', "", nullptr, 4, 0, " ", false},
        {'x', "abc", nullptr, 1, 0, "abc", false},    // no class: nothing changes
        {'b', "TRUE", nullptr, 0, 0, "TRUE", false},  // nor for booleans
        {'n', "12", nullptr, 0, 0, "2", false},
        {'n', "5", "0", 0, 1, "0", false},
        {'n', "12", nullptr, 2, 0, "12", true},   // at the end
        {'i', "12", nullptr, 2, 0, "12", false},  // code 1 with nothing to remove
        {'z', "1.23", "0.00", 4, 0, "1.23", true},
        // Passing a separator that the layout dropped: nothing left to pass.
        {'z', ".", "#", 0, 0, "", false},
        {'m', "(5)", "(#)", 1, 1, "(_)", false},
        {'m', "(5)", "(#)", 3, 0, "(5)", true},
        {'d', "03/05/1995", "mm/dd/yyyy", 0, 1, " 3/05/1995", false},
        {'d', "03/05/1995", "mm/dd/yyyy", 10, 0, "03/05/1995", true},
        {'a', "03/05/1995", "mm/dd/yyyy", 10, 0, "03/05/1995", true},
        {'k', "03/05/1995", "mm/dd/yyyy", 10, 0, "03/05/1995", true},
        {'t', "10:30 am", "h:mm ap", 8, 0, "10:30 am", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("class ") + static_cast<char>(c.cls & 0xFF) + " on " + c.text +
                     " at " + std::to_string(c.caret));
        char text[32];
        std::strcpy(text, c.text);
        const size_t beeps = Beeps();
        EXPECT_EQ(DELETECHAR(c.cls, 's', text, c.picture, c.caret), c.result);
        EXPECT_STREQ(text, c.after);
        ASSERT_EQ(Beeps(), beeps + (c.beeps ? 1 : 0));
        if (c.beeps) {
            EXPECT_EQ(win16::BeepLog().back().type, 0u);
        }
    }
}

TEST_F(EditDispatch, OverwriteModeIsOneFlag) {
    EXPECT_EQ(SETOVERWRITEMODE(TRUE), FALSE);
    EXPECT_EQ(GETOVERWRITEMODE(), TRUE);
    EXPECT_EQ(SETOVERWRITEMODE(5), TRUE);  // kept as 0 or 1
    EXPECT_EQ(GETOVERWRITEMODE(), TRUE);
    // The typed editors keep their own rules in either mode.
    char text[8] = "1.5";
    int advance = 0;
    EXPECT_EQ(HANDLECHAR('n', 'd', text, nullptr, 0, '2', &advance, nullptr), FALSE);
    EXPECT_STREQ(text, "2.5");
    EXPECT_EQ(SETOVERWRITEMODE(FALSE), TRUE);
    EXPECT_EQ(GETOVERWRITEMODE(), FALSE);
    EXPECT_EQ(HANDLECHAR('n', 'd', text, nullptr, 3, '7', &advance, nullptr), FALSE);
    EXPECT_STREQ(text, "2.57");
}

// A caret beyond the text is the end of the text; a negative one refuses.
TEST_F(EditDispatch, CaretOutOfRange) {
    char text[16] = "12";
    int advance = -1;
    int extent = -1;
    EXPECT_EQ(HANDLECHAR('n', 'l', text, "#,##0", 50, '3', &advance, &extent), FALSE);
    EXPECT_STREQ(text, "123");
    EXPECT_EQ(advance, 1);
    EXPECT_EQ(HANDLECHAR('n', 'l', text, "#,##0", -1, '4', &advance, &extent), TRUE);
    EXPECT_STREQ(text, "123");
    EXPECT_EQ(advance, 0);
    EXPECT_EQ(extent, 0);
    for (WORD cls : {'a', 'c', 'd', 'i', 'k', 'm', 'n', 's', 't', 'z'}) {
        SCOPED_TRACE(std::string("class ") + static_cast<char>(cls));
        std::strcpy(text, "12");
        const size_t beeps = Beeps();
        EXPECT_EQ(HANDLECHAR(cls, 0, text, nullptr, -3, '5', &advance, &extent), TRUE);
        EXPECT_EQ(DELETECHAR(cls, 0, text, nullptr, -3), 0);
        EXPECT_STREQ(text, "12");
        EXPECT_EQ(Beeps(), beeps + 1);
        // Beyond the end: nothing to delete.
        EXPECT_EQ(DELETECHAR(cls, 0, text, nullptr, 1000), 0);
        EXPECT_STREQ(text, "12");
    }
    std::strcpy(text, "(5_)");
    EXPECT_EQ(HANDLEMASKCHAR(text, "(##)", 1000, '7', &advance, nullptr), TRUE);
    EXPECT_EQ(HANDLEDATETIMECHAR(text, nullptr, TRUE, FALSE, 1000, '/', &advance, nullptr), TRUE);
    EXPECT_EQ(DELETENUMBERCHAR(text, nullptr, -1), KV_DEL_REFUSED);
    EXPECT_STREQ(text, "(5_)");
}

// The controls pass their buffer's size: a key whose result does not fit
// is refused and the buffer is left exactly as it was.
TEST_F(EditDispatch, RoomOfTheCaller) {
    char text[16];
    std::memset(text, '#', sizeof(text));
    std::strcpy(text, "12");
    int advance = -1;
    EXPECT_EQ(kvlb16::HandleChar('n', text, 3, nullptr, 2, '3', &advance, nullptr), TRUE);
    EXPECT_STREQ(text, "12");
    EXPECT_EQ(kvlb16::HandleChar('n', text, 3, nullptr, 0, '9', &advance, nullptr), FALSE);
    EXPECT_STREQ(text, "92");  // overwriting fits
    EXPECT_EQ(text[3], '#');
    EXPECT_EQ(kvlb16::HandleChar('n', text, 4, nullptr, 2, '3', &advance, nullptr), FALSE);
    EXPECT_STREQ(text, "923");
    EXPECT_EQ(text[4], '#');

    // The ATM editor keeps the length for digits; the minus needs a byte.
    std::strcpy(text, "0.00");
    EXPECT_EQ(kvlb16::HandleChar('z', text, 5, "0.00", 4, '5', &advance, nullptr), FALSE);
    EXPECT_STREQ(text, "0.05");
    EXPECT_EQ(kvlb16::HandleChar('z', text, 5, "0.00", 4, '-', &advance, nullptr), TRUE);
    EXPECT_STREQ(text, "0.05");

    // A delete that lays a short text out again may need more than a byte.
    std::strcpy(text, "5");
    EXPECT_EQ(kvlb16::DeleteChar('z', text, 2, "0.0000", 0), 0);
    EXPECT_STREQ(text, "5");
    EXPECT_EQ(Beeps(), 1u);
    EXPECT_EQ(kvlb16::DeleteChar('z', text, 8, "0.0000", 0), 1);
    EXPECT_STREQ(text, "0.0000");

    // A boolean text that does not fit.
    std::memset(text, '#', sizeof(text));
    std::strcpy(text, "TRUE");
    EXPECT_EQ(kvlb16::HandleBoolChar(text, 5, nullptr, 'f'), TRUE);
    EXPECT_STREQ(text, "TRUE");
    EXPECT_EQ(text[5], '#');

    // Not terminated inside the room: nothing is read past it or written.
    std::memset(text, '7', sizeof(text));
    EXPECT_EQ(kvlb16::HandleChar('n', text, 4, nullptr, 0, '1', &advance, nullptr), TRUE);
    EXPECT_EQ(kvlb16::DeleteChar('s', text, 4, nullptr, 0), 0);
    EXPECT_EQ(kvlb16::HandleChar('n', text, 0, nullptr, 0, '1', &advance, nullptr), TRUE);
    for (char c : text) {
        ASSERT_EQ(c, '7');
    }
}

TEST_F(EditDispatch, NullArguments) {
    int advance = -1;
    int extent = -1;
    for (WORD cls : {'a', 'b', 'c', 'd', 'h', 'i', 'k', 'm', 'n', 's', 't', 'z'}) {
        SCOPED_TRACE(std::string("class ") + static_cast<char>(cls));
        EXPECT_EQ(HANDLECHAR(cls, 0, nullptr, nullptr, 0, '1', &advance, &extent), TRUE);
        EXPECT_EQ(advance, 0);
        EXPECT_EQ(extent, 0);
        EXPECT_EQ(DELETECHAR(cls, 0, nullptr, nullptr, 0), 0);
    }
    EXPECT_EQ(HANDLENUMBERCHAR(nullptr, nullptr, 0, '1', nullptr, nullptr), TRUE);
    EXPECT_EQ(DELETENUMBERCHAR(nullptr, nullptr, 0), KV_DEL_REFUSED);
    EXPECT_EQ(HANDLESCIENTIFICCHAR(nullptr, nullptr, 0, '1', nullptr, nullptr), TRUE);
    EXPECT_EQ(DELETESCIENTIFICCHAR(nullptr, nullptr, 0), KV_DEL_REFUSED);
    EXPECT_EQ(HANDLEATMCHAR(nullptr, nullptr, 0, '1', nullptr, nullptr), TRUE);
    EXPECT_EQ(DELETEATMCHAR(nullptr, nullptr, 0), KV_DEL_REFUSED);
    EXPECT_EQ(HANDLEDATETIMECHAR(nullptr, nullptr, TRUE, TRUE, 0, '1', nullptr, nullptr), TRUE);
    EXPECT_EQ(HANDLEMASKCHAR(nullptr, "#", 0, '1', nullptr, nullptr), TRUE);
    EXPECT_EQ(DELETEMASKCHAR(nullptr, "#", 0), KV_DEL_REFUSED);
    // NULL outputs and pictures are fine.
    char text[8] = "1";
    EXPECT_EQ(HANDLECHAR('n', 0, text, nullptr, 1, '2', nullptr, nullptr), FALSE);
    EXPECT_EQ(HANDLENUMBERCHAR(text, nullptr, 2, '3', nullptr, nullptr), FALSE);
    EXPECT_STREQ(text, "123");
}

}  // namespace
