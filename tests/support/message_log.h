// Message logs for tests: record what windows receive and compare it with
// an expected sequence.
//
// A log records, for each message a watched window receives, the window,
// the message, wParam, lParam and how it arrived (sent, posted or called
// directly). Windows are watched by subclassing them (Watch), or are made of
// the recording classes (CreateRecordingWindow in session.h), which record
// from the very first message, WM_GETMINMAXINFO and WM_NCCREATE included.
//
//   // DestroyWindow(child)
//   static const kvtest::Expected kDestroyChildSeq[] = {
//       {WM_PARENTNOTIFY, kvtest::kSent | kvtest::kWParam, WM_DESTROY, 0, "parent"},
//       {WM_DESTROY, kvtest::kSent, 0, 0, "child"},
//       {WM_NCDESTROY, kvtest::kSent, 0, 0, "child"},
//   };
//   kvtest::ExpectSequence(log, kDestroyChildSeq, "destroying the child");
//
// Each expected entry compares the message always, and only what its flags
// ask for: the delivery (kSent or kPosted), wParam (kWParam), lParam
// (kLParam), and the window when a name is given. There is no "optional"
// entry: a sequence states one behaviour. On a mismatch ExpectSequence adds
// a failure that prints both sequences side by side, and it always clears
// the log so a test can check one step after the other.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "win16/detail/user_input.h"
#include "win16/user.h"

namespace kvtest {

enum class Via : uint8_t {
    Sent,    // SendMessage
    Posted,  // DispatchMessage of a queued message
    Called,  // the procedure was called directly (CallWindowProc, a test)
};

struct LoggedMessage {
    HWND hwnd;      // receiver
    UINT message;   // message number
    WPARAM wParam;  // as received
    LPARAM lParam;  // as received
    Via via;        // how it arrived
};

// What an expected entry compares besides the message.
constexpr unsigned kSent = 0x01;    // delivered by SendMessage
constexpr unsigned kPosted = 0x02;  // delivered by DispatchMessage
constexpr unsigned kWParam = 0x04;  // wParam equal
constexpr unsigned kLParam = 0x08;  // lParam equal

struct Expected {
    UINT message;                  // always compared
    unsigned flags = 0;            // kSent / kPosted / kWParam / kLParam
    WPARAM wParam = 0;             // compared with kWParam
    LPARAM lParam = 0;             // compared with kLParam
    const char* window = nullptr;  // the receiver's name in the log; null: any window
};

// The WM_ name of a message ("WM_SETFOCUS"), or its number in hex.
std::string MessageName(UINT message);

// Messages that most sequences do not care about: the pointer's path
// (WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE).
inline constexpr UINT kPointerNoise[] = {WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE};
// The painting messages, for sequences about something else.
inline constexpr UINT kPaintNoise[] = {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};

class MessageLog {
public:
    MessageLog();
    ~MessageLog();  // stops every watch that records into this log
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    // Subclasses the window and records what it receives under `name`, until
    // it is destroyed (its WM_NCDESTROY is recorded) or Unwatch.
    void Watch(HWND hwnd, const std::string& name);
    void Unwatch(HWND hwnd);
    // Gives a window a name for the printout and for Expected::window.
    void Name(HWND hwnd, const std::string& name);
    std::string NameOf(HWND hwnd) const;
    HWND WindowNamed(const std::string& name) const;

    // Messages left out from now on.
    void Ignore(std::initializer_list<UINT> messages);
    void Ignore(std::span<const UINT> messages);
    void IgnoreRange(UINT first, UINT last);
    void ClearIgnores();

    // Records a message for `hwnd` (for procedures that log themselves);
    // how it arrived is taken from the platform's current delivery.
    void Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Clear() { entries_.clear(); }
    const std::vector<LoggedMessage>& Entries() const { return entries_; }
    size_t Count(UINT message) const;  // entries of one message
    std::string Format(const LoggedMessage& m) const;

private:
    bool Ignored(UINT message) const;

    std::vector<LoggedMessage> entries_;
    std::map<HWND, std::string> names_;
    std::vector<std::pair<UINT, UINT>> ignored_;  // inclusive ranges
};

// Compares the log with `expected`, adds one failure with both sequences
// side by side when they differ, and clears the log. True when they match.
bool ExpectSequence(MessageLog& log, std::span<const Expected> expected, const std::string& context,
                    const char* file = __builtin_FILE(), int line = __builtin_LINE());
inline bool ExpectSequence(MessageLog& log, std::initializer_list<Expected> expected,
                           const std::string& context, const char* file = __builtin_FILE(),
                           int line = __builtin_LINE()) {
    return ExpectSequence(log, std::span<const Expected>(expected.begin(), expected.size()),
                          context, file, line);
}

// Stops every watch (used by the session at teardown).
void UnwatchAll();
// Whether a log still exists (recording windows keep a pointer to theirs).
bool LogAlive(const MessageLog* log);

}  // namespace kvtest
