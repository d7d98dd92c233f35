// Modules: registration, LoadLibrary's names and errors, the start routine
// and exit procedure, GetProcAddress, stale module handles, and a library
// found as a shared object in the program's directory.
#include <gtest/gtest.h>

#include <string>

#include "win16/detail/module.h"
#include "win16/detail/task.h"
#include "win16/kernel.h"

namespace {

// These values are shared by the tests and keep their counts between them, so a test that checks a
// counter sets it to zero first.
int g_starts = 0;
int g_exits = 0;
HINSTANCE g_started_as = nullptr;
WORD g_heap_seen = 0;

// Checks its arguments from inside the load and records them for the test that asked for it. The
// nonzero result accepts the load; RefuseStart shows what zero does.
int TestStart(HINSTANCE instance, WORD data_seg, WORD heap, LPSTR cmd_line) {
    ++g_starts;
    g_started_as = instance;
    g_heap_seen = heap;
    EXPECT_EQ(data_seg, WordFromHandle(instance)) << "a library's data segment is its instance";
    EXPECT_STREQ(cmd_line, "");
    // The library is usable from its own start routine (LIBMAIN loads its
    // cursors from its instance).
    EXPECT_EQ(GetModuleHandle("TESTLIB"), instance);
    return 1;
}
int TestExit(int exit_type) {
    ++g_exits;
    EXPECT_EQ(exit_type, win16::WEP_FREE_DLL);
    return 1;
}
int Seven() {
    return 7;
}
int Eight() {
    return 8;
}

// Function pointers of different types cannot be compared, so expected addresses take the same
// cast as the export table.
FARPROC Proc(int (*f)()) {
    return reinterpret_cast<FARPROC>(f);
}

// Ordinal 0 stands for no ordinal and a null name for no name. Looking up ordinal 0 must therefore
// fail and not return Eight. An entry with neither is rejected, as RegistrationIsChecked shows.
const win16::ModuleExport kTestExports[] = {
    {"SEVEN", 2, Proc(Seven)},
    {"Eight", 0, Proc(Eight)},  // by name only
    {nullptr, 9, Proc(Eight)},  // by ordinal only
};
// The last field is the heap size, which must arrive unchanged in TestStart's heap argument.
const win16::ModuleDefinition kTestLib = {"TestLib", kTestExports, std::size(kTestExports),
                                          TestStart, TestExit,     0x400};
// Registers the library during static initialisation, before any test runs. Objects in one source
// file are initialised in the order they are written, so the export table and the definition must
// stay above this line.
const win16::ModuleRegistration kTestLibRegistration(kTestLib);

int RefuseStart(HINSTANCE, WORD, WORD, LPSTR) {
    return 0;
}
// Its start routine returns 0, so LoadLibrary must answer with error 20 and leave no module
// behind.
const win16::ModuleDefinition kRefusing = {"REFUSER", nullptr, 0, RefuseStart, TestExit, 0};
const win16::ModuleRegistration kRefusingRegistration(kRefusing);

uintptr_t Value(HINSTANCE h) {
    return reinterpret_cast<uintptr_t>(h);
}

TEST(Modules, ProgramIsTheInitialTasksInstance) {
    HINSTANCE program = win16::ModuleProgram();
    ASSERT_NE(program, nullptr);
    EXPECT_GE(Value(program), 32u);
    EXPECT_EQ(win16::TaskInstance(win16::TaskInitial()), program);
    EXPECT_EQ(GetModuleHandle(nullptr), program);
    EXPECT_EQ(GetModuleHandle("test_resources"), program) << "named after the executable";
    EXPECT_EQ(GetModuleUsage(program), 1);

    char path[512];
    int n = GetModuleFileName(program, path, sizeof path);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(path).substr(std::string(path).rfind('/') + 1), "test_resources");
    char small[5];
    // Five bytes hold four characters and the terminator, and the returned length leaves the
    // terminator out.
    EXPECT_EQ(GetModuleFileName(program, small, sizeof small), 4) << "cut to size - 1";
    EXPECT_EQ(std::string(small), std::string(path, 4));

