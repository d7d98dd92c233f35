// The X11 back end's entry points, for the back-end choice (backend.cpp).
#pragma once

#include <string>

namespace win16::x11 {

// Connects to $DISPLAY and shows the screen; false (and the reason) when
// there is no display or it cannot show true colour.
bool Start(const char* title, std::string* why);
void Stop();

}  // namespace win16::x11
