/*
 * Builds the JSON descriptions from which the tests create their devices. Both fixture builders
 * take the program's file entry from one helper, so its path is written once. Calls share no
 * state: each returns a new value that a test may change freely.
 */
#include "tests/main_dialog/devices.h"

namespace main_dialog_tests {

using nlohmann::json;

json ProgramFile() { return {{"path", "\\Program Files\\Vorel Find\\finder.exe"}, {"text", "MZ"}}; }

// Works on its own copy of `fixture`. Without a "files" key, the lookup adds a null and push_back
// turns it into an array, so `{}` ends with one file.
json DeviceWith(json fixture) {
  fixture["files"].push_back(ProgramFile());
  return fixture;
}

// Order matters: the tests expect positions counted from 1, so "Call Lee" and Bob Lee, each second
// in its list, open as position 2. An entry put before them breaks that.
json EveryKindDevice() {
  // Where "lee" stands decides what a search proves: the document and note have it in their names,
  // the help page only in its content, the SMS only in its sender's name.
  return {
      {"timeZone", "UTC"},
      {"lines", json::array({{{"name", "Cellular Line"}}})},
      {"files",
       {ProgramFile(),
        {{"path", "\\My Documents\\Lee budget.doc"}, {"text", "figures"}, {"modified", "2008-01-05T07:09:00"}},
        {{"path", "\\My Documents\\Lee.pwi"}, {"text", "milk"}, {"modified", "2008-03-02T18:00:00"}},
        {{"path", "\\Windows\\pocket.htm"}, {"text", "<b>ask lee</b>"}, {"modified", "2007-12-31T09:05:00"}}}},
      {"contacts",
       {{{"FirstName", "Ann"}, {"LastName", "Jones"}, {"CompanyName", "Acme"}},
        {{"FirstName", "Bob"}, {"LastName", "Lee"}, {"CompanyName", "Lee Ltd"}}}},
      {"appointments",
       {{{"Subject", "Lunch with Lee"},
         {"Location", "Cafe"},
         {"Start", "2008-03-05T12:00:00"},
         {"End", "2008-03-05T13:00:00"}}}},
      {"tasks", {{{"Subject", "Pay rent"}}, {{"Subject", "Call Lee"}}}},
      {"stores", json::array({{{"name", "ActiveSync"},
                               {"folders",
                                {{"Inbox",
                                  {{{"subject", "Old news"}, {"sender", "ann@example.com"}},
                                   {{"subject", "Lee report"}, {"sender", "bob@example.com"}}}}}}},
                              {{"name", "SMS"},
                               {"folders",
                                {{"Inbox",
                                  {{{"subject", "See you"},
                                    {"senderName", "Bob Lee"},
                                    {"sender", "+1 555 0100"},
                                    {"delivered", "2008-03-05T10:00:00Z"}}}}}}}})},
      {"calls",
       {{{"start", "2008-05-03T23:59:50Z"},
         {"end", "2008-05-04T00:00:10Z"},
         {"direction", "incoming"},
         {"number", "555 0100"},
         {"name", "Bob Lee"},
         {"nameType", "w"}}}},
  };
}

}  // namespace main_dialog_tests
