// Random key sequences from valid starting texts, through the variants that
// take the caller's room, with guard bytes after the room. After every key:
// nothing is written past the room, the text is terminated inside it, a
// refused key (or a refused delete, which beeps) leaves the text as it was,
// the caret stays inside the text, and each class keeps its own invariant:
// a number never holds more integer or fraction digits than its picture
// allows, an ATM text keeps its fraction, and a mask or fixed-width date
// text keeps its length and its literals in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "edit_text.h"
#include "editing/edit_fixture.h"
#include "kvlb16/boolmask.h"
#include "kvlb16/types.h"

namespace {

constexpr char kGuard = '\x5a';
constexpr int kGuardBytes = 16;
constexpr char kKeys[] = "0123456789-+.,: /eEapmxT\x7f\x7f\x7f";

// One property run: a class, a picture, starting texts and the class's own
// check of a text (empty when it holds).
struct PropertyRun {
    const char* name;
    char cls;
    const char* picture;
    std::vector<std::string> starts;
    std::function<std::string(const std::string& start, const std::string& now)> check;
};

// Integer and fraction digits of an edit-form number.
void CountDigits(const std::string& text, int* integer, int* fraction) {
    *integer = 0;
    *fraction = 0;
    bool after = false;
    for (char c : text) {
        if (c == '.') {
            after = true;
        } else if (c >= '0' && c <= '9') {
            ++*(after ? fraction : integer);
        }
    }
}

std::function<std::string(const std::string&, const std::string&)> DigitLimits(int integer_limit,
                                                                               int fraction_limit) {
    return [=](const std::string&, const std::string& now) -> std::string {
        int integer = 0;
        int fraction = 0;
        CountDigits(now, &integer, &fraction);
        if (integer > integer_limit || fraction > fraction_limit) {
            return "too many digits in " + now;
        }
        if (std::count(now.begin(), now.end(), '.') > 1 || now.find('-', 1) != std::string::npos) {
            return "not a number: " + now;
        }
        return "";
    };
}

// Same length, and every character that is not a field of the text (a
// separator, a literal of the mask) where it was.
std::function<std::string(const std::string&, const std::string&)> FixedLayout(
    const char* literals) {
    return [=](const std::string& start, const std::string& now) -> std::string {
        if (now.size() != start.size()) {
            return "length changed: " + start + " -> " + now;
        }
        for (size_t i = 0; i < start.size(); ++i) {
            if (std::strchr(literals, start[i]) != nullptr && now[i] != start[i]) {
                return "literal moved: " + start + " -> " + now;
            }
        }
        return "";
    };
}

class EditProperties : public kvtest::EditTest {
protected:
    void Check(const PropertyRun& run, unsigned seed) {
        SCOPED_TRACE(run.name);
        std::mt19937 random(seed);
        for (int sequence = 0; sequence < 300; ++sequence) {
            const std::string& start = run.starts[random() % run.starts.size()];
            const int extra = static_cast<int>(random() % 4);  // room beyond the text
            std::vector<char> buffer;
            auto reset = [&](const std::string& text) {
                buffer.assign(text.size() + 1 + static_cast<size_t>(extra) + kGuardBytes, kGuard);
                std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
            };
            reset(start);
            // The room is fixed for a sequence, as a control's buffer is.
            const int room = static_cast<int>(start.size()) + 1 + extra;
            std::string text = start;
            int caret = static_cast<int>(random() % (text.size() + 1));
            for (int k = 0; k < 40; ++k) {
                const char key = kKeys[random() % (sizeof(kKeys) - 1)];
                if (random() % 5 == 0) {
                    caret = static_cast<int>(random() % (text.size() + 1));  // a click
                }
                SCOPED_TRACE("from \"" + start + "\" key " + kvtest::KeyName(key) + " at " +
                             std::to_string(caret) + " on \"" + text + "\"");
                int advance = 0;
                bool refused;
                if (key == kvtest::kDel) {
                    const size_t beeps = Beeps();
                    advance = kvlb16::DeleteChar(run.cls, buffer.data(), room, run.picture, caret);
                    refused = Beeps() != beeps;
                    ASSERT_TRUE(advance == 0 || advance == 1);
                } else {
                    int extent = 0;
                    refused = kvlb16::HandleChar(run.cls, buffer.data(), room, run.picture, caret,
                                                 key, &advance, &extent) != FALSE;
                }
                for (size_t g = static_cast<size_t>(room); g < buffer.size(); ++g) {
                    ASSERT_EQ(buffer[g], kGuard) << "wrote past the room";
                }
                ASSERT_LT(strnlen(buffer.data(), static_cast<size_t>(room)),
                          static_cast<size_t>(room));
                const std::string now = buffer.data();
                if (refused) {
                    ASSERT_EQ(now, text) << "a refused key changed the text";
                    ASSERT_EQ(advance, 0);
                }
                // A boolean's field puts the caret at 0 after every key.
                caret = run.cls == 'b' ? 0 : caret + advance;
                ASSERT_GE(caret, 0);
                ASSERT_LE(caret, static_cast<int>(now.size())) << "caret past the end";
                const std::string failure = run.check ? run.check(start, now) : "";
                ASSERT_EQ(failure, "");
                text = now;
            }
        }
    }

