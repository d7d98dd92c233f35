// Message logs: watching windows by subclassing, recording, and the
// side-by-side comparison of ExpectSequence.
#include "message_log.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace kvtest {
namespace {

struct WatchEntry {
    MessageLog* log;  // where to record; null once the log is gone
    WNDPROC old;      // the procedure the watch replaced
};

std::map<HWND, WatchEntry>& Watches() {
    static std::map<HWND, WatchEntry> watches;
    return watches;
}

LRESULT CALLBACK WatchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = Watches().find(hwnd);
    if (it == Watches().end())
        return DefWindowProc(hwnd, message, wParam, lParam);
    WatchEntry e = it->second;
    if (e.log)
        e.log->Record(hwnd, message, wParam, lParam);
    LRESULT r = CallWindowProc(e.old, hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        Watches().erase(hwnd);
    return r;
}

void Restore(HWND hwnd, const WatchEntry& e) {
    if (IsWindow(hwnd) &&
        GetWindowLongPtr(hwnd, GWL_WNDPROC) == reinterpret_cast<LONG_PTR>(&WatchProc))
        SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(e.old));
}

std::set<const MessageLog*>& LiveLogs() {
    static std::set<const MessageLog*> logs;
    return logs;
}

std::string Hex(uintptr_t v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%0*llX", digits, static_cast<unsigned long long>(v));
    return buf;
}

const char* ViaName(Via v) {
    switch (v) {
        case Via::Sent:
            return "sent";
        case Via::Posted:
            return "posted";
        default:
            return "called";
    }
}

bool Matches(const MessageLog& log, const Expected& e, const LoggedMessage& m) {
    if (e.message != m.message)
        return false;
    if ((e.flags & kSent) && m.via != Via::Sent)
        return false;
    if ((e.flags & kPosted) && m.via != Via::Posted)
        return false;
    if ((e.flags & kWParam) && e.wParam != m.wParam)
        return false;
    if ((e.flags & kLParam) && static_cast<uint32_t>(e.lParam) != static_cast<uint32_t>(m.lParam))
        return false;
    if (e.window && log.NameOf(m.hwnd) != e.window)
        return false;
    return true;
}

std::string FormatExpected(const Expected& e) {
    std::string s = MessageName(e.message);
    if (e.flags & kSent)
        s += " sent";
    if (e.flags & kPosted)
        s += " posted";
    if (e.flags & kWParam)
        s += " w=" + Hex(e.wParam, 4);
    if (e.flags & kLParam)
        s += " l=" + Hex(static_cast<uint32_t>(e.lParam), 8);
    if (e.window)
        s += std::string(" [") + e.window + "]";
    return s;
}

}  // namespace

MessageLog::MessageLog() {
    LiveLogs().insert(this);
}

bool LogAlive(const MessageLog* log) {
    return log && LiveLogs().count(log) > 0;
}

MessageLog::~MessageLog() {
    LiveLogs().erase(this);
    auto& w = Watches();
    for (auto it = w.begin(); it != w.end();) {
        if (it->second.log == this) {
            Restore(it->first, it->second);
            // A procedure installed over the watch still calls it: keep the
            // entry so it passes messages on, recording nothing.
            if (IsWindow(it->first) && GetWindowLongPtr(it->first, GWL_WNDPROC) !=
                                           reinterpret_cast<LONG_PTR>(it->second.old)) {
                it->second.log = nullptr;
                ++it;
                continue;
            }
            it = w.erase(it);
        } else {
            ++it;
        }
    }
}

void MessageLog::Watch(HWND hwnd, const std::string& name) {
    if (!IsWindow(hwnd))
        return;
    Name(hwnd, name);
    auto& w = Watches();
    auto it = w.find(hwnd);
    if (it != w.end()) {
        it->second.log = this;
        return;
    }
    auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchProc)));
    w[hwnd] = WatchEntry{this, old};
}

void MessageLog::Unwatch(HWND hwnd) {
    auto& w = Watches();
    auto it = w.find(hwnd);
    if (it == w.end() || it->second.log != this)
        return;
    Restore(hwnd, it->second);
    if (IsWindow(hwnd) &&
        GetWindowLongPtr(hwnd, GWL_WNDPROC) != reinterpret_cast<LONG_PTR>(it->second.old))
        it->second.log = nullptr;
    else
        w.erase(it);
}

