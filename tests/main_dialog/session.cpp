/*
 * Runs a scripted session on a test device and reads values out of its JSON dumps. A run without
 * an `exit` event is marked as a failure but still returned. The readers turn absent rows, keys or
 * popup entries into empty or false results.
 */
#include "tests/main_dialog/session.h"

#include <gtest/gtest.h>

#include "tests/support/edition_program.h"

namespace main_dialog_tests {

Session RunSession(const testing_support::TestDevice& device, const std::vector<std::string>& script) {
  Session session = testing_support::RunScript(device.Root(), script);
  // A program that crashed or was stopped by a sanitizer never reports its end.
  if (session.Events("exit").empty()) ADD_FAILURE() << "the program did not run to its end:\n" << session.errors;
  return session;
}

std::vector<std::vector<std::string>> ResultRows(const json& dump) {
  const json list = Control(dump, 1051);
  if (list.is_null()) return {};
  return list.value("rows", json::array()).get<std::vector<std::vector<std::string>>>();
}

bool GoEnabled(const json& dump) {
  // `menubar` itself must be in the dump: the const operator[] has no fallback, unlike value().
  for (const auto& key : dump["menubar"].value("keys", json::array()))
    if (key.value("id", 0) == 40013) return key.value("enabled", false);
  return false;
}

std::vector<std::string> MenuTexts(const json& dump) {
  std::vector<std::string> texts;
  for (const auto& entry : dump["menubar"].value("popup", json::array()))
    texts.push_back(entry.value("separator", false) ? "-" : entry.value("text", ""));
  return texts;
}

}  // namespace main_dialog_tests
