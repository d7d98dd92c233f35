// The keystroke editors of numbers: the number editor (classes c and n),
// the scientific editor (class i) and the ATM editor (class z), each with
// its delete editor.
//
// The edit text of a number is its edit form: digits, an optional leading
// "-" and the INTLINFO decimal separator. The digit limits come from the
// picture parsed in edit form (number_picture.h), with the section of the
// text's sign.
#include <string>

#include "edit_text.h"
#include "intl_internal.h"
#include "number_picture.h"

namespace kvlb16 {

namespace {

// Digit counts of an unlimited ("*") part: the number layout's buffers
// hold 127 digits, 32 of them at most in the fraction.
constexpr int kUnlimitedFraction = 32;
constexpr int kUnlimitedDigits = 127;

char DecimalSeparator() {
    return Intl().chDecimalSep;
}

bool IsExponentLetter(char c) {
    return c == 'd' || c == 'D' || c == 'e' || c == 'E';
}

// The picture in edit form, with the section of the text's sign.
NumberPicture EditPicture(LPCSTR picture, bool negative) {
    NumberPicture pic;
    ParseNumberPicture(picture, negative, true, &pic);
    return pic;
}

int FractionLimit(const NumberPicture& pic) {
    return pic.frac_limit == kUnlimited ? kUnlimitedFraction : pic.frac_limit;
}

int IntegerLimit(const NumberPicture& pic) {
    return pic.int_exp_digits == kUnlimited ? kUnlimitedDigits - FractionLimit(pic)
                                            : pic.int_exp_digits;
}

// A delete code applied the way DELETECHAR applies it.
int DeleteNumberAndApply(EditText& text, LPCSTR picture, int caret) {
    int code = NumberDelete(text, picture, caret);
    if (code == KV_DEL_REMOVE) {
        text.Remove(caret);
    }
    return code;
}

// The decimal separator key: clears the integer digits between the caret
// and the separator (required ones become "0" and are passed) and puts the
// caret after the separator, appending one when the text has none.
KeyResult NumberSeparatorKey(EditText& text, LPCSTR picture, int caret) {
    const char sep = DecimalSeparator();
    int p = text.Find(sep);
    const bool had_separator = p >= 0;
    if (!had_separator) {
        if (EditPicture(picture, text.Contains('-')).frac_length == 0) {
            return kRefused;  // the picture has no fraction part to jump into
        }
        p = text.length();
    }
    if (caret > p) {
        return kRefused;  // already in the fraction part
    }
    int at = caret;
    int touched = 0;  // characters deleted or passed
    while (at < p) {
        int code = DeleteNumberAndApply(text, picture, at);
        if (code == KV_DEL_REMOVE) {
            --p;
        } else if (code == KV_DEL_PASS) {
            ++at;
        } else {
            break;  // cannot happen before the end; keeps the loop finite regardless
        }
        ++touched;
    }
    if (!had_separator) {
        text.Insert(p, sep);
    }
    const int passed = at - caret;
    // The appended separator is a change as well: the control must draw it.
    const int rest = text.length() - p;
    const int extent = (touched > 0 || !had_separator) ? touched + rest : 0;
    return Accepted(1 + passed, extent);
}

KeyResult NumberDigitKey(EditText& text, LPCSTR picture, int caret, char typed) {
    if (IsAsciiDigit(text.at(caret))) {
        text.Set(caret, typed);
        return Accepted(1, 1);
    }
    const char sep = DecimalSeparator();
    const int neg = text.Contains('-') ? 1 : 0;
    const NumberPicture pic = EditPicture(picture, neg != 0);
    const int fraction_limit = FractionLimit(pic);
    const int integer_limit = IntegerLimit(pic);
    const int s = text.Find(sep);
    if (caret == text.length()) {
        if (s < 0) {
            if (caret - neg >= integer_limit) {
                return kRefused;
            }
        } else if (caret >= s + fraction_limit + 1) {
            return kRefused;
        }
        text.Insert(caret, typed);
        return Accepted(1, 1);
    }
    if (text.at(caret) != sep) {
        return kRefused;  // some other character in the middle of the text
    }
    if (caret - neg < integer_limit) {
        text.Insert(caret, typed);  // before the separator
        return Accepted(1, 1);
    }
    if (fraction_limit > 0) {
        // The integer part is full: the digit goes to the first fraction place.
        if (caret + 1 < text.length()) {
            text.Set(caret + 1, typed);
        } else {
            text.Insert(caret + 1, typed);
        }
        return Accepted(2, 2);
    }
    return kRefused;
}

}  // namespace

KeyResult NumberKey(EditText& text, LPCSTR picture, int caret, char typed) {
    const char sep = DecimalSeparator();
    // A minus under the caret gives way to what is typed over it. A space is
    // itself the delete of that minus, so it removes it only once.
    if (text.at(caret) == '-' && typed != '-' && typed != ' ') {
        DeleteNumberAndApply(text, picture, caret);
    }
    if (typed == '-') {
        if (caret != 0) {
            return kRefused;
        }
        if (text.at(0) != '-') {
            text.Insert(0, '-');
        }
        return Accepted(1, 1);
    }
    if (typed == sep) {
        return NumberSeparatorKey(text, picture, caret);
    }
    if (typed == ' ') {
        int code = DeleteNumberAndApply(text, picture, caret);
        return Accepted(code == KV_DEL_PASS ? 1 : 0, 1);
    }
    if (!IsAsciiDigit(typed)) {
        return kRefused;
    }
    return NumberDigitKey(text, picture, caret, typed);
}

int NumberDelete(EditText& text, LPCSTR picture, int caret) {
    if (caret >= text.length()) {
        return KV_DEL_REFUSED;
    }
    const char sep = DecimalSeparator();
    const char c = text.at(caret);
    if (c == sep) {
        return KV_DEL_PASS;
    }
    if (c == '-') {
        return KV_DEL_REMOVE;
    }
    const int neg = text.Contains('-') ? 1 : 0;
    const NumberPicture pic = EditPicture(picture, neg != 0);
    const int s = text.Find(sep);
    const int d = s >= 0 ? s : text.length();
    if (caret >= d) {
        if (pic.frac_required < caret - d) {
            return KV_DEL_REMOVE;
        }
    } else if (pic.int_required < d - neg) {
        // More integer digits than the picture requires (the minus is no
        // digit: "-5" keeps its one required digit as "0").
        return KV_DEL_REMOVE;
    }
    text.Set(caret, '0');
    return KV_DEL_PASS;
}

KeyResult ScientificKey(EditText& text, int caret, char typed) {
    const char sep = DecimalSeparator();
    const bool sign = typed == '+' || typed == '-';
    if (!IsAsciiDigit(typed) && !IsExponentLetter(typed) && !sign && typed != sep && typed != ' ') {
        return kRefused;
    }
    int x = -1;  // the first exponent letter
    for (int i = 0; i < text.length(); ++i) {
        if (IsExponentLetter(text.at(i))) {
            x = i;
            break;
        }
    }
    const int p = text.Find(sep);
    const char c = text.at(caret);
    if (typed == sep) {
        if (p >= 0 || (x >= 0 && caret >= x)) {
            return kRefused;
        }
        text.Insert(caret, typed);
        return Accepted(1, 1);
    }
    if (IsExponentLetter(typed)) {
        if (x >= 0) {
            if (caret != x) {
                return kRefused;
            }
            text.Set(caret, typed);
            return Accepted(1, 1);
        }
        // The character at the caret stands right of it: a separator there
        // would end up in the exponent.
        if (p >= caret) {
            return kRefused;
        }
        text.Insert(caret, typed);
        return Accepted(1, 1);
    }
    if (sign) {
        if (c == '+' || c == '-') {
            text.Set(caret, typed);
            return Accepted(1, 1);
        }
        if (caret != 0) {
            if (x < 0 || x >= caret) {
                return kRefused;  // no exponent letter before the caret
            }
            for (int i = x + 1; i < text.length(); ++i) {
                if (text.at(i) == '+' || text.at(i) == '-') {
                    return kRefused;  // the exponent has its sign
                }
            }
            for (int i = x + 1; i < caret; ++i) {
                if (IsAsciiDigit(text.at(i))) {
                    return kRefused;  // the sign goes before the exponent's digits
                }
            }
        }
        text.Insert(caret, typed);
        return Accepted(1, 1);
    }
    text.Insert(caret, typed);  // a digit or a space
    return Accepted(1, 1);
}

int ScientificDelete(const EditText& text, int caret) {
    const char next = text.at(caret + 1);
    if (caret > 0 && IsExponentLetter(text.at(caret)) && (next == '+' || next == '-')) {
        return KV_DEL_PASS;
    }
    return KV_DEL_REMOVE;
}

KeyResult AtmKey(EditText& text, LPCSTR picture, int caret, char typed) {
    if (typed == '-') {
        if (text.at(0) != '-') {
            text.Insert(0, '-');
        }
        return Accepted(1, 1);
    }
    if (typed == '+') {
        if (text.at(0) == '-') {
            text.Remove(0);
        }
        return Accepted(1, 1);
    }
    if (typed == '.') {
        return Accepted(1, 1);
    }
    if (!IsAsciiDigit(typed)) {
        return kRefused;
    }
    // A digit typed on the minus goes in after it: in front of it the text
    // would no longer read as the number.
    const int past_minus = caret == 0 && text.at(0) == '-' ? 1 : 0;
    caret += past_minus;
    const char sep = DecimalSeparator();
    const int before = text.Find(sep);
    int s = before >= 0 ? before : text.length();
    text.Insert(caret, typed);
    const bool has_separator = text.Contains(sep);
    // A digit that went in right of the separator pushes the first fraction
    // digit across it, so the fraction keeps its length.
    if (has_separator && s < caret && s + 1 < text.length()) {
        text.Set(s, text.at(s + 1));
        text.Set(s + 1, sep);
        ++s;
    }
    int advance = 1;
    const int neg = text.at(0) == '-' ? 1 : 0;
    const NumberPicture pic = EditPicture(picture, neg != 0);
    if (s - neg >= pic.int_required && text.at(neg) == '0') {
        text.Remove(neg);  // the leading zero makes room
        if (has_separator && s - 1 < caret) {
            advance = 0;  // the digits moved left under the caret
        }
    }
    return Accepted(advance + past_minus, 1);
}

int AtmDelete(EditText& text, LPCSTR picture, int caret) {
    if (caret >= text.length()) {
        return KV_DEL_REFUSED;
    }
    const char sep = DecimalSeparator();
    const char c = text.at(caret);
    int code;
    if (c == sep) {
        code = KV_DEL_PASS;
    } else if (c == '-') {
        code = KV_DEL_REMOVE;
    } else if (IsAsciiDigit(c)) {
        text.Remove(caret);
        code = KV_DEL_DONE;
    } else {
        code = KV_DEL_PASS;
    }

    // Lay the digits out again: the picture's fraction digits after the
    // separator, and the integer digits it requires in front (padding "0").
    const bool negative = text.at(0) == '-';
    std::string digits = text.str().substr(negative ? 1 : 0);
    std::erase(digits, sep);
    const NumberPicture pic = EditPicture(picture, negative);
    const int fraction = pic.frac_required;
    while (static_cast<int>(digits.size()) - fraction < pic.int_required) {
        digits.insert(digits.begin(), '0');
        code = KV_DEL_PASS;
    }
    if (fraction > 0) {
        digits.insert(digits.size() - static_cast<size_t>(fraction), 1, sep);
    }
    if (negative) {
        digits.insert(digits.begin(), '-');
    }
    text.Assign(digits.c_str());
    return code;
}

// ---- Variants with the caller's room -----------------------------------------

BOOL HandleNumberChar(LPSTR text, int room, LPCSTR picture, int caret, char typed, int* advance,
                      int* extent) {
    return RunKey(text, room, caret, advance, extent,
                  [&](EditText& t, int at) { return NumberKey(t, picture, at, typed); });
}

int DeleteNumberChar(LPSTR text, int room, LPCSTR picture, int caret) {
    return RunDelete(text, room, caret,
                     [&](EditText& t, int at) { return NumberDelete(t, picture, at); });
}

BOOL HandleScientificChar(LPSTR text, int room, int caret, char typed, int* advance, int* extent) {
    return RunKey(text, room, caret, advance, extent,
                  [&](EditText& t, int at) { return ScientificKey(t, at, typed); });
}

int DeleteScientificChar(LPSTR text, int room, int caret) {
    return RunDelete(text, room, caret,
                     [&](EditText& t, int at) { return ScientificDelete(t, at); });
}

BOOL HandleAtmChar(LPSTR text, int room, LPCSTR picture, int caret, char typed, int* advance,
                   int* extent) {
    return RunKey(text, room, caret, advance, extent,
                  [&](EditText& t, int at) { return AtmKey(t, picture, at, typed); });
}

int DeleteAtmChar(LPSTR text, int room, LPCSTR picture, int caret) {
    return RunDelete(text, room, caret,
                     [&](EditText& t, int at) { return AtmDelete(t, picture, at); });
}

}  // namespace kvlb16

