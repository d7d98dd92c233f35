// The text of a profile file (WIN.INI or a private .INI), parsed the way
// Windows reads it, and edited without disturbing the rest of the file.
//
// Rules:
//   - A line "[name]" opens a section; "key=value" lines belong to the last
//     section opened (key lines before the first section belong to none).
//   - Section and key names compare without case (code page 1252).
//   - Blanks (spaces, tabs, stray CRs) around names and values are
//     trimmed, in the file and in the names a caller passes; a value wholly
//     inside a pair of double or single quotes loses them, so a value may
//     start or end with a blank (Write adds the quotes such a value needs).
//   - A line whose first non-blank character is ';' is a comment; ';'
//     elsewhere is part of the value.
//   - When a section name appears twice, only the first section counts;
//     within it, the first line of a key wins.
//   - Text is code page 1252 bytes, read and written as they are; lines end
//     in CR LF or LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16 {

class ProfileText {
public:
    explicit ProfileText(std::string text = {});

    const std::string& Text() const { return text_; }

    // The value of `key` in `section`, or nothing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    // Each key of the section once, in file order, as first spelled.
    std::vector<std::string_view> Keys(std::string_view section) const;
    // Each section name once, in file order.
    std::vector<std::string_view> Sections() const;

    // Sets the key (replacing its first line in place, or adding a line
    // after the section's last key, or a new section at the end). A null
    // `value` removes the key, a null `key` the whole section (every line of
    // that name). False, with the text unchanged, for a name or value that
    // the file could not hold: an empty section or key, a line break
    // anywhere, ']' in a section name, '=' in a key, or a key that would
    // read as a section or a comment.
    bool Write(std::string_view section, const char* key, const char* value);

private:
    enum class Kind { Blank, Comment, Section, Key, Other };
    struct Line {
        size_t begin;            // first byte of the line in text_
        size_t end;              // one past its last byte, before the line break
        size_t next;             // first byte of the next line
        Kind kind;               //
        std::string_view name;   // section or key name, trimmed (views into text_)
        std::string_view value;  // a key's value, trimmed and unquoted
    };

    void Parse();
    // Index of the first section line named `section`, or npos.
    size_t FindSection(std::string_view section) const;
    // One past the last line of the section whose header is at `header`.
    size_t SectionEnd(size_t header) const;
    void Splice(size_t from, size_t to, const std::string& replacement);

    std::string text_;
    std::vector<Line> lines_;
    std::string eol_ = "\r\n";  // the line break new lines get: the file's own
};

// Reads a profile file; a missing or unreadable file reads as empty.
ProfileText ReadProfileFile(const std::string& path);
// Replaces the file with `text` through a temporary file in its directory,
// so a failed write leaves the old file as it was. Keeps the old file's
// permissions and writes through a symbolic link to its target.
bool WriteProfileFile(const std::string& path, const ProfileText& text, bool create_directories);

}  // namespace win16
