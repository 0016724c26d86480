#pragma once

#include "shell/WindowRegistrar.h"

// Every window of the program by form name: the frame's main screens and about box, the windows
// that modules open across module borders, and the forms of every screen module.
pelmora::shell::WindowRegistrar programWindows();