    static std::string Formatted(double value, const char* picture) {
        char out[64];
        FORMATDATA(&value, 'n', 'd', picture, out, sizeof(out), nullptr, TRUE);
        return out;
    }
};

TEST_F(EditProperties, Numbers) {
    Check({"#,##0.00",
           'n',
           "#,##0.00",
           {"", "0.00", "1234.56", "-12.5", Formatted(-7, "#,##0.00"), "3"},
           DigitLimits(4, 2)},
          1);
    Check({"0.0#", 'c', "0.0#", {"", "0.0", "-5.25", "9"}, DigitLimits(1, 2)}, 2);
    Check({"##0", 'n', "##0", {"", "0", "-12", "999"}, DigitLimits(3, 0)}, 3);
    Check({"default", 'n', nullptr, {"", "3.14159", "-2"}, DigitLimits(95, 32)}, 4);
}

TEST_F(EditProperties, AtmKeepsItsFraction) {
    auto fraction_kept = [](const std::string&, const std::string& now) -> std::string {
        const size_t point = now.find('.');
        if (point == std::string::npos || now.size() - point - 1 != 2 ||
            now.find('.', point + 1) != std::string::npos) {
            return "fraction lost: " + now;
        }
        return "";
    };
    Check({"0.00", 'z', "0.00", {"0.00", "1.23", "-45.60", "12345.67"}, fraction_kept}, 5);
}

TEST_F(EditProperties, MasksKeepTheirLiterals) {
    Check({"phone",
           'm',
           "(###) ###-####",
           {"(___) ___-____", "(555) 123-4567", "(555) 1__-____"},
           FixedLayout("() -")},
          6);
    Check({"kinds", 'm', "@@-&&&/**", {"  -   /  ", "ab-x1y/?!"}, FixedLayout("-/")}, 7);
}

TEST_F(EditProperties, FixedWidthDatesKeepTheirLayout) {
    std::strcpy(KVGETINTLINFO()->szTimeFormat, "hh:mm:ss ap");
    Check({"date", 'd', "mm/dd/yyyy", {"03/05/1995", "12/31/1999", "  /  /    "}, FixedLayout("/")},
          8);
    Check({"time", 't', "hh:mm ap", {"10:30 am", "01:05 pm"}, FixedLayout(": ")}, 9);
    Check({"date and time",
           'a',
           "mm/dd/yyyy hh:mm:ss",
           {"03/05/1995 10:30:00 pm"},
           FixedLayout("/: ")},
          10);
}

// One-letter fields grow and shrink: only the general properties hold.
TEST_F(EditProperties, OneLetterFieldsAndOtherClasses) {
    std::strcpy(KVGETINTLINFO()->szDateFormat, "m/d/yy");
    Check({"m/d/yy", 'd', nullptr, {"3/5/95", "12/25/99", "1/15/00"}, nullptr}, 11);
    Check({"h:mm:ss ap", 't', "h:mm:ss ap", {"9:05:00 am", "12:00:00 pm"}, nullptr}, 12);
    Check({"scientific", 'i', nullptr, {"", "1.5e-3", "-2E+10"}, nullptr}, 13);
    Check({"boolean", 'b', "Yes;No", {"Yes", "No"}, nullptr}, 14);
    Check({"character", 'h', nullptr, {"a", ""}, nullptr}, 15);
    Check({"text", 's', nullptr, {"abc", ""}, nullptr}, 16);
}

}  // namespace
