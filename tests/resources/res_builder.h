// Builds .RES images in tests: entries of type, name, flags and bytes in the
// layout tools/rc writes, so a test can state an image in a few lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvtest {

class ResBuilder {
public:
    // A type or name field: 0xFF and a 16-bit id, or a NUL-terminated string.
    static std::vector<uint8_t> Id(uint16_t id) {
        return {0xFF, static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)};
    }
    static std::vector<uint8_t> Name(const std::string& name) {
        std::vector<uint8_t> v(name.begin(), name.end());
        v.push_back(0);
        return v;
    }
    // Sixteen strings as a string-table block: a length byte and the text each.
    static std::string StringBlock(const std::vector<std::string>& strings) {
        std::string out;
        for (const std::string& s : strings) {
            out += static_cast<char>(s.size());
            out += s;
        }
        return out;
    }

    void Add(const std::vector<uint8_t>& type, const std::vector<uint8_t>& name,
             const std::string& data, uint16_t flags = 0x1030) {
        bytes_.insert(bytes_.end(), type.begin(), type.end());
        bytes_.insert(bytes_.end(), name.begin(), name.end());
        Put16(flags);
        Put16(static_cast<uint16_t>(data.size() & 0xFFFF));
        Put16(static_cast<uint16_t>(data.size() >> 16));
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    std::vector<uint8_t> Bytes() const { return bytes_; }

private:
    void Put16(uint16_t v) {
        bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
    }
    std::vector<uint8_t> bytes_;
};

}  // namespace kvtest
