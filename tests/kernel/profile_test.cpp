// Profile files: WIN.INI's location, the reading rules on a file with odd
// spacing, comments and duplicates, lists, numbers, and writes that keep the
// rest of the file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "kernel/temp_dir.h"
#include "win16/detail/paths.h"
#include "win16/detail/profile.h"
#include "win16/kernel.h"

namespace {

// A WIN.INI as people leave them: blanks everywhere, comments, a key given
// twice, a section given twice, a value with a ';' inside, CR LF breaks.
const char kOddIni[] =
    "; settings\r\n"
    "   [ intl ]   \r\n"
    "sDecimal   =   ,   \r\n"
    "  ; sThousand=x\r\n"
    "sThousand=\" \"\r\n"
    "\tiTLZero = 1junk\r\n"
    "iTime=\r\n"
    "sDate=/\r\n"
    "SDATE=-\r\n"
    "sShortDate=dd/MM/yyyy ; not a comment\r\n"
    "iNeg=-12\r\n"
    "iBad=abc\r\n"
    "no equals sign here\r\n"
    "\r\n"
    "[Other]\r\n"
    "sDecimal=#\r\n"
    "[INTL]\r\n"
    "sTime=.\r\n";

class Profile : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("KVLB16_WINDIR");
        unsetenv("KVLB16_SYSDIR");
        setenv("KVLB16_WININI", (dir_ / "WIN.INI").c_str(), 1);
    }
    std::string Get(const char* section, const char* key, const char* def = "def", int size = 64,
                    int* count = nullptr) {
        char buf[64];
        std::memset(buf, '#', sizeof buf);
        int n = GetProfileString(section, key, def, buf, size);
        if (count)
            *count = n;
        return std::string(buf, static_cast<size_t>(n));
    }
    kvtest::TempDir dir_;
};

TEST_F(Profile, MissingFileMeansDefaults) {
    EXPECT_EQ(Get("Intl", "sDecimal", "."), ".");
    EXPECT_EQ(Get("Intl", "sDecimal", nullptr), "") << "a NULL default is empty";
    EXPECT_EQ(GetProfileInt("Intl", "iTime", 1), 1u);
    EXPECT_EQ(Get("Intl", nullptr), "") << "no keys";
}

