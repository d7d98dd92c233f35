// Shared by the number and money tests: the international settings record
// saved before each test and put back after it, since every conversion reads
// the one library-wide record; and a scratch WIN.INI that KVLB16_WININI
// points at for the duration of a test.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "kvlb16/intl.h"

namespace kvtest {

class IntlTest : public ::testing::Test {
protected:
    void SetUp() override { std::memcpy(&saved_, KVGETINTLINFO(), sizeof(saved_)); }
    void TearDown() override { std::memcpy(KVGETINTLINFO(), &saved_, sizeof(saved_)); }

    // Separators for one test: decimal and thousands.
    static void UseSeparators(char decimal, char thousands) {
        KVGETINTLINFO()->chDecimalSep = decimal;
        KVGETINTLINFO()->chThousandSep = thousands;
    }

private:
    INTLINFO saved_;
};

// A WIN.INI with the given text in a scratch directory, named by
// KVLB16_WININI while the object lives.
class ScratchWinIni {
public:
    explicit ScratchWinIni(const std::string& text) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kvlb16-intl-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            dir_ = pattern;
        }
        EXPECT_FALSE(dir_.empty()) << "cannot make a scratch directory";
        std::string path = dir_ + "/WIN.INI";
        std::ofstream(path, std::ios::binary) << text;
        const char* old = std::getenv("KVLB16_WININI");
        had_old_ = old != nullptr;
        if (had_old_) {
            old_ = old;
        }
        setenv("KVLB16_WININI", path.c_str(), 1);
    }
    ~ScratchWinIni() {
        if (had_old_) {
            setenv("KVLB16_WININI", old_.c_str(), 1);
        } else {
            unsetenv("KVLB16_WININI");
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchWinIni(const ScratchWinIni&) = delete;
    ScratchWinIni& operator=(const ScratchWinIni&) = delete;

private:
    std::string dir_;
    std::string old_;
    bool had_old_ = false;
};

}  // namespace kvtest
