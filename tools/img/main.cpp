// kvimg: converts text pixel art (see pixelart.h) to a .BMP, .ICO or .CUR
// file, the kind given by the output's extension.
//
//   kvimg -o OUT.bmp|OUT.ico|OUT.cur SOURCE
//
// On an error the message names the source and line, nothing is written and
// the exit status is 1.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "pixelart.h"

int main(int argc, char** argv) {
    std::string out_path, source_path;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc) {
            out_path = argv[++i];
        } else if (!a.empty() && a[0] != '-' && source_path.empty()) {
            source_path = a;
        } else {
            source_path.clear();
            break;
        }
    }
    kvimg::ImageKind kind;
    if (out_path.empty() || source_path.empty() || !kvimg::KindFromFileName(out_path, &kind)) {
        std::fprintf(stderr, "usage: kvimg -o OUT.bmp|OUT.ico|OUT.cur SOURCE\n");
        return 2;
    }
    std::remove(out_path.c_str());
    std::ifstream in(source_path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: error: cannot open the file\n", source_path.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<uint8_t> file;
    std::string error;
    if (!kvimg::Convert(text.str(), source_path, kind, &file, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::string temp = out_path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()),
                  static_cast<std::streamsize>(file.size()));
        if (!out) {
            std::fprintf(stderr, "kvimg: error: cannot write %s\n", temp.c_str());
            std::remove(temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), out_path.c_str()) != 0) {
        std::fprintf(stderr, "kvimg: error: cannot write %s\n", out_path.c_str());
        return 1;
    }
    return 0;
}