    EXPECT_EQ(Value(LoadLibrary("TEST_RESOURCES")), 5u) << "a task cannot be linked to";
    // The program's use count belongs to its running task, so this call must not lower it.
    FreeLibrary(program);
    EXPECT_EQ(GetModuleUsage(program), 1) << "the task keeps its own use";
}

TEST(Modules, StartRoutineRunsOnceAndUsesAreCounted) {
    g_starts = g_exits = 0;
    HINSTANCE a = LoadLibrary("TESTLIB");
    ASSERT_GE(Value(a), 32u);
    EXPECT_EQ(g_starts, 1);
    EXPECT_EQ(g_started_as, a);
    EXPECT_EQ(g_heap_seen, 0x400);

    // Every spelling of the name finds the same loaded module.
    for (const char* name : {"testlib", "TestLib.DLL", "C:\\WINDOWS\\SYSTEM\\TESTLIB.DLL"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadLibrary(name), a);
    }
    EXPECT_EQ(g_starts, 1) << "the start routine runs on the first load only";
    // One use from the first load and one from each of the three spellings.
    EXPECT_EQ(GetModuleUsage(a), 4);
    EXPECT_EQ(GetModuleHandle("testlib.dll"), a);

    // Takes back three of the four uses. The exit procedure must not run until the last one is
    // given up below.
    for (int i = 0; i < 3; ++i)
        FreeLibrary(a);
    EXPECT_EQ(GetModuleUsage(a), 1);
    EXPECT_EQ(g_exits, 0);
    FreeLibrary(a);
    EXPECT_EQ(g_exits, 1) << "the last use runs the exit procedure";
    EXPECT_EQ(GetModuleHandle("TESTLIB"), nullptr);
}

TEST(Modules, GetProcAddressByOrdinalAndName) {
    HINSTANCE lib = LoadLibrary("TESTLIB");
    ASSERT_GE(Value(lib), 32u);
    struct Case {
        LPCSTR proc;
        FARPROC expected;
        const char* label;
    };
    const Case cases[] = {
        {MAKEINTRESOURCE(2), Proc(Seven), "ordinal 2"},
        {"SEVEN", Proc(Seven), "name"},
        {"seven", Proc(Seven), "name without case"},
        {"EIGHT", Proc(Eight), "name-only export"},
        {MAKEINTRESOURCE(9), Proc(Eight), "ordinal-only export"},
        {MAKEINTRESOURCE(3), nullptr, "missing ordinal"},
        {MAKEINTRESOURCE(0), nullptr, "ordinal 0"},
        {"NINE", nullptr, "missing name"},
        {"", nullptr, "empty name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(GetProcAddress(lib, c.proc), c.expected);
    }
    // The pointer is cast back to the function's real type before the call, since calling through
    // any other type is undefined.
    auto seven = reinterpret_cast<int (*)()>(GetProcAddress(lib, MAKEINTRESOURCE(2)));
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven(), 7);
    EXPECT_EQ(GetProcAddress(lib, nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(win16::ModuleProgram(), "SEVEN"), nullptr)
        << "the program exports nothing";
    FreeLibrary(lib);
}

TEST(Modules, StaleModuleHandleFailsEverywhere) {
    // Counts from zero here, so the 2 expected at the end means one start for each of the two
    // loads in this test.
    g_starts = 0;
    HINSTANCE lib = LoadLibrary("TESTLIB");
    ASSERT_GE(Value(lib), 32u);
    // This was the only use, so the module is unloaded and lib is stale from here on.
    FreeLibrary(lib);

    EXPECT_EQ(GetProcAddress(lib, "SEVEN"), nullptr);
    EXPECT_EQ(GetModuleUsage(lib), 0);
    // A known text in the buffer shows that the failed call writes nothing to it, not even an
    // empty string.
    char path[64] = "untouched";
    EXPECT_EQ(GetModuleFileName(lib, path, sizeof path), 0);
    EXPECT_STREQ(path, "untouched");
    EXPECT_EQ(FindResource(lib, MAKEINTRESOURCE(1), RT_RCDATA), nullptr);
    FreeLibrary(lib);  // harmless
    // Handles of other kinds and small error values are not modules either.
    EXPECT_EQ(GetModuleUsage(HandleFromWord<HINSTANCE>(WordFromHandle(win16::TaskInitial()))), 0);
    // 2 is what LoadLibrary returns for an unknown name. A caller that passes it on unchecked must
    // get null.
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HINSTANCE>(2), "SEVEN"), nullptr);

    // Loading again is a new load: a new handle and a new start.
    HINSTANCE again = LoadLibrary("TESTLIB");
    ASSERT_GE(Value(again), 32u);
    EXPECT_NE(again, lib) << "the old handle stays stale";
    EXPECT_EQ(g_starts, 2);
    // Repeated after the reload, when a handle matched by module name or reused slot could come
    // back to life.
    EXPECT_EQ(GetProcAddress(lib, "SEVEN"), nullptr);
    FreeLibrary(again);
}

