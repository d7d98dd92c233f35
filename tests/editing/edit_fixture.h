// Shared by the keystroke editor tests: the international settings put to
// known values for each test (every editor reads the one library-wide
// record) and restored after it, and key-sequence tables run the way the
// edit field runs them.
//
// A sequence is a starting text, the class, the picture and the caret, then
// one step per key with what must hold after it. The runner keeps the caret
// as the field does: an accepted character moves it by the advance, a
// refused one leaves it; the Delete key moves it by DELETECHAR's result.
// kMove puts the caret somewhere else (the user clicked there).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "kvlb16/editing.h"
#include "kvlb16/intl.h"
#include "win16/detail/user_system.h"

namespace kvtest {

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::memcpy(&saved_, KVGETINTLINFO(), sizeof(saved_));
        INTLINFO& intl = *KVGETINTLINFO();
        std::strcpy(intl.szDateFormat, "mm/dd/yyyy");
        std::strcpy(intl.szTimeFormat, "h:mm:ss ap");
        intl.chDateSep = '/';
        intl.chTimeSep = ':';
        intl.chDecimalSep = '.';
        intl.chThousandSep = ',';
        win16::BeepLogClear();
        SETOVERWRITEMODE(FALSE);
    }
    void TearDown() override { std::memcpy(KVGETINTLINFO(), &saved_, sizeof(saved_)); }

    static size_t Beeps() { return win16::BeepLog().size(); }

private:
    INTLINFO saved_;
};

// Keys of a sequence besides typed characters.
constexpr char kDel = '\x7f';   // the Delete key: DELETECHAR at the caret
constexpr char kMove = '\x01';  // the caret moves to the step's caret; nothing is called

// What a step expects of the key's result.
constexpr int kOk = 0;       // HANDLECHAR accepted
constexpr int kRefused = 1;  // HANDLECHAR refused
constexpr int kAny = -1;     // the redraw extent is not checked

struct Step {
    char key;           // the typed character, kDel or kMove
    const char* text;   // the text after the key (kMove: nullptr)
    int caret;          // the caret after the key
    int result;         // HANDLECHAR's refused flag, or DELETECHAR's result for kDel
    int extent = kAny;  // HANDLECHAR's redraw extent
};

struct Sequence {
    const char* name;     // shown when a step fails
    char cls;             // the data class
    const char* picture;  // the picture after the type prefix
    const char* start;    // the edit text before the first key
    int caret;            // the caret before the first key
    std::vector<Step> steps;
};

inline std::string KeyName(char key) {
    if (key == kDel) {
        return "Delete";
    }
    if (key == kMove) {
        return "caret move";
    }
    return std::string("'") + key + "'";
}

// The room the exports assume for `text`: the text, its terminator and one
// character; for booleans the picture's length plus one.
inline size_t AssumedRoom(char cls, const char* text, const char* picture) {
    if (cls == 'b') {
        const char* pic = picture != nullptr && *picture != '\0' ? picture : "TRUE;FALSE";
        return std::max(std::strlen(pic), std::strlen(text)) + 1;
    }
    return std::strlen(text) + 2;
}

// Runs one sequence through HANDLECHAR and DELETECHAR. The buffer is
// filled with '#' beyond the text, and after every key nothing may have
// been written past the room any key so far was allowed.
inline void RunSequence(const Sequence& s) {
    SCOPED_TRACE(s.name);
    char buffer[128];
    std::memset(buffer, '#', sizeof(buffer));
    std::strcpy(buffer, s.start);
    size_t high = std::strlen(buffer) + 1;  // bytes any key so far could use
    int caret = s.caret;
    for (size_t i = 0; i < s.steps.size(); ++i) {
        const Step& step = s.steps[i];
        SCOPED_TRACE("key " + std::to_string(i + 1) + " " + KeyName(step.key) + " at caret " +
                     std::to_string(caret));
        if (step.key == kMove) {
            caret = step.caret;
            continue;
        }
        high = std::max(high, AssumedRoom(s.cls, buffer, s.picture));
        if (step.key == kDel) {
            const int moved = DELETECHAR(s.cls, 0, buffer, s.picture, caret);
            EXPECT_EQ(moved, step.result);
            caret += moved;
        } else {
            int advance = -99;
            int extent = -99;
            const BOOL refused =
                HANDLECHAR(s.cls, 0, buffer, s.picture, caret, step.key, &advance, &extent);
            EXPECT_EQ(refused, step.result);
            if (refused) {
                EXPECT_EQ(advance, 0);
                EXPECT_EQ(extent, 0);
            } else if (step.extent != kAny) {
                EXPECT_EQ(extent, step.extent);
            }
            caret += advance;
        }
        EXPECT_STREQ(buffer, step.text);
        EXPECT_EQ(caret, step.caret);
        for (size_t k = high; k < sizeof(buffer); ++k) {
            ASSERT_EQ(buffer[k], '#') << "wrote past the room at " << k;
        }
    }
}

inline void RunSequences(const std::vector<Sequence>& sequences) {
    for (const Sequence& s : sequences) {
        RunSequence(s);
    }
}

}  // namespace kvtest
