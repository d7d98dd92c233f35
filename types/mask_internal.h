// Library-internal access to the mask walk that MASKTOSTRING uses, so the
// keystroke editor of masked text sees exactly the display positions the
// formatter produces.
#pragma once

namespace kvlb16 {

// One display position of a mask.
struct MaskCell {
    char ch;                // the mask character: a placeholder, or the literal shown
    bool placeholder;       // ch takes a raw character; false for literals and quoted characters
    bool (*accepts)(char);  // placeholder: the raw characters it takes; nullptr for a literal
    char filler;            // placeholder: what it shows without a raw character
};

// Reads the display position at *mask and moves *mask past it. "[...]"
// groups take no position and are skipped, "\" makes the next character a
// literal. False at the end of the mask (a "\" that ends it ends it too).
bool NextMaskCell(const char** mask, MaskCell* cell);

}  // namespace kvlb16