TEST(Modules, LoadLibraryErrorsAreBelow32) {
    struct Case {
        LPCSTR name;
        uintptr_t error;
    };
    // Error 2 means nothing was found under the name, which covers null, empty and odd names.
    // Error 20 is the library whose start routine refused.
    const Case cases[] = {
        {nullptr, 2},       {"", 2},      {"NOSUCHLIB", 2}, {"..\\NOSUCHLIB", 2}, {"REFUSER", 20},
        {"/etc/passwd", 2}, {"a.b.c", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(Value(LoadLibrary(c.name)), c.error);
    }
    EXPECT_EQ(GetModuleHandle("REFUSER"), nullptr) << "a refused library is not loaded";
}

TEST(Modules, RegistrationIsChecked) {
    // An export with neither name nor ordinal could never be looked up, so a definition that
    // contains one is refused as a whole.
    const win16::ModuleExport bad_export[] = {{nullptr, 0, Proc(Seven)}};
    static const win16::ModuleDefinition no_name = {"", nullptr, 0, nullptr, nullptr, 0};
    static const win16::ModuleDefinition bad = {"BADEXPORT", bad_export, 1, nullptr, nullptr, 0};
    static const win16::ModuleDefinition clash = {"testlib", nullptr, 0, nullptr, nullptr, 0};
    static const win16::ModuleDefinition program = {"TEST_RESOURCES", nullptr, 0,
                                                    nullptr,          nullptr, 0};
    EXPECT_FALSE(win16::ModuleRegister(no_name));
    EXPECT_FALSE(win16::ModuleRegister(bad));
    // The name differs from "TestLib" in case only, and module names are compared without case.
    EXPECT_FALSE(win16::ModuleRegister(clash)) << "another definition owns the name";
    EXPECT_FALSE(win16::ModuleRegister(program));
    EXPECT_TRUE(win16::ModuleRegister(kTestLib)) << "registering the same definition again is fine";
    // A refused registration leaves nothing behind that LoadLibrary could find.
    EXPECT_EQ(Value(LoadLibrary("BADEXPORT")), 2u);
}

TEST(Modules, LibraryFileInTheProgramDirectoryIsOpened) {
    // libKvTestDll.so sits beside the test executable and registers the
    // module KVTESTDLL from a static object when it is opened.
    EXPECT_EQ(GetModuleHandle("KVTESTDLL"), nullptr) << "not opened before it is asked for";
    // The request is in lower case with a DOS extension, yet it has to lead to the mixed-case file
    // name libKvTestDll.so.
    HINSTANCE lib = LoadLibrary("kvtestdll.dll");
    ASSERT_GE(Value(lib), 32u);
    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(lib, MAKEINTRESOURCE(1)));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    char path[512];
    // An ASSERT, because path has no initial value and is read as a string on the next line.
    ASSERT_GT(GetModuleFileName(lib, path, sizeof path), 0);
    EXPECT_NE(std::string(path).find("libKvTestDll.so"), std::string::npos) << path;
    FreeLibrary(lib);
    // A name with a directory never opens a file.
    EXPECT_EQ(Value(LoadLibrary("./KVTESTDLL2")), 2u);
}

}  // namespace
