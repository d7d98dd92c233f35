// kvgallery: the library's controls in a real window, page by page.
//
//   kvgallery                  interactive on the X display when there is one,
//                              else as --snapshot
//   kvgallery --snapshot [DIR] renders every page without a display and
//                              writes one PNG per page into DIR
//                              (default out/gallery), printing each path
//
// The screen is 800 x 600 unless KVLB16_SCREEN_SIZE says otherwise. Exit
// status: 0 done, 1 a window or a file could not be made, 2 bad arguments.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "gallery.h"
#include "win16/detail/clock.h"
#include "win16/detail/display.h"
#include "win16/detail/display_backend.h"
#include "win16/detail/user_system.h"
#include "win16/module.h"

namespace {

constexpr char kUsage[] =
    "usage: kvgallery [--snapshot [DIR]]\n"
    "  without arguments: the gallery on the X display ($DISPLAY), or snapshots when there is "
    "none\n"
    "  --snapshot [DIR]:  every page rendered without a display, one PNG each in DIR\n"
    "                     (default out/gallery)\n";
constexpr char kDefaultSnapshotDir[] = "out/gallery";
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr DWORD kSnapshotClockStart = 100000;  // any fixed time: the caret's phase follows it

enum Status { kDone = 0, kFailed = 1, kBadArguments = 2 };

struct Arguments {
    bool snapshot = false;                  // --snapshot given
    std::string dir = kDefaultSnapshotDir;  // where snapshots go
};

bool Parse(int argc, char** argv, Arguments* a) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--snapshot") == 0) {
            a->snapshot = true;
            if (i + 1 < argc && argv[i + 1][0] != '-')
                a->dir = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// Runs the loop until nothing is left to do now (snapshots need every paint done).
void RunUntilIdle(HWND gallery) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            return;
        if (!kvgallery::GalleryMessage(gallery, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

// "01-values.png": the page's place and its name in lower case.
std::string SnapshotName(size_t index, const char* name) {
    char number[24];
    std::snprintf(number, sizeof number, "%02zu-", index + 1);
    std::string file = number;
    for (const char* p = name; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        file += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '-';
    }
    return file + ".png";
}

int RunSnapshots(HINSTANCE instance, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "kvgallery: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return kFailed;
    }
    HWND gallery = kvgallery::CreateGallery(instance);
    if (!gallery) {
        std::fprintf(stderr, "kvgallery: the gallery window could not be made\n");
        return kFailed;
    }
    int status = kDone;
    const auto pages = kvgallery::Pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        if (!kvgallery::ShowPage(gallery, i, true)) {
            std::fprintf(stderr, "kvgallery: the page %s could not be made\n", pages[i]->name);
            status = kFailed;
            continue;
        }
        RunUntilIdle(gallery);
        const std::string path =
            (std::filesystem::path(dir) / SnapshotName(i, pages[i]->name)).string();
        if (win16::DisplaySnapshot(path)) {
            std::printf("%s\n", path.c_str());
        } else {
            std::fprintf(stderr, "kvgallery: cannot write %s\n", path.c_str());
            status = kFailed;
        }
    }
    DestroyWindow(gallery);
    RunUntilIdle(gallery);
    return status;
}

int RunInteractive(HINSTANCE instance) {
    HWND gallery = kvgallery::CreateGallery(instance);
    if (!gallery) {
        std::fprintf(stderr, "kvgallery: the gallery window could not be made\n");
        return kFailed;
    }
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        if (!kvgallery::GalleryMessage(gallery, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    win16::DisplayStopBackend();
    return static_cast<int>(msg.wParam);
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, &args)) {
        std::fputs(kUsage, stderr);
        return kBadArguments;
    }
    if (!std::getenv("KVLB16_SCREEN_SIZE"))
        win16::SetScreenSize(kScreenWidth, kScreenHeight);
    const HINSTANCE instance = GetModuleHandle(nullptr);
    // The library starts (LIBMAIN registers its classes) as for any application using it.
    const HINSTANCE library = LoadLibrary("KVLB16");
    if (library < HINSTANCE_ERROR) {
        std::fprintf(stderr, "kvgallery: the library KVLB16 did not load (error %u)\n",
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(library)));
        return kFailed;
    }

    win16::DisplayBackendOptions options;
    options.interactive = !args.snapshot;
    options.title = "KVLB16 Gallery";
    std::string why;
    if (win16::DisplayStartBackend(options, &why) == win16::DisplayBackend::X11)
        return RunInteractive(instance);
    if (!args.snapshot)
        std::fprintf(stderr, "kvgallery: %s; writing snapshots to %s instead\n", why.c_str(),
                     args.dir.c_str());
    // A fixed clock: the same pages give the same pixels, caret included.
    win16::ClockUseVirtual(kSnapshotClockStart);
    return RunSnapshots(instance, args.dir);
}
