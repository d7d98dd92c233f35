// The resource compiler: scripts it must refuse (with the file and line),
// the preprocessor's rules, and the kvrc command on fixtures.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "rc.h"

namespace {

// Scripts and the files they name, held in memory.
class MemoryFiles : public kvrc::FileSource {
public:
    // Keyed by the exact path the compiler asks for: a file named "f" in dir/test.rc is looked up
    // as "dir/f".
    std::map<std::string, std::string> files;
    bool Read(const std::string& path, std::string* contents) override {
        auto it = files.find(path);
        if (it == files.end())
            return false;
        *contents = it->second;
        return true;
    }
};

bool CompileText(const std::string& script, kvrc::Output* out, std::string* error,
                 MemoryFiles* extra = nullptr) {
    MemoryFiles local;
    // With extra, the script is put into the caller's map under dir/test.rc, replacing an entry of
    // that name, so the caller can supply included files beside it. The folder in the path
    // matters: names in the script are resolved against it.
    MemoryFiles& files = extra ? *extra : local;
    files.files["dir/test.rc"] = script;
    return kvrc::Compile("dir/test.rc", kvrc::Options{}, files, out, error);
}

TEST(ResourceCompiler, RefusesWithFileAndLine) {
    struct Case {
        const char* script;
        const char* expected;  // the start of the message
    };
    // Which line is named depends on the fault. End of file counts as the last line with text, not
    // the one after its newline. An unclosed #if points to where it opened, but an unclosed
    // comment to the end of the file. DS_SETFONT without FONT is reported at the DIALOG line, not
    // at STYLE. A second definition is reported where it stands and names the first; X and x
    // clash, as names ignore case.
    const Case cases[] = {
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"a\", 1, 2, 3, 4, 5\n",
         "dir/test.rc:3: error: unexpected end of file, expected END in DIALOG 1 started at line "
         "1"},
        {"1 DIALOG 0, 0, 10, 10\n", "dir/test.rc:1: error: unexpected end of file, expected BEGIN"},
        {"1 DIALOG 0, 0, 10\n", "dir/test.rc:1: error: unexpected end of file, expected ','"},
        {"1 DIALOG 0, 0, 10, 10\nBEGIN\n  BUTTON \"a\", 1, 2, 3, 4, 5\nEND\n",
         "dir/test.rc:3: error: expected a control statement or END, found 'BUTTON'"},
        {"1 DIALOG 0, 0, 10, 10\nSTYLE WS_POPUP | WS_BOGUS\nBEGIN\nEND\n",
         "dir/test.rc:2: error: unknown name 'WS_BOGUS'"},
        {"1 DIALOG 0, 0, 10, 10\nFONTS 8, \"x\"\nBEGIN\nEND\n",
         "dir/test.rc:2: error: unknown DIALOG option 'FONTS'"},
        {"1 DIALOG 0, 0, 10, 10\nSTYLE DS_SETFONT\nBEGIN\nEND\n",
         "dir/test.rc:1: error: DS_SETFONT needs a FONT statement"},
        {"1 DIALOG 0, 0, 70000, 10\nBEGIN\nEND\n",
         "dir/test.rc:1: error: width 70000 does not fit in 16 bits"},
        {"STRINGTABLE\nBEGIN\n  1, \"one\"\n  1, \"again\"\nEND\n",
         "dir/test.rc:4: error: string 1 already defined at dir/test.rc:3"},
        {"STRINGTABLE\nBEGIN\n  1 2\nEND\n", "dir/test.rc:3: error: expected the text of string 1"},
        {"STRINGTABLE\nBEGIN\n  1 \"open\nEND\n", "dir/test.rc:3: error: unterminated string"},
        {"X RCDATA BEGIN 1 END\nx RCDATA BEGIN 2 END\n",
         "dir/test.rc:2: error: duplicate resource X of type 10 (first defined at dir/test.rc:1)"},
        {"X RCDATA BEGIN 70000 END\n",
         "dir/test.rc:1: error: 70000 does not fit in 16 bits; write it with L for 32 bits"},
        {"X RCDATA BEGIN 1 / 0 END\n", "dir/test.rc:1: error: division by zero"},
        {"X RCDATA\n",
         "dir/test.rc:1: error: unexpected end of file, expected a file name or BEGIN"},
        {"X\n",
         "dir/test.rc:1: error: unexpected end of file, expected a resource type after resource X"},
        {"1 MENU BEGIN END\n", "dir/test.rc:1: error: MENU resources are not supported"},
        {"LANGUAGE 9, 1\n", "dir/test.rc:1: error: LANGUAGE is not part of Windows 3.x"},
        {"HC1 BITMAP \"missing.bmp\"\n", "dir/test.rc:1: error: cannot open file 'missing.bmp'"},
        {"#include \"nope.h\"\n", "dir/test.rc:1: error: cannot open include file 'nope.h'"},
        {"#ifdef X\n1 RCDATA BEGIN 1 END\n", "dir/test.rc:1: error: unterminated #if"},
        {"#endif\n", "dir/test.rc:1: error: #endif without #if"},
        {"#if 1 +\n#endif\n", "dir/test.rc:1: error: incomplete expression in #if"},
        {"#define F(x) x\n1 RCDATA BEGIN F(1) END\n",
         "dir/test.rc:2: error: macro 'F' takes parameters"},
        {"#define A B\n#define B A\n1 RCDATA BEGIN A END\n", "dir/test.rc:3: error: macro"},
        {"#error stop here\n", "dir/test.rc:1: error: #error stop here"},
        {"#pragmatic\n", "dir/test.rc:1: error: unknown directive #pragmatic"},
        {"/* open\n1 RCDATA BEGIN 1 END\n", "dir/test.rc:2: error: unterminated comment"},
        {"1 RCDATA BEGIN 0x END\n", "dir/test.rc:1: error: malformed hexadecimal number"},
        {"1 RCDATA BEGIN 99999999999 END\n", "dir/test.rc:1: error: number too large"},
        {"1 RCDATA BEGIN L\"wide\" END\n", "dir/test.rc:1: error: wide strings"},
        {"1 RCDATA BEGIN @ END\n", "dir/test.rc:1: error: unexpected character '@'"},
        {"1 RCDATA BEGIN \x01 END\n", "dir/test.rc:1: error: unexpected character 0x01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        kvrc::Output out;
        std::string error;
        EXPECT_FALSE(CompileText(c.script, &out, &error));
        // Some expected texts stop early, as in "error: macro", so the comparison covers just
        // their length.
        EXPECT_EQ(error.substr(0, std::strlen(c.expected)), c.expected) << error;
    }
}

TEST(ResourceCompiler, ControlWithoutEnoughItemsRoom) {
    std::string script = "1 DIALOG 0, 0, 10, 10\nBEGIN\n";
    for (int i = 0; i < 256; ++i)
        script += "  LTEXT \"\", 1, 0, 0, 1, 1\n";
    script += "END\n";
    kvrc::Output out;
    std::string error;
    EXPECT_FALSE(CompileText(script, &out, &error));
    EXPECT_EQ(error, "dir/test.rc:258: error: a dialog holds at most 255 controls");
}

TEST(ResourceCompiler, PreprocessorRules) {
    MemoryFiles files;
    files.files["dir/inc/ids.h"] =
        "#ifndef IDS_H\n#define IDS_H\n#define ONE 1\n#define TWO (ONE + ONE)\n"
        "struct S { int x; };  /* C declarations are skipped */\n#endif\n";
    files.files["dir/more.rc"] = "#pragma once\nMORE RCDATA BEGIN TWO END\n";
    // Macros are expanded where they are used, not where they are defined. MORE is built while ONE
    // is 1, so TWO gives 2; after ONE becomes 5 the same TWO gives 10, which makes the #if true
    // and PICKED 1.
    const char* script =
        "#include \"inc/ids.h\"\n"
        "#include \"inc/ids.h\"\n"  // guarded: read again, defines nothing new
        "#include \"more.rc\"\n"
        "#include \"more.rc\"\n"  // #pragma once: not read again
        "#undef ONE\n"
        "#define ONE 5\n"
        "#if defined(TWO) && TWO == 10 || 0\n"
        "  #define PICKED 1\n"
        "#elif !defined(NOTHING)\n"
        "  #define PICKED 2\n"
        "#else\n"
        "  #error not here\n"
        "#endif\n"
        "#ifdef NOTHING\n#if garbage ((\n#endif\n#endif\n"  // skipped regions are not evaluated
        "VALUES RCDATA BEGIN ONE, TWO, PICKED, 0x10L, -2 END // trailing comment\n";
    kvrc::Output out;
    std::string error;
    ASSERT_TRUE(CompileText(script, &out, &error, &files)) << error;
    // MORE appears once although more.rc is included twice; a second reading would have been a
    // duplicate resource and failed the compile.
    ASSERT_EQ(out.resources.size(), 2u);
    EXPECT_EQ(out.resources[0].name.name, "MORE");
    EXPECT_EQ(out.resources[0].data, (std::vector<uint8_t>{2, 0})) << "TWO as ONE was then";
    // Plain numbers are 16-bit words, low byte first. The L suffix makes 0x10 four bytes, and -2
    // becomes 0xFFFE.
    EXPECT_EQ(out.resources[1].data,
              (std::vector<uint8_t>{5, 0, 10, 0, 1, 0, 0x10, 0, 0, 0, 0xFE, 0xFF}));
    EXPECT_EQ(out.dependencies, (std::vector<std::string>{"dir/test.rc", "dir/inc/ids.h",
                                                          "dir/inc/ids.h", "dir/more.rc"}));
}

TEST(ResourceCompiler, ResImageLayout) {
    kvrc::Output out;
    std::string error;
    ASSERT_TRUE(CompileText("Name 300 PRELOAD BEGIN \"ab\" END\n7 RCDATA FIXED BEGIN 1 END\n", &out,
                            &error))
        << error;
    std::vector<uint8_t> res = kvrc::WriteRes(out.resources);
    // An entry is type, name, a flags word, a 32-bit size and the data, low bytes first. A number
    // is 0xFF and a word, so 300 is 0xFF 0x2C 0x01; a name is in upper case and ends in zero. The
    // flags are 0x10 + 0x20 + 0x40 = 0x70, then 0x20. The entries take 16 and 14 bytes, the 30
    // passed to kRegistration below.
    const std::vector<uint8_t> expected = {
        0xFF, 0x2C, 0x01, 'N',  'A',  'M',  'E',  0,    0x70, 0x00, 2, 0, 0, 0,
        'a',  'b',  // MOVEABLE|PURE|PRELOAD
        0xFF, 0x0A, 0x00, 0xFF, 0x07, 0x00, 0x20, 0x00, 2,    0,    0, 0, 1, 0,  // FIXED: PURE only
    };
    EXPECT_EQ(res, expected);
    std::string cpp = kvrc::WriteEmbedding(res, "KVLB16", "lib.rc");
    EXPECT_NE(cpp.find("ModuleResourceRegistration kRegistration(\"KVLB16\", kImage, 30)"),
              std::string::npos)
        << cpp;
    EXPECT_NE(kvrc::WriteEmbedding({}, "", "x.rc").find("(nullptr, kImage, 0)"), std::string::npos);
    // Make splits paths at spaces and expands $, so a space gets a backslash and $ is doubled.
    EXPECT_EQ(kvrc::WriteDepfile("a b.res", {"x.rc", "$y.h"}),
              "a\\ b.res: \\\n  x.rc \\\n  $$y.h\n");
}

// A 4-bit RLE header claiming top-down rows, which RLE cannot have.
std::string RleTopDown(std::string info) {
    // info is a copy, so the caller's header stays as it was. The height is 32 bits, low byte
    // first: FE FF FF FF is -2, and a negative height means top-down rows.
    info[8] = static_cast<char>(0xFE);  // height -2
    info[9] = info[10] = info[11] = static_cast<char>(0xFF);
    info[14] = 4;
    info[16] = 2;                         // BI_RLE4
    return info + std::string(64, '\0');  // the 16-colour table
}

TEST(ResourceCompiler, ImageFilesAreChecked) {
    struct Case {
        std::string file;
        const char* statement;
        const char* expected;
    };
    // The lengths are passed because the text contains zero bytes, at which a plain literal would
    // end. 2 + 8 + 4 bytes make the 14-byte header; its last field, 0x36 = 54, is where the pixels
    // start: 14 + 40.
    std::string bmp_header =
        std::string("BM", 2) + std::string(8, '\0') + std::string("\x36\0\0\0", 4);
    std::string info(40, '\0');
    info[0] = 40;
    info[4] = 2;   // width 2
    info[8] = 2;   // height 2
    info[12] = 1;  // planes
    info[14] = 24;
    // A row of two 24-bit pixels is 6 bytes, padded to 8, so two rows need 16. The first icon file
    // says it has one image but has no entry for it. In the last, the entry asks for 0x40 = 64
    // bytes at offset 0x16 = 22, which is 6 + 16, exactly where the file ends.
    const Case cases[] = {
        {"GIF89a", "X BITMAP \"f\"", "dir/test.rc:1: error: f: not a .BMP file"},
        {bmp_header + info + std::string(8, '\0'), "X BITMAP \"f\"",
         "dir/test.rc:1: error: f: the file is truncated: 16 bytes of pixels needed, 8 present"},
        {bmp_header + RleTopDown(info) + std::string(16, '\0'), "X BITMAP \"f\"",
         "dir/test.rc:1: error: f: a compressed bitmap cannot be stored top-down"},
        {std::string("\0\0\1\0\1\0", 6), "X ICON \"f\"",
         "dir/test.rc:1: error: f: the image directory is truncated"},
        {std::string("\0\0\1\0\1\0", 6) + std::string(16, '\0'), "X CURSOR \"f\"",
         "dir/test.rc:1: error: f: an icon file, not a cursor"},
        {std::string("\0\0\1\0\1\0", 6) + std::string("\0\0\0\0\0\0\0\0\x40\0\0\0\x16\0\0\0", 16),
         "X ICON \"f\"", "dir/test.rc:1: error: f: image 1: lies beyond the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        MemoryFiles files;
        files.files["dir/f"] = c.file;
        kvrc::Output out;
        std::string error;
        EXPECT_FALSE(CompileText(c.statement, &out, &error, &files));
        EXPECT_EQ(error, c.expected);
    }
    // A whole 2x2 24-bit bitmap goes in without its file header.
    MemoryFiles files;
    // Sixteen bytes fill the two padded rows, and "trailing" adds 8 that the header does not
    // account for; the result must be 56 bytes, not 64. The name f is given without quotes here,
    // which BITMAP also accepts.
    files.files["dir/f"] = bmp_header + info + std::string(16, '\x7F') + "trailing";
    kvrc::Output out;
    std::string error;
    ASSERT_TRUE(CompileText("X BITMAP f", &out, &error, &files)) << error;
    ASSERT_EQ(out.resources.size(), 1u);
    EXPECT_EQ(out.resources[0].data.size(), 40u + 16) << "header and rows, nothing after";
}

// ---- the kvrc command on fixtures ----

struct ToolRun {
    // The exit code, or -1 if the pipe could not be opened or the command did not exit by itself.
    int status;
    std::string output;  // stdout and stderr
};

ToolRun RunTool(const std::string& args) {
    // The string goes through the shell, so args are split at spaces and a path with spaces would
    // need quotes. 2>&1 is needed because popen captures stdout alone.
    std::string command = std::string(KV_RC_TOOL) + " " + args + " 2>&1";
    ToolRun r{-1, {}};
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return r;
    char buf[512];
    // The output is read to its end before pclose, which closes the pipe: a tool still writing
    // then could be ended by a signal and give -1.
    while (size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
    int status = pclose(p);
    // pclose returns a wait status, not the exit code, so it must be unpacked.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool Exists(const std::string& path) {
    return std::ifstream(path).good();
}

TEST(ResourceCompilerTool, TruncatedAndMalformedScriptsFailTheBuild) {
    const std::string fixtures = std::string(KV_SOURCE_DIR) + "/tests/resources/fixtures/bad/";
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"truncated.rc",
         "truncated.rc:6: error: unexpected end of file, expected a number in DIALOG 7 started at "
         "line 4"},
        {"malformed.rc", "malformed.rc:5: error: expected ',' in EDITTEXT, found '5'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::string res = std::string("bad_") + c.script + ".res";
        std::string cpp = std::string("bad_") + c.script + ".cpp";
        // The stream is a temporary, so the file is written and closed before the tool runs.
        std::ofstream(res) << "stale output";  // a failed run must not leave it
        ToolRun r = RunTool("-o " + res + " --cpp " + cpp + " " + fixtures + c.script);
        // 1 is for a script that fails to compile; the usage errors in the next test give 2.
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.output, fixtures + c.expected + "\n");
        EXPECT_FALSE(Exists(res));
        EXPECT_FALSE(Exists(cpp));
    }
}

TEST(ResourceCompilerTool, WritesResAndEmbedding) {
    const std::string fixtures = std::string(KV_SOURCE_DIR) + "/tests/resources/fixtures/";
    ToolRun r = RunTool(
        "-D EXTRA=1 -o tool_ok.res --cpp tool_ok.cpp --module TESTLIB --depfile tool_ok.d " +
        fixtures + "bad/../dialog_only.rc");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Exists("tool_ok.res"));
    std::ifstream cpp("tool_ok.cpp");
    // The inner parentheses keep this from being read as the declaration of a function named text.
    std::string text((std::istreambuf_iterator<char>(cpp)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("kRegistration(\"TESTLIB\""), std::string::npos);
    std::ifstream dep("tool_ok.d");
    std::string deps((std::istreambuf_iterator<char>(dep)), std::istreambuf_iterator<char>());
    // rfind from position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(deps.rfind("tool_ok.res:", 0), 0u) << deps;
    EXPECT_NE(deps.find("dialog_ids.h"), std::string::npos);

    EXPECT_EQ(RunTool("-o x.res").status, 2) << "no script: usage";
    // A module name with path characters counts as a usage error too, although the same script
    // compiles above.
    EXPECT_EQ(
        RunTool("-o x.res --cpp x.cpp --module ../evil " + fixtures + "dialog_only.rc").status, 2);
    ToolRun missing = RunTool("-o x.res " + fixtures + "nope.rc");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("error: cannot open script"), std::string::npos)
        << missing.output;
}

}  // namespace
