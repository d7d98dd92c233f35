// kvrc: compiles a resource script into a .RES image and, for the build, the
// C++ source that embeds it in a module.
//
//   kvrc [-I DIR]... [-D NAME[=VALUE]]... -o OUT.res
//        [--cpp OUT.cpp [--module NAME]] [--depfile OUT.d] SCRIPT.rc
//
// Without --module the resources belong to the program that links the
// source. On an error the message names the file and line, nothing is
// written (earlier outputs are removed) and the exit status is 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "rc.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: kvrc [-I DIR]... [-D NAME[=VALUE]]... -o OUT.res [--cpp OUT.cpp "
                 "[--module NAME]] [--depfile OUT.d] SCRIPT.rc\n");
    return 2;
}

bool ValidModuleName(const std::string& name) {
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

// Writes through a temporary file so a failed run never leaves half a file.
bool WriteFile(const std::string& path, const void* data, size_t size) {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    kvrc::Options options;
    std::string script, res_path, cpp_path, dep_path, module;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string* into) {
            if (i + 1 >= argc)
                return false;
            *into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "-I" && value(&v)) {
            options.include_dirs.push_back(v);
        } else if (a.rfind("-I", 0) == 0 && a.size() > 2) {
            options.include_dirs.push_back(a.substr(2));
        } else if ((a == "-D" && value(&v)) ||
                   (a.rfind("-D", 0) == 0 && a.size() > 2 && (v = a.substr(2), true))) {
            size_t eq = v.find('=');
            options.defines.emplace_back(v.substr(0, eq),
                                         eq == std::string::npos ? "1" : v.substr(eq + 1));
        } else if (a == "-o" && value(&res_path)) {
        } else if (a == "--cpp" && value(&cpp_path)) {
        } else if (a == "--module" && value(&module)) {
        } else if (a == "--depfile" && value(&dep_path)) {
        } else if (!a.empty() && a[0] != '-' && script.empty()) {
            script = a;
        } else {
            return Usage();
        }
    }
    if (script.empty() || res_path.empty() || (!module.empty() && cpp_path.empty()))
        return Usage();
    if (!module.empty() && !ValidModuleName(module)) {
        std::fprintf(stderr, "kvrc: error: bad module name '%s'\n", module.c_str());
        return 2;
    }
    for (const std::string* p : {&res_path, &cpp_path, &dep_path}) {
        if (!p->empty())
            std::remove(p->c_str());
    }

    kvrc::DiskFiles files;
    kvrc::Output out;
    std::string error;
    if (!kvrc::Compile(script, options, files, &out, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> res = kvrc::WriteRes(out.resources);
    bool ok = WriteFile(res_path, res.data(), res.size());
    if (ok && !cpp_path.empty()) {
        std::string base = script.substr(script.find_last_of('/') + 1);
        std::string cpp = kvrc::WriteEmbedding(res, module, base);
        ok = WriteFile(cpp_path, cpp.data(), cpp.size());
    }
    if (ok && !dep_path.empty()) {
        std::string dep = kvrc::WriteDepfile(res_path, out.dependencies);
        ok = WriteFile(dep_path, dep.data(), dep.size());
    }
    if (!ok) {
        std::fprintf(stderr, "kvrc: error: cannot write the output files\n");
        for (const std::string* p : {&res_path, &cpp_path, &dep_path}) {
            if (!p->empty())
                std::remove(p->c_str());
        }
        return 1;
    }
    return 0;
}
