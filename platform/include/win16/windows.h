// The whole platform API, as an application includes it.
#pragma once

#include "win16/windef.h"
#include "win16/kernel.h"
#include "win16/user.h"
#include "win16/dialog.h"
#include "win16/gdi.h"
