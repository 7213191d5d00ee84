#pragma once
// The device folder a program of the tests is started on, as its argv (or,
// for the default device, its environment) names it.

#include <filesystem>
#include <optional>

#include "tests/support/program_session.h"

namespace testing_support {

// `--device DIR` of the programs; DIR of `finder-device create|import|sample
// DIR`; without --device, a program's default device below XDG_DATA_HOME
// once it is made (a first run makes it on purpose). Nothing when the start
// names no device.
std::optional<std::filesystem::path> DeviceNamedBy(const ProgramStart& start);

}  // namespace testing_support