TEST_F(Profile, ReadingRules) {
    dir_.Write("WIN.INI", kOddIni);
    struct Case {
        const char* section;
        const char* key;
        int size;
        const char* expected;
    } cases[] = {
        {"Intl", "sDecimal", 64, ","},
        {"INTL", "SDECIMAL", 64, ","},   // names without case
        {"Intl", "sThousand", 64, " "},  // quotes keep the blank
        {"Intl", "sDate", 64, "/"},      // the first line of a key wins
        {"Intl", "sShortDate", 64, "dd/MM/yyyy ; not a comment"},
        {"Intl", "iTime", 64, ""},     // present and empty: not the default
        {"Intl", "sTime", 64, "def"},  // only the first [Intl] counts
        {"Intl", "no equals sign here", 64, "def"},
        {"Intl", "sShortDate", 5, "dd/M"},  // cut to size - 1
        {"Intl", "sDecimal", 1, ""},
        {"Other", "sDecimal", 64, "#"},
        {"Missing", "sDecimal", 64, "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key + "/" + std::to_string(c.size));
        int count = -1;
        EXPECT_EQ(Get(c.section, c.key, "def", c.size, &count), c.expected);
        EXPECT_EQ(count, static_cast<int>(std::strlen(c.expected)));
    }
    char untouched[4] = "xyz";
    EXPECT_EQ(GetProfileString("Intl", "sDecimal", "", untouched, 0), 0);
    EXPECT_STREQ(untouched, "xyz");
}

TEST_F(Profile, IntegersReadLeadingDigits) {
    dir_.Write("WIN.INI", kOddIni);
    EXPECT_EQ(GetProfileInt("intl", "iTLZero", 7), 1u);
    EXPECT_EQ(GetProfileInt("intl", "iNeg", 7), static_cast<UINT>(-12));
    EXPECT_EQ(GetProfileInt("intl", "iBad", 7), 7u);
    EXPECT_EQ(GetProfileInt("intl", "iTime", 7), 7u) << "empty";
    EXPECT_EQ(GetProfileInt("intl", "nothing", -3), static_cast<UINT>(-3));
}

TEST_F(Profile, ListsOfKeysAndSections) {
    dir_.Write("WIN.INI", kOddIni);
    const char kKeys[] = "sDecimal\0sThousand\0iTLZero\0iTime\0sDate\0sShortDate\0iNeg\0iBad\0";
    const std::string keys(kKeys, sizeof kKeys - 1);
    char buf[128];
    int n = GetProfileString("Intl", nullptr, "def", buf, sizeof buf);
    EXPECT_EQ(n, static_cast<int>(keys.size()));
    EXPECT_EQ(std::string(buf, n + 1), keys + '\0') << "each key once, then one more NUL";

    std::memset(buf, '#', sizeof buf);
    EXPECT_EQ(GetProfileString("Intl", nullptr, "", buf, 12), 10);
    EXPECT_EQ(std::string(buf, 13), std::string("sDecimal\0s\0\0#", 13))
        << "cut, still ending in two NULs";

    n = GetProfileString(nullptr, nullptr, "", buf, sizeof buf);
    EXPECT_EQ(std::string(buf, n + 1), std::string("intl\0Other\0\0", 12));
}

TEST_F(Profile, WritesKeepTheRestOfTheFile) {
    dir_.Write("WIN.INI", kOddIni);
    std::string expected = kOddIni;
    auto replace = [&expected](const std::string& from, const std::string& to) {
        size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };

    EXPECT_TRUE(WriteProfileString("INTL", "SDECIMAL", "."));
    replace("sDecimal   =   ,   \r\n", "sDecimal   =.\r\n");
    EXPECT_EQ(dir_.Read("WIN.INI"), expected) << "the key keeps its spelling and place";

    EXPECT_TRUE(WriteProfileString("Intl", "sCurrency", "$"));
    replace("iBad=abc\r\n", "iBad=abc\r\nsCurrency=$\r\n");
    EXPECT_EQ(dir_.Read("WIN.INI"), expected) << "after the section's last key";

    EXPECT_TRUE(WriteProfileString("Intl", "sDate", nullptr));
    replace("sDate=/\r\nSDATE=-\r\n", "");
    EXPECT_EQ(dir_.Read("WIN.INI"), expected) << "a removed key takes its duplicates along";

    EXPECT_TRUE(WriteProfileString("Other", nullptr, nullptr));
    replace("[Other]\r\nsDecimal=#\r\n", "");
    EXPECT_EQ(dir_.Read("WIN.INI"), expected);

    EXPECT_TRUE(WriteProfileString("Colors", "Window", "255 255 255"));
    expected += "\r\n[Colors]\r\nWindow=255 255 255\r\n";
    EXPECT_EQ(dir_.Read("WIN.INI"), expected);

    EXPECT_TRUE(WriteProfileString("Intl", "s1159", "  "));
    EXPECT_EQ(Get("Intl", "s1159"), "  ") << "blanks at the ends survive the round trip";
    EXPECT_TRUE(WriteProfileString("Intl", "s2359", "\"PM\""));
    EXPECT_EQ(Get("Intl", "s2359"), "\"PM\"");
}

TEST_F(Profile, RefusedWritesLeaveTheFileAlone) {
    dir_.Write("WIN.INI", kOddIni);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"Intl", "sDecimal", ",\r\n[Intl]\r\nsTime=!"},  // a value may not add lines
        {"Intl", "a\nb", "x"},
        {"Intl", "a=b", "x"},
        {"Intl", "[Evil]", "x"},
        {"Intl", " ;x", "x"},
        {"Intl", "", "x"},
        {"In]tl", "k", "x"},
        {"", "k", "x"},
        {"In\ntl", "k", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(WriteProfileString(c.section, c.key, c.value));
        EXPECT_EQ(dir_.Read("WIN.INI"), kOddIni);
    }
    EXPECT_FALSE(WriteProfileString(nullptr, "k", "v"));
    EXPECT_TRUE(WriteProfileString(nullptr, nullptr, nullptr)) << "a flush, with nothing to flush";
}

