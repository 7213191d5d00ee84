#pragma once
// The program's resource table, compiled from resources/*.vfr for the
// edition being built; the process registers it as its module.

#include <span>

#include "platform/ui/resources.h"

std::span<const platform::ResourceEntry> ProgramResources();