void MessageLog::Name(HWND hwnd, const std::string& name) {
    names_[hwnd] = name;
}

std::string MessageLog::NameOf(HWND hwnd) const {
    auto it = names_.find(hwnd);
    if (it != names_.end())
        return it->second;
    return hwnd ? Hex(WordFromHandle(hwnd), 4) : "null";
}

HWND MessageLog::WindowNamed(const std::string& name) const {
    for (const auto& [h, n] : names_) {
        if (n == name)
            return h;
    }
    return nullptr;
}

void MessageLog::Ignore(std::initializer_list<UINT> messages) {
    for (UINT m : messages)
        ignored_.emplace_back(m, m);
}

void MessageLog::Ignore(std::span<const UINT> messages) {
    for (UINT m : messages)
        ignored_.emplace_back(m, m);
}

void MessageLog::IgnoreRange(UINT first, UINT last) {
    ignored_.emplace_back(first, last);
}

void MessageLog::ClearIgnores() {
    ignored_.clear();
}

bool MessageLog::Ignored(UINT message) const {
    return std::any_of(ignored_.begin(), ignored_.end(), [message](const auto& r) {
        return message >= r.first && message <= r.second;
    });
}

void MessageLog::Record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Ignored(message))
        return;
    win16::DeliveryInfo d = win16::CurrentDelivery();
    Via via = Via::Called;
    if (d.hwnd == hwnd && d.message == message) {
        if (d.kind == win16::Delivery::Sent)
            via = Via::Sent;
        if (d.kind == win16::Delivery::Posted)
            via = Via::Posted;
    }
    entries_.push_back(LoggedMessage{hwnd, message, wParam, lParam, via});
}

size_t MessageLog::Count(UINT message) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [message](const auto& m) { return m.message == message; }));
}

std::string MessageLog::Format(const LoggedMessage& m) const {
    return MessageName(m.message) + " " + ViaName(m.via) + " w=" + Hex(m.wParam, 4) +
           " l=" + Hex(static_cast<uint32_t>(m.lParam), 8) + " [" + NameOf(m.hwnd) + "]";
}

bool ExpectSequence(MessageLog& log, std::span<const Expected> expected, const std::string& context,
                    const char* file, int line) {
    const auto& actual = log.Entries();
    size_t n = std::max(expected.size(), actual.size());
    size_t first_bad = n;
    for (size_t i = 0; i < n && first_bad == n; ++i) {
        if (i >= expected.size() || i >= actual.size() || !Matches(log, expected[i], actual[i]))
            first_bad = i;
    }
    bool ok = first_bad == n;
    if (!ok) {
        constexpr size_t kColumn = 56;
        std::ostringstream out;
        out << context << ": the message sequence differs at entry " << first_bad << " ("
            << expected.size() << " expected, " << actual.size() << " received)\n";
        out << "  #   " << std::string("expected").append(kColumn - 8, ' ') << "| received\n";
        for (size_t i = 0; i < n; ++i) {
            std::string left = i < expected.size() ? FormatExpected(expected[i]) : "";
            std::string right = i < actual.size() ? log.Format(actual[i]) : "";
            if (left.size() < kColumn)
                left.append(kColumn - left.size(), ' ');
            char num[32];
            std::snprintf(num, sizeof num, "%3zu", i);
            out << (i == first_bad ? "> " : "  ") << num << " " << left << "| " << right << "\n";
        }
        ADD_FAILURE_AT(file, line) << out.str();
    }
    log.Clear();
    return ok;
}

void UnwatchAll() {
    auto& w = Watches();
    for (auto it = w.begin(); it != w.end();) {
        Restore(it->first, it->second);
        bool still_called = IsWindow(it->first) && GetWindowLongPtr(it->first, GWL_WNDPROC) !=
                                                       reinterpret_cast<LONG_PTR>(it->second.old);
        if (still_called) {
            it->second.log = nullptr;  // keep passing messages on to the old procedure
            ++it;
        } else {
            it = w.erase(it);
        }
    }
}

}  // namespace kvtest
