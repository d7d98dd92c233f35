// The back-end choice (win16/detail/display_backend.h).
#include "win16/detail/display_backend.h"

#ifdef KV_HAVE_X11
#include "x11/x11_backend.h"
#endif

namespace win16 {
namespace {

DisplayBackend g_active = DisplayBackend::Headless;

}  // namespace

DisplayBackend DisplayStartBackend(const DisplayBackendOptions& options,
                                   std::string* why_headless) {
    std::string why;
    if (g_active == DisplayBackend::X11)
        return g_active;
    if (!options.interactive) {
        why = "a headless run was asked for";
    } else {
#ifdef KV_HAVE_X11
        if (x11::Start(options.title ? options.title : "", &why))
            g_active = DisplayBackend::X11;
#else
        why = "this build has no X11 back end";
#endif
    }
    if (why_headless)
        *why_headless = why;
    return g_active;
}

void DisplayStopBackend() {
#ifdef KV_HAVE_X11
    if (g_active == DisplayBackend::X11)
        x11::Stop();
#endif
    g_active = DisplayBackend::Headless;
}

DisplayBackend DisplayActiveBackend() {
    return g_active;
}

}  // namespace win16
