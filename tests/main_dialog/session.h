#pragma once
// A scripted session of this edition's program on a test device: the script
// goes in, the JSON lines come out, and a few readers find what the tests
// look at (dumps, events, controls, menu entries).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/dump_reading.h"
#include "tests/support/program_session.h"
#include "tests/support/test_device.h"

namespace main_dialog_tests {

using nlohmann::json;
using testing_support::Session;

// Runs this edition's program on `device` with `script` (one command a line).
// A program that does not run to its end fails the current test.
Session RunSession(const testing_support::TestDevice& device, const std::vector<std::string>& script);

using testing_support::Control;
// The rows of the result list (1051) of a dump, each [subject, attribute].
std::vector<std::vector<std::string>> ResultRows(const json& dump);
// Whether the "Go" soft key of a dump is enabled.
bool GoEnabled(const json& dump);
// The entries of the "Menu" popup of a dump, each as its text.
std::vector<std::string> MenuTexts(const json& dump);

}  // namespace main_dialog_tests
