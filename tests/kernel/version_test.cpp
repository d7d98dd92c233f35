// GetVersion and GetWinFlags, OutputDebugString and FatalAppExit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "win16/detail/debug.h"
#include "win16/detail/version.h"
#include "win16/kernel.h"

namespace {

TEST(Version, DefaultEnvironmentAndOverride) {
    unsetenv("KVLB16_WINVER");
    DWORD v = GetVersion();
    EXPECT_EQ(LOWORD(v), 0x0A03) << "3.10 with the major version in the low byte";
    EXPECT_EQ(HIBYTE(HIWORD(v)), 5) << "DOS 5";

    setenv("KVLB16_WINVER", "3.0", 1);
    EXPECT_EQ(LOWORD(GetVersion()), 0x0003);
    setenv("KVLB16_WINVER", "not a version", 1);
    EXPECT_EQ(LOWORD(GetVersion()), 0x0A03) << "unreadable settings give the default";

    win16::SetWindowsVersion(3, 95);
    EXPECT_EQ(LOWORD(GetVersion()), 0x5F03) << "the setter wins over the environment";
    win16::ClearWindowsVersion();
    unsetenv("KVLB16_WINVER");
    EXPECT_EQ(LOWORD(GetVersion()), 0x0A03);

    EXPECT_EQ(GetWinFlags(), 0u);
    win16::SetWinFlags(WF_WINNT | WF_PMODE);
    EXPECT_EQ(GetWinFlags(), DWORD{WF_WINNT | WF_PMODE});
    win16::SetWinFlags(0);
}

TEST(Version, ParseTable) {
    struct Case {
        const char* text;
        int major, minor;  // -1: refused
    } cases[] = {
        {"3.10", 3, 10}, {"3.1", 3, 10}, {"3.0", 3, 0}, {"3.00", 3, 0},   {"3", 3, 0},
        {"3.95", 3, 95}, {"", -1, 0},    {"3.", -1, 0}, {"3.100", -1, 0}, {"x3", -1, 0},
        {"3.1a", -1, 0}, {"256", -1, 0}, {".5", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto v = win16::ParseWindowsVersion(c.text);
        ASSERT_EQ(v.has_value(), c.major >= 0);
        if (v) {
            EXPECT_EQ(v->major, c.major);
            EXPECT_EQ(v->minor, c.minor);
        }
    }
}

TEST(Debug, OutputDebugStringOnlyWhenAsked) {
    unsetenv("KVLB16_DEBUG");
    testing::internal::CaptureStderr();
    OutputDebugString("hidden");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    setenv("KVLB16_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    OutputDebugString("heap: ");
    OutputDebugString("42 chunks");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "heap: 42 chunks") << "no line end added";
    unsetenv("KVLB16_DEBUG");
}

std::string g_fatal_message;
UINT g_fatal_action = 99;

TEST(Debug, FatalAppExitEndsTheProgramUnlessATestTakesOver) {
    EXPECT_DEATH(FatalAppExit(0, "ABNORMAL PROGRAM TERMINATION"), "ABNORMAL PROGRAM TERMINATION");

    auto before = win16::SetFatalAppExitHandler([](UINT action, const char* message) {
        g_fatal_action = action;
        g_fatal_message = message;
    });
    EXPECT_EQ(before, nullptr);
    FatalAppExit(0, "ABNORMAL PROGRAM TERMINATION");
    EXPECT_EQ(g_fatal_action, 0u);
    EXPECT_EQ(g_fatal_message, "ABNORMAL PROGRAM TERMINATION");
    FatalAppExit(0, nullptr);
    EXPECT_EQ(g_fatal_message, "");
    win16::SetFatalAppExitHandler(nullptr);
}

}  // namespace
