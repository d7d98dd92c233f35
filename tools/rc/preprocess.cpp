// The resource compiler's preprocessor and tokenizer.
//
// Directives are C's, restricted to what resource scripts and their headers
// use: #define (a macro with parameters is remembered but cannot be used
// in a script), #undef, #include "file" or
// <file>, #ifdef, #ifndef, #if and #elif (integer expressions with defined),
// #else, #endif, #pragma once and #error. A header (.h, .hh, .hpp, .c) is
// read for its directives only; its C declarations are skipped, so a script
// can include the header its program compiles with. Numbers are decimal or
// hexadecimal (0x) with an optional L or U suffix; a leading 0 does not mean
// octal.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

#include "rc_internal.h"

namespace kvrc {
namespace {

// Turns a resource script into one flat token list. Run stores the command-line macros and passes
// the script to ProcessFile, which works line by line: it strips comments, sends directives to
// Directive, and sends active script text through Lex to Emit, where macros expand. An #include
// makes Directive call ProcessFile again, so nested files share the macros, the stack of
// conditionals and the token list. #if expressions go through Lex to ConditionEvaluator. Errors
// are thrown by Fail and end the run.
constexpr int kMaxIncludeDepth = 16;
// Bounds what macros may expand to, so a definition that doubles at each
// level cannot exhaust memory.
constexpr size_t kMaxTokens = 1000000;

// "res/app.rc" gives "res" and "app.rc" gives ".". "/app.rc" gives an empty string, which still
// works because FindFile adds "/" before the name.
std::string DirectoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Looks at what follows the last dot of the whole path, ignoring case, so "Resource.H" is a
// header. A dot in a directory name does no harm: "src.c/list" yields "c/list", which matches
// nothing.
bool IsHeaderName(const std::string& path) {
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == "h" || ext == "hh" || ext == "hpp" || ext == "c";
}

bool IsNameStart(char c) {
    // The cast matters: std::isalpha is undefined for negative values, which a plain char can hold
    // for bytes above 0x7F.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
// The dot lets an unquoted file name such as icon.ico lex as a single name.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

// Returns -1 for a character that is not a hexadecimal digit, which callers use to find the end of
// a number.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Removes comments from one logical line, keeping strings and character
// constants intact. `in_comment` carries an open /* */ across lines.
std::string StripComments(const std::string& line, bool* in_comment) {
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        if (*in_comment) {
            // With no end on this line the flag stays set, and the caller's next line resumes
            // inside the comment.
            size_t end = line.find("*/", i);
            if (end == std::string::npos)
                return out;
            *in_comment = false;
            i = end + 2;
            out += ' ';
            continue;
        }
        char c = line[i];
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/')
            break;
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
            *in_comment = true;
            i += 2;
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            // A backslash skips the character after it, so an escaped quote does not end the
            // literal.
            while (j < line.size() && line[j] != c)
                j += (line[j] == '\\') ? 2 : 1;
            // A literal left open, or ending in a backslash, can push j past the end of the line.
            // The clamp copies what is there, and Lex later reports an unterminated string.
            j = std::min(j + 1, line.size());
            out.append(line, i, j - i);
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// The #if expression evaluator: C's integer operators over numbers, macros
// (unknown names are 0) and `defined NAME`.
class ConditionEvaluator {
public:
    // The tokens and both callbacks are held by reference and must outlive the evaluator. An
    // object serves for one Evaluate call, since pos_ is not reset.
    ConditionEvaluator(const std::vector<Token>& tokens,
                       const std::function<bool(const std::string&)>& is_defined,
                       const std::function<const std::vector<Token>*(const std::string&)>& macro,
                       const SourceLoc& loc, int depth = 0)
        : tokens_(tokens), is_defined_(is_defined), macro_(macro), loc_(loc), depth_(depth) {}

    // The parse stops at the first token it cannot use, so leftovers such as the second number in
    // "1 2" are caught here.
    int64_t Evaluate() {
        int64_t v = Or();
        if (pos_ < tokens_.size())
            Fail(loc_, "unexpected '" + tokens_[pos_].text + "' in #if");
        return v;
    }

private:
    // Consumes the current token only when it is this punctuation. At the end of the tokens it
    // returns false, so callers need no bounds check of their own.
    bool Accept(const char* p) {
        if (pos_ < tokens_.size() && tokens_[pos_].kind == TokKind::Punct &&
            tokens_[pos_].text == p) {
            ++pos_;
            return true;
        }
        return false;
    }
    int64_t Or() {
        int64_t v = And();
        // Or() stands on the left of || so that C++ short-circuiting cannot skip it. The right
        // operand's tokens must be consumed even when v is already nonzero, or Evaluate would find
        // them left over.
        while (Accept("||"))
            v = (Or() != 0) || (v != 0);
        return v;
    }
    int64_t And() {
        int64_t v = Compare();
        while (Accept("&&")) {
            // Parsed into r before the && below, for the same reason: the tokens must be consumed
            // even when v is 0.
            int64_t r = Compare();
            v = (v != 0) && (r != 0);
        }
        return v;
    }
    int64_t Compare() {
        int64_t v = BitOr();
        for (;;) {
            if (Accept("=="))
                v = v == BitOr();
            else if (Accept("!="))
                v = v != BitOr();
            else if (Accept("<="))
                v = v <= BitOr();
            else if (Accept(">="))
                v = v >= BitOr();
            else if (Accept("<"))
                v = v < BitOr();
            else if (Accept(">"))
                v = v > BitOr();
            else
                return v;
        }
    }
    int64_t BitOr() {
        int64_t v = BitAnd();
        while (Accept("|"))
            v |= BitAnd();
        return v;
    }
    int64_t BitAnd() {
        int64_t v = Add();
        while (Accept("&"))
            v &= Add();
        return v;
    }
    int64_t Add() {
        int64_t v = Mul();
        for (;;) {
            // Adding as unsigned makes overflow wrap, where signed overflow would be undefined.
            // Subtraction, multiplication and negation do the same.
            if (Accept("+"))
                v = static_cast<int64_t>(static_cast<uint64_t>(v) + static_cast<uint64_t>(Mul()));
            else if (Accept("-"))
                v = static_cast<int64_t>(static_cast<uint64_t>(v) - static_cast<uint64_t>(Mul()));
            else
                return v;
        }
    }
    int64_t Mul() {
        int64_t v = Unary();
        for (;;) {
            bool div = false;
            if (Accept("*")) {
                v = static_cast<int64_t>(static_cast<uint64_t>(v) * static_cast<uint64_t>(Unary()));
                continue;
            }
            if (Accept("/")) {
                div = true;
            } else if (!Accept("%")) {
                return v;
            }
            int64_t r = Unary();
            if (r == 0)
                Fail(loc_, "division by zero in #if");
            if (r == -1) {  // INT64_MIN / -1 would overflow
                // Negating as unsigned turns 7 into -7 and wraps INT64_MIN to itself. The
                // remainder of a division by -1 is 0 for any v.
                v = div ? static_cast<int64_t>(0 - static_cast<uint64_t>(v)) : 0;
            } else {
                v = div ? v / r : v % r;
            }
        }
    }
    // Prefix operators recurse, so they apply from right to left: !-1 is !(-1), which is 0. A
    // minus sign is a separate token here, because Lex produces only unsigned numbers.
    int64_t Unary() {
        if (Accept("!"))
            return Unary() == 0;
        if (Accept("-"))
            return static_cast<int64_t>(0 - static_cast<uint64_t>(Unary()));
        if (Accept("~"))
            return ~Unary();
        if (Accept("+"))
            return Unary();
        if (Accept("(")) {
            int64_t v = Or();
            if (!Accept(")"))
                Fail(loc_, "missing ')' in #if");
            return v;
        }
        if (pos_ >= tokens_.size())
            Fail(loc_, "incomplete expression in #if");
        const Token& t = tokens_[pos_++];
        if (t.kind == TokKind::Number)
            return t.value;
        if (t.kind == TokKind::Name && t.text == "defined") {
            // The name is read straight from the tokens and not expanded, so the question is about
            // the name itself and not about its value.
            bool paren = Accept("(");
            if (pos_ >= tokens_.size() || tokens_[pos_].kind != TokKind::Name) {
                Fail(loc_, "'defined' needs a name");
            }
            bool d = is_defined_(tokens_[pos_++].text);
            if (paren && !Accept(")"))
                Fail(loc_, "missing ')' after defined");
            return d;
        }
        if (t.kind == TokKind::Name) {
            // The pointer refers to the body stored in the macro table, which does not change
            // while a condition is evaluated.
            const std::vector<Token>* body = macro_(t.text);
            if (!body)
                return 0;
            // Each nested macro adds one to the depth, so a macro that refers to itself ends in
            // this error and does not exhaust the stack.
            if (depth_ > 32)
                Fail(loc_, "macro '" + t.text + "' expands too deeply");
            // A macro defined with no body counts as 0. Without this test the nested evaluator
            // would report an incomplete expression.
            if (body->empty())
                return 0;
            // The body is evaluated as a complete expression of its own and gives one value: 3 for
            // a body of 1 + 2. A body that is only a fragment, such as a lone operator, is an
            // error.
            return ConditionEvaluator(*body, is_defined_, macro_, loc_, depth_ + 1).Evaluate();
        }
        Fail(loc_, "unexpected '" + t.text + "' in #if");
    }

    const std::vector<Token>& tokens_;
    const std::function<bool(const std::string&)>& is_defined_;
    const std::function<const std::vector<Token>*(const std::string&)>& macro_;
    SourceLoc loc_;
    int depth_;
    size_t pos_ = 0;
};

}  // namespace

// Does not return. Callers depend on that and go on to use tokens or iterators without a further
// check.
void Fail(const SourceLoc& loc, const std::string& message) {
    throw CompileError{loc, message};
}

Preprocessor::Preprocessor(const Options& options, FileSource& files)
    : options_(options), files_(files) {}

// SourceLoc keeps the returned address, so file_names_ must be a container that does not move its
// elements as it grows. Locations are valid only while this object lives.
const std::string* Preprocessor::Intern(const std::string& file) {
    file_names_.push_back(file);
    return &file_names_.back();
}

// Only the innermost conditional needs checking, because its active flag already takes its parent
// into account.
bool Preprocessor::Active() const {
    return conditionals_.empty() || conditionals_.back().active;
}

// Meant to be called once per object, since the token list is moved out at the end. The
// command-line macros go in first so that the script's own conditionals can see them.
std::vector<Token> Preprocessor::Run(const std::string& path) {
    SourceLoc command_line{Intern("<command line>"), 0};
    for (const auto& [name, value] : options_.defines) {
        if (name.empty() || !IsNameStart(name[0]))
            Fail(command_line, "bad macro name '" + name + "'");
        Macro m;
        // An empty value leaves an empty body: the name is defined, expands to nothing in the
        // script and counts as 0 in #if.
        Lex(value, command_line, &m.body, true);
        macros_[name] = std::move(m);
    }
    std::string contents;
    if (!files_.Read(path, &contents))
        Fail(command_line, "cannot open script '" + path + "'");
    ProcessFile(path, contents, 0);
    Token end;
    end.kind = TokKind::End;
    end.loc = tokens_.empty() ? SourceLoc{Intern(path), 1} : tokens_.back().loc;
    tokens_.push_back(end);
    return std::move(tokens_);
}

// Tries the directory of the referring file first, then the include directories in order, and the
// first readable file wins. Only a name starting with "/" skips the search. *path is set on
// success only.
bool Preprocessor::FindFile(const std::string& raw_name, const std::string& dir, std::string* path,
                            std::string* contents) {
    std::string name = raw_name;
    // Scripts may write res\icon.ico, and the search uses forward slashes.
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty())
        return false;
    std::vector<std::string> candidates;
    if (name[0] == '/') {
        candidates.push_back(name);
    } else {
        candidates.push_back(dir + "/" + name);
        for (const std::string& inc : options_.include_dirs)
            candidates.push_back(inc + "/" + name);
    }
    for (const std::string& c : candidates) {
        if (files_.Read(c, contents)) {
            *path = c;
            return true;
        }
    }
    return false;
}

// The search starts in the directory of the file that loc names. Emit gives expanded tokens the
// location of their use, so for such a token a file name held in a macro is resolved from the
// script and not from the header that defines it.
std::string Preprocessor::ReadReferencedFile(const std::string& name, const SourceLoc& loc) {
    std::string path, contents;
    std::string dir = loc.file ? DirectoryOf(*loc.file) : ".";
    if (!FindFile(name, dir, &path, &contents))
        Fail(loc, "cannot open file '" + name + "'");
    dependencies_.push_back(path);
    return contents;
}

void Preprocessor::ProcessFile(const std::string& path, const std::string& contents, int depth) {
    dependencies_.push_back(path);
    const std::string* file = Intern(path);
    bool saved_header_mode = header_mode_;
    // Decided by each file's own name and not inherited, so a script included from a header still
    // yields tokens. The previous mode is restored at the end for the including file.
    header_mode_ = IsHeaderName(path);
    dir_stack_.push_back(DirectoryOf(path));
    size_t conditionals_at_start = conditionals_.size();

    bool in_comment = false;
    size_t pos = 0;
    int line_no = 0;
    while (pos < contents.size()) {
        size_t eol = contents.find('\n', pos);
        if (eol == std::string::npos)
            eol = contents.size();
        std::string line = contents.substr(pos, eol - pos);
        pos = eol + 1;
        ++line_no;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        SourceLoc loc{file, line_no};

        size_t first = line.find_first_not_of(" \t");
        // Inside a block comment a leading # is plain text, so the flag is tested before the line
        // is taken for a directive.
        if (!in_comment && first != std::string::npos && line[first] == '#') {
            // A directive, continued over lines ending in a backslash.
            std::string logical = line;
            // Lines are joined before comments are stripped, so a comment or string may run across
            // the break. line_no counts the extra lines, while loc keeps the line where the
            // directive began.
            while (!logical.empty() && logical.back() == '\\' && pos < contents.size()) {
                logical.pop_back();
                size_t next = contents.find('\n', pos);
                if (next == std::string::npos)
                    next = contents.size();
                std::string more = contents.substr(pos, next - pos);
                if (!more.empty() && more.back() == '\r')
                    more.pop_back();
                logical += more;
                pos = next + 1;
                ++line_no;
            }
            std::string text = StripComments(logical, &in_comment);
            Directive(text.substr(text.find('#') + 1), loc, dir_stack_.back(), depth);
            continue;
        }
        // Runs even for text that is about to be dropped, because a block comment opened in a
        // header or an inactive region must still be tracked.
        std::string text = StripComments(line, &in_comment);
        if (header_mode_ || !Active())
            continue;
        std::vector<Token> lexed;
        Lex(text, loc, &lexed, true);
        for (const Token& t : lexed)
            Emit(t, 0);
    }
    // A conditional must be closed in the file that opened it. The error points at the innermost
    // one left open.
    if (conditionals_.size() > conditionals_at_start) {
        Fail(conditionals_.back().loc, "unterminated #if, #ifdef or #ifndef");
    }
    if (in_comment)
        Fail(SourceLoc{file, line_no}, "unterminated comment at end of file");
    dir_stack_.pop_back();
    header_mode_ = saved_header_mode;
}

void Preprocessor::Directive(const std::string& text, const SourceLoc& loc, const std::string& dir,
                             int depth) {
    size_t p = text.find_first_not_of(" \t");
    if (p == std::string::npos)
        return;  // a lone '#'
    size_t q = p;
    while (q < text.size() && IsNameChar(text[q]))
        ++q;
    std::string name = text.substr(p, q - p);
    std::string rest = text.substr(q);
    size_t r = rest.find_first_not_of(" \t");
    rest = r == std::string::npos ? std::string() : rest.substr(r);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
        rest.pop_back();

    auto first_word = [&](const std::string& what) {
        size_t e = 0;
        // Stops at a dot, unlike IsNameChar.
        while (e < rest.size() &&
               (std::isalnum(static_cast<unsigned char>(rest[e])) || rest[e] == '_'))
            ++e;
        if (e == 0 || !IsNameStart(rest[0]))
            Fail(loc, "#" + what + " needs a macro name");
        return rest.substr(0, e);
    };

    // Conditionals are tracked even inside inactive regions.
    if (name == "ifdef" || name == "ifndef" || name == "if") {
        // Must be read before the push below, after which Active() would describe the new entry.
        // With an inactive parent the condition is not evaluated, so a bad expression there raises
        // no error.
        bool parent = Active();
        bool cond = false;
        if (parent) {
            if (name == "if") {
                cond = EvaluateCondition(rest, loc);
            } else {
                bool defined = macros_.count(first_word(name)) > 0;
                cond = (name == "ifdef") ? defined : !defined;
            }
        }
        conditionals_.push_back({parent, cond, parent && cond, false, loc});
        return;
    }
    if (name == "elif") {
        if (conditionals_.empty() || conditionals_.back().seen_else)
            Fail(loc, "#elif without #if");
        Conditional& c = conditionals_.back();
        // Once a branch has been taken, later #elif expressions are not evaluated. For #if 0,
        // #elif 1, #else, the #elif sets active and taken, and the #else then finds taken set and
        // stays inactive.
        if (c.parent_active && !c.taken) {
            c.active = EvaluateCondition(rest, loc);
            c.taken = c.active;
        } else {
            c.active = false;
        }
        return;
    }
    if (name == "else") {
        if (conditionals_.empty() || conditionals_.back().seen_else)
            Fail(loc, "#else without #if");
        Conditional& c = conditionals_.back();
        c.seen_else = true;
        c.active = c.parent_active && !c.taken;
        c.taken = true;
        return;
    }
    if (name == "endif") {
        if (conditionals_.empty())
            Fail(loc, "#endif without #if");
        conditionals_.pop_back();
        return;
    }
    // From here on directives have effects, so inactive regions ignore them, including #error and
    // unknown names.
    if (!Active())
        return;

    if (name == "define") {
        std::string macro = first_word("define");
        std::string body = rest.substr(macro.size());
        // Only a parenthesis touching the name marks parameters. "#define N (1+2)" leaves a body
        // starting with a space and is an ordinary macro.
        if (!body.empty() && body[0] == '(') {
            // Headers shared with C++ carry macros with parameters; a script
            // cannot use them, and says so if it tries.
            macros_.erase(macro);
            function_macros_.insert(macro);
            return;
        }
        // A name is kept in one of the two tables at most, so the latest definition decides how
        // Emit treats it.
        function_macros_.erase(macro);
        Macro m;
        Lex(body, loc, &m.body, true);
        macros_[macro] = std::move(m);
    } else if (name == "undef") {
        std::string macro = first_word("undef");
        macros_.erase(macro);
        function_macros_.erase(macro);
    } else if (name == "include") {
        // The length test keeps a lone quote from matching as both the opening and the closing
        // mark. Both forms use the same search.
        if (rest.size() < 2 || !((rest.front() == '"' && rest.back() == '"') ||
                                 (rest.front() == '<' && rest.back() == '>'))) {
            Fail(loc, "#include needs \"file\" or <file>");
        }
        std::string file = rest.substr(1, rest.size() - 2);
        std::string path, contents;
        if (!FindFile(file, dir, &path, &contents))
            Fail(loc, "cannot open include file '" + file + "'");
        if (once_files_.count(path))
            return;
        // The script is at depth 0, so a file at depth 16 is still read but cannot include
        // another.
        if (depth + 1 > kMaxIncludeDepth)
            Fail(loc, "#include nested too deeply");
        // dir refers to the top of dir_stack_, and this call pushes onto that stack, so dir must
        // not be used afterwards.
        ProcessFile(path, contents, depth + 1);
    } else if (name == "pragma") {
        if (rest == "once")
            once_files_.insert(*loc.file);
        // Other pragmas belong to C compilers.
    } else if (name == "error") {
        Fail(loc, "#error " + rest);
    } else {
        Fail(loc, "unknown directive #" + name);
    }
}

bool Preprocessor::EvaluateCondition(const std::string& expr, const SourceLoc& loc) {
    std::vector<Token> tokens;
    // Bare names are off, so a dot does not become part of a name inside an expression.
    Lex(expr, loc, &tokens, false);
    if (tokens.empty())
        Fail(loc, "#if needs an expression");
    std::function<bool(const std::string&)> is_defined = [this](const std::string& n) {
        return macros_.count(n) > 0;
    };
    std::function<const std::vector<Token>*(const std::string&)> macro =
        [this](const std::string& n) -> const std::vector<Token>* {
        auto it = macros_.find(n);
        return it == macros_.end() ? nullptr : &it->second.body;
    };
    return ConditionEvaluator(tokens, is_defined, macro, loc).Evaluate() != 0;
}

// Expansion happens at the point of use, so a body that names another macro gets that macro's
// definition as it stands then.
void Preprocessor::Emit(const Token& t, int depth) {
    if (t.kind == TokKind::Name) {
        if (function_macros_.count(t.text)) {
            Fail(t.loc, "macro '" + t.text + "' takes parameters, which scripts cannot use");
        }
        auto it = macros_.find(t.text);
        if (it != macros_.end()) {
            // Script tokens start at depth 0 and each level of expansion adds one. With "#define A
            // A" the recursion reaches 33 and stops here.
            if (depth > 32)
                Fail(t.loc, "macro '" + t.text + "' expands to itself");
            // Each token is copied, so changing its location leaves the stored body intact for the
            // next use.
            for (Token body : it->second.body) {
                body.loc = t.loc;  // errors point at the use
                Emit(body, depth + 1);
            }
            return;
        }
    }
    if (tokens_.size() >= kMaxTokens)
        Fail(t.loc, "script too large after macro expansion");
    tokens_.push_back(t);
}

// Handles one logical line at a time, so a string cannot span lines. Tokens are appended to out,
// and an empty or blank text adds none.
void Preprocessor::Lex(const std::string& text, const SourceLoc& loc, std::vector<Token>* out,
                       bool allow_bare_names) {
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        Token t;
        t.loc = loc;
        if (std::isdigit(static_cast<unsigned char>(c))) {
            uint64_t v = 0;
            size_t j = i;
            if (c == '0' && j + 1 < text.size() && (text[j + 1] == 'x' || text[j + 1] == 'X')) {
                j += 2;
                size_t digits = j;
                while (j < text.size() && HexValue(text[j]) >= 0) {
                    v = v * 16 + static_cast<uint64_t>(HexValue(text[j++]));
                    // Checking after each digit keeps v below 2^36, so the 64-bit sum cannot
                    // overflow however many digits follow. For 0x1F, v goes from 1 to 1 * 16 + 15
                    // = 31.
                    if (v > 0xFFFFFFFFu)
                        Fail(loc, "number too large");
                }
                if (j == digits)
                    Fail(loc, "malformed hexadecimal number");
            } else {
                while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
                    v = v * 10 + static_cast<uint64_t>(text[j++] - '0');
                    if (v > 0xFFFFFFFFu)
                        Fail(loc, "number too large");
                }
            }
            // std::strchr also matches the terminating zero, so a NUL byte in the text has to be
            // excluded first.
            while (j < text.size() && text[j] != '\0' && std::strchr("lLuU", text[j])) {
                if (text[j] == 'l' || text[j] == 'L')
                    t.is_long = true;
                ++j;
            }
            // A number must not run into a name: 640x480 is rejected, with "640x" quoted in the
            // message.
            if (j < text.size() && IsNameChar(text[j])) {
                Fail(loc, "malformed number '" + text.substr(i, j - i + 1) + "'");
            }
            t.kind = TokKind::Number;
            t.value = static_cast<uint32_t>(v);
            t.text = text.substr(i, j - i);
            i = j;
        } else if (c == '"') {
            std::string s;
            size_t j = i + 1;
            for (;;) {
                if (j >= text.size())
                    Fail(loc, "unterminated string");
                char d = text[j];
                if (d == '"') {
                    if (j + 1 < text.size() && text[j + 1] == '"') {  // "" is a quote
                        s += '"';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                if (d != '\\') {
                    s += d;
                    ++j;
                    continue;
                }
                if (j + 1 >= text.size())
                    Fail(loc, "unterminated string");
                char e = text[j + 1];
                j += 2;
                switch (e) {
                    case 'n':
                        s += '\n';
                        break;
                    case 't':
                        s += '\t';
                        break;
                    case 'r':
                        s += '\r';
                        break;
                    case 'a':
                        s += '\a';
                        break;
                    case '\\':
                        s += '\\';
                        break;
                    case '"':
                        s += '"';
                        break;
                    case '\'':
                        s += '\'';
                        break;
                    case 'x': {
                        int v = 0, n = 0;
                        // Takes two digits at most: \x41 is 4 * 16 + 1 = 65, and in \x414 the last
                        // 4 is ordinary text.
                        while (n < 2 && j < text.size() && HexValue(text[j]) >= 0) {
                            v = v * 16 + HexValue(text[j++]);
                            ++n;
                        }
                        if (n == 0)
                            Fail(loc, "\\x needs hexadecimal digits");
                        s += static_cast<char>(v);
                        break;
                    }
                    default:
                        // Takes up to three octal digits: \101 goes 1, 8, 65. Three digits can
                        // exceed a byte, as \400 is 256, hence the range check.
                        if (e >= '0' && e <= '7') {
                            int v = e - '0', n = 1;
                            while (n < 3 && j < text.size() && text[j] >= '0' && text[j] <= '7') {
                                v = v * 8 + (text[j++] - '0');
                                ++n;
                            }
                            if (v > 0xFF)
                                Fail(loc, "octal escape out of range");
                            s += static_cast<char>(v);
                        } else {
                            Fail(loc, std::string("unknown escape '\\") + e + "'");
                        }
                }
            }
            t.kind = TokKind::String;
            t.text = std::move(s);
            i = j;
        } else if (IsNameStart(c)) {
            size_t j = i;
            while (j < text.size() &&
                   (allow_bare_names
                        ? IsNameChar(text[j])
                        : (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_'))) {
                ++j;
            }
            // Only an L touching the quote is refused. A lone L, or one followed by a space, is an
            // ordinary name.
            if (c == 'L' && j == i + 1 && j < text.size() && text[j] == '"') {
                Fail(loc, "wide strings (L\"...\") are not supported");
            }
            t.kind = TokKind::Name;
            t.text = text.substr(i, j - i);
            i = j;
        } else {
            static const char* const kTwoChar[] = {"||", "&&", "==", "!=", "<=", ">="};
            std::string op(1, c);
            // Two-character operators are matched before single ones, so <= is not split in two.
            // std::string::compare shortens its range at the end of the text, so the last
            // character is handled too.
            for (const char* two : kTwoChar) {
                if (text.compare(i, 2, two) == 0)
                    op = two;
            }
            // A lone = is not in the list and is rejected, though == was matched above. The NUL
            // test is needed because std::strchr would find the terminator.
            if (op.size() == 1 && (c == '\0' || !std::strchr(",|&+-*/%()~{}!<>", c))) {
                char shown[8];
                if (std::isprint(static_cast<unsigned char>(c))) {
                    std::snprintf(shown, sizeof shown, "'%c'", c);
                } else {
                    // The cast prevents sign extension, so byte 0xE9 prints as 0xE9 and fits the
                    // buffer.
                    std::snprintf(shown, sizeof shown, "0x%02X", static_cast<unsigned char>(c));
                }
                Fail(loc, std::string("unexpected character ") + shown);
            }
            t.kind = TokKind::Punct;
            t.text = op;
            i += op.size();
        }
        out->push_back(std::move(t));
    }
}

}  // namespace kvrc