using namespace kvlb16;

BOOL HANDLENUMBERCHAR(LPSTR text, LPCSTR picture, int caret, char typed, int FAR* advance,
                      int FAR* extent) {
    return HandleNumberChar(text, DocumentedRoom(text), picture, caret, typed, advance, extent);
}

int DELETENUMBERCHAR(LPSTR text, LPCSTR picture, int caret) {
    return DeleteNumberChar(text, DocumentedRoom(text), picture, caret);
}

BOOL HANDLESCIENTIFICCHAR(LPSTR text, LPCSTR, int caret, char typed, int FAR* advance,
                          int FAR* extent) {
    return HandleScientificChar(text, DocumentedRoom(text), caret, typed, advance, extent);
}

int DELETESCIENTIFICCHAR(LPSTR text, LPCSTR, int caret) {
    return DeleteScientificChar(text, DocumentedRoom(text), caret);
}

BOOL HANDLEATMCHAR(LPSTR text, LPCSTR picture, int caret, char typed, int FAR* advance,
                   int FAR* extent) {
    return HandleAtmChar(text, DocumentedRoom(text), picture, caret, typed, advance, extent);
}

int DELETEATMCHAR(LPSTR text, LPCSTR picture, int caret) {
    return DeleteAtmChar(text, DocumentedRoom(text), picture, caret);
}
