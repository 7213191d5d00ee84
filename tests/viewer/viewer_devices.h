#pragma once
// Small devices for the viewer's sessions: the program file where the
// program's directory is, and message stores built from a few messages.

#include <string>

#include <nlohmann/json.hpp>

#include "host/store/common/database.h"
#include "tests/support/test_device.h"

namespace viewer_tests {

using nlohmann::json;

inline const std::string kAttachmentFolder = "\\Program Files\\Connections\\Mail Attachments";

// Positions of the Type list of this edition ("select 1062 N").
inline constexpr int kAllItemsPosition = 0;
inline constexpr int kEmailPosition = 6;

// A message delivered on 5 March 2008 at 10:00 device time (the device's
// zone is UTC), shown as "3/5/2008  10:0:0".
inline json Message(const std::string& subject, const std::string& body, json attachments = json::array()) {
  return {{"subject", subject},
          {"sender", "ann@example.org"},
          {"delivered", "2008-03-05T10:00"},
          {"body", body},
          {"recipients", {{{"name", "Bob"}, {"address", "bob@example.org"}}}},
          {"attachments", std::move(attachments)}};
}

inline json Attachment(const std::string& name, const std::string& text) { return {{"name", name}, {"text", text}}; }

inline json Store(const std::string& name, json folders) { return {{"name", name}, {"folders", std::move(folders)}}; }

// A device with the program file and `stores`; `extra` adds further keys.
inline json Device(json stores, json extra = json::object()) {
  json device = {{"timeZone", "UTC"},
                 {"files", {{{"path", "\\Program Files\\Vorel Find\\finder.exe"}, {"text", "MZ"}}}},
                 {"stores", std::move(stores)}};
  for (auto& [key, value] : extra.items()) {
    if (key == "files")
      for (const auto& file : value) device["files"].push_back(file);
    else
      device[key] = value;
  }
  return device;
}

// Runs `sql` on the device's store while the program runs.
inline bool ChangeStore(const testing_support::TestDevice& device, const std::string& sql) {
  auto store = host::Database::Open(device.Root() / "store.db", host::OpenMode::ReadWrite);
  return store && store->Execute(sql);
}

}  // namespace viewer_tests