TEST_F(Profile, NewFileGetsWindowsLineBreaksAndKeepsPermissionsAfterwards) {
    EXPECT_TRUE(WriteProfileString("Intl", "sDecimal", ","));
    EXPECT_EQ(dir_.Read("WIN.INI"), "[Intl]\r\nsDecimal=,\r\n");
    chmod((dir_ / "WIN.INI").c_str(), 0640);
    EXPECT_TRUE(WriteProfileString("Intl", "sTime", ":"));
    struct stat st;
    ASSERT_EQ(stat((dir_ / "WIN.INI").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    dir_.Write("unix.ini", "[a]\nk=v");  // LF breaks and no break at the end
    setenv("KVLB16_WININI", (dir_ / "unix.ini").c_str(), 1);
    EXPECT_TRUE(WriteProfileString("a", "k2", "v2"));
    EXPECT_EQ(dir_.Read("unix.ini"), "[a]\nk=v\nk2=v2\n");
}

TEST_F(Profile, WritesThroughASymbolicLink) {
    dir_.Write("real/WIN.INI", "[Intl]\r\n");
    ASSERT_EQ(symlink((dir_ / "real/WIN.INI").c_str(), (dir_ / "WIN.INI").c_str()), 0);
    EXPECT_TRUE(WriteProfileString("Intl", "iTime", "1"));
    struct stat st;
    ASSERT_EQ(lstat((dir_ / "WIN.INI").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    EXPECT_EQ(dir_.Read("real/WIN.INI"), "[Intl]\r\niTime=1\r\n");
}

TEST_F(Profile, LocationFromTheEnvironment) {
    dir_.Write("win.ini", "[Intl]\nsDecimal=,\n");
    EXPECT_EQ(Get("Intl", "sDecimal"), ",") << "WIN.INI found as win.ini";

    unsetenv("KVLB16_WININI");
    setenv("XDG_CONFIG_HOME", (dir_ / "xdg").c_str(), 1);
    EXPECT_EQ(win16::WinIniPath(), dir_ / "xdg/kvlb16/WIN.INI");
    EXPECT_EQ(win16::WindowsDirectory(), dir_ / "xdg/kvlb16");
    EXPECT_TRUE(WriteProfileString("Intl", "iTime", "1")) << "makes the directories";
    EXPECT_EQ(dir_.Read("xdg/kvlb16/WIN.INI"), "[Intl]\r\niTime=1\r\n");

    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    setenv("HOME", (dir_ / "home").c_str(), 1);
    EXPECT_EQ(win16::WinIniPath(), dir_ / "home/.config/kvlb16/WIN.INI");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("HOME");
    EXPECT_EQ(win16::WinIniPath(), "");
    EXPECT_EQ(Get("Intl", "iTime"), "def") << "no place at all: defaults";
    EXPECT_FALSE(WriteProfileString("Intl", "iTime", "1"));

    setenv("KVLB16_WININI", (dir_ / "missing-dir/WIN.INI").c_str(), 1);
    EXPECT_FALSE(WriteProfileString("Intl", "iTime", "1")) << "a named file's directory must exist";
}

TEST_F(Profile, PrivateFilesLiveInTheWindowsDirectory) {
    setenv("KVLB16_WINDIR", dir_.path().c_str(), 1);
    dir_.Write("app.ini", "[Grid]\nRows=12\n");
    char buf[16];
    EXPECT_EQ(GetPrivateProfileString("grid", "rows", "", buf, sizeof buf, "APP.INI"), 2);
    EXPECT_STREQ(buf, "12");
    EXPECT_EQ(GetPrivateProfileInt("Grid", "Rows", 0, "App.Ini"), 12u);
    EXPECT_TRUE(WritePrivateProfileString("Grid", "Cols", "3", "APP.INI"));
    EXPECT_EQ(dir_.Read("app.ini"), "[Grid]\nRows=12\nCols=3\n") << "the existing file, not a twin";

    dir_.Write("sub/x.ini", "");
    std::string dos = dir_.path() + "\\SUB\\X.INI";
    EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", dos.c_str()));
    EXPECT_EQ(dir_.Read("sub/x.ini"), "[S]\r\nk=v\r\n");
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", buf, sizeof buf, nullptr), 0);
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", ""));
}

TEST(ProfileText, EditsOnTextWithoutATrailingBreak) {
    win16::ProfileText t("[A]\nk=1");
    ASSERT_TRUE(t.Write("A", "j", "2"));
    EXPECT_EQ(t.Text(), "[A]\nk=1\nj=2\n");
    win16::ProfileText u("k=orphan\n[B]");
    EXPECT_FALSE(u.Find("", "k").has_value()) << "keys before any section belong to none";
    ASSERT_TRUE(u.Write("B", "k", "v"));
    EXPECT_EQ(u.Text(), "k=orphan\n[B]\nk=v\n");
    ASSERT_TRUE(u.Write("C", "x", "y"));
    EXPECT_EQ(u.Text(), "k=orphan\n[B]\nk=v\n\n[C]\nx=y\n");

    win16::ProfileText cr("[A]\r\nk=v\r");  // a stray CR ends the file
    EXPECT_EQ(cr.Find("A", "k"), "v");
    ASSERT_TRUE(cr.Write(" A ", " j ", "2"));
    EXPECT_EQ(cr.Text(), "[A]\r\nk=v\r\r\nj=2\r\n") << "names written trimmed";
    EXPECT_EQ(cr.Find("a", "J"), "2");
}

}  // namespace
