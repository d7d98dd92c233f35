// Pieces of the resource compiler shared by its source files: tokens and
// the preprocessor (preprocess.cpp), the constant table (styles.cpp), the
// statement parser (parse.cpp) and the image file readers (images.cpp).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rc.h"

namespace kvrc {

// Where a token or statement came from.
struct SourceLoc {
    const std::string* file = nullptr;  // owned by the Preprocessor's file list
    int line = 0;                       // 1-based
};

// The one error of a compilation; Compile turns it into its message. Thrown
// only inside the compiler and caught at Compile's boundary.
struct CompileError {
    SourceLoc loc;
    std::string message;
};
[[noreturn]] void Fail(const SourceLoc& loc, const std::string& message);

enum class TokKind : uint8_t {
    End,     // end of the script
    Number,  // value in `value`, `is_long` for an L suffix
    String,  // bytes in `text`, escapes resolved
    Name,    // identifier or bare file name in `text`
    Punct,   // one character in `text`: , | & + - * / ( ) ~ { }
};

struct Token {
    TokKind kind = TokKind::End;
    std::string text;    // name, string bytes or punctuation
    uint32_t value = 0;  // numbers
    bool is_long = false;
    SourceLoc loc;

    bool Is(TokKind k, const char* t) const { return kind == k && text == t; }
    bool IsName(const char* t) const { return Is(TokKind::Name, t); }
    bool IsPunct(char c) const {
        return kind == TokKind::Punct && text.size() == 1 && text[0] == c;
    }
};

// Reads the script and its includes, runs the directives (#define, #undef,
// #include, #ifdef, #ifndef, #if, #elif, #else, #endif, #pragma once,
// #error) and produces the script's tokens with macros expanded.
class Preprocessor {
public:
    Preprocessor(const Options& options, FileSource& files);
    // Preprocesses `path` (the script) into the token list; throws CompileError.
    std::vector<Token> Run(const std::string& path);
    const std::vector<std::string>& Dependencies() const { return dependencies_; }
    // Finds a file named by the script (BITMAP "x.bmp"): the including
    // file's directory first, then the include directories. Records it as a
    // dependency. Fails at `loc` when it cannot be read.
    std::string ReadReferencedFile(const std::string& name, const SourceLoc& loc);

private:
    struct Macro {
        std::vector<Token> body;  // tokens of the definition
    };
    struct Conditional {
        bool parent_active;  // the region around the #if was active
        bool taken;          // some branch has been active
        bool active;         // the current branch is active
        bool seen_else;
        SourceLoc loc;  // of the #if, for "unterminated" errors
    };

    void ProcessFile(const std::string& path, const std::string& contents, int depth);
    void Directive(const std::string& line, const SourceLoc& loc, const std::string& dir,
                   int depth);
    bool Active() const;
    void Lex(const std::string& text, const SourceLoc& loc, std::vector<Token>* out,
             bool allow_bare_names);
    void Emit(const Token& t, int depth);
    bool EvaluateCondition(const std::string& expr, const SourceLoc& loc);
    bool FindFile(const std::string& name, const std::string& dir, std::string* path,
                  std::string* contents);
    const std::string* Intern(const std::string& file);

    const Options& options_;
    FileSource& files_;
    std::deque<std::string> file_names_;  // stable storage for SourceLoc::file
    std::map<std::string, Macro> macros_;
    std::set<std::string> function_macros_;  // defined with parameters: not usable
    std::vector<Conditional> conditionals_;
    std::set<std::string> once_files_;
    std::vector<std::string> dependencies_;
    std::vector<std::string> dir_stack_;  // directory of each file being read
    std::vector<Token> tokens_;
    bool header_mode_ = false;  // reading a .h file: only directives count
};

// The value of a style or other constant the compiler knows by name
// (WS_*, DS_*, BS_*, ES_*, SS_*, LBS_*, CBS_*, SBS_*); false when unknown.
bool LookupConstant(const std::string& name, uint32_t* value);

// Turns the tokens into resources; throws CompileError.
void ParseScript(const std::vector<Token>& tokens, Preprocessor& pp, std::vector<Resource>* out);

// The image file forms (images.cpp). Each fails with a message (no location;
// the caller adds the statement's).
struct IconFileImage {
    uint16_t width = 0, height = 0;  // pixels (height of one image, not doubled)
    uint8_t color_count = 0;         // the directory's colour count (0 for 256 or more)
    uint16_t planes = 0, bit_count = 0;
    uint16_t hotspot_x = 0, hotspot_y = 0;  // cursors only
    std::vector<uint8_t> dib;               // BITMAPINFOHEADER, colours, XOR and AND bits
};
bool PackedDibFromBmp(const std::string& file, std::vector<uint8_t>* dib, std::string* error);
bool ReadIconFile(const std::string& file, bool cursor, std::vector<IconFileImage>* images,
                  std::string* error);

}  // namespace kvrc
