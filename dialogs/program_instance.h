#pragma once
// The instance handle: the module the process received at start. Every dialog
// template, menu and string is loaded from it. Kept for the life of the process.

#include "platform/ui/window.h"

extern platform::ModuleHandle programInstance;
