// The script language of a session: bad lines, the end of the script, and
// the program's directory as the options file shows it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/options.h"
#include "resources/resource_ids.h"
#include "tests/support/dump_reading.h"
#include "tests/support/edition_program.h"
#include "tests/support/test_device.h"

namespace ui_tests {
namespace {

using nlohmann::json;
using testing_support::Control;
using testing_support::RunScript;
using testing_support::Session;
using testing_support::TestDevice;

TEST(ScriptSession, BadLinesReportTheirNumberAndTheSessionGoesOn) {
  struct Case {
    const char* line;
    const char* named;  // a word the error message names
  };
  const Case cases[] = {
      {"frobnicate 1", "frobnicate"},            // unknown command
      {"click 9999", "9999"},                    // no such control
      {"type 1017 abc", "1017"},                 // a check box is no edit
      {"check 1041 1", "1041"},                  // an edit is no check box
      {"tap 1062 0", "1062"},                    // a combo box is no list view
      {"date 1051 2009-07-15", "1051"},          // a list view is no date picker
      {"select 1062 99", "99"},                  // no such entry
      {"select 1062 Phone Book", "Phone Book"},  // no entry of that text
      {"select 1041 Contact", "1041"},           // an edit is no combo box
      {"key 1051 LEFT", "LEFT"},                 // no such key
      {"rotate sideways", "sideways"},           // no such layout
      {"date 1041 15.07.2009", "15.07.2009"},    // not a day
      {"click twelve", "twelve"},                // not a number
      {"check 1017 2", "0 or 1"},                // not a check state
      {"click", "argument"},                     // too few words
      {"click 1017 now", "now"},                 // too many words
  };
  // Each bad line after a comment and a blank line, so that the numbers
  // count every line of the script.
  std::vector<std::string> script;
  std::vector<int> badLines;
  for (const auto& c : cases) {
    script.push_back("# next: " + std::string(c.line));
    script.push_back("");
    script.push_back(c.line);
    badLines.push_back(static_cast<int>(script.size()));
  }
  script.push_back("dump");

  TestDevice device;
  ASSERT_TRUE(device.Ok());
  const Session session = RunScript(device.Root(), script);
  const auto errors = session.Events("error");
  ASSERT_EQ(errors.size(), std::size(cases));
  for (std::size_t i = 0; i < errors.size(); ++i) {
    SCOPED_TRACE(cases[i].line);
    EXPECT_EQ(errors[i]["line"], badLines[i]);
    EXPECT_NE(errors[i]["message"].get<std::string>().find(cases[i].named), std::string::npos) << errors[i];
  }
  // The session went on, and no bad line changed anything.
  const auto dumps = session.Dumps();
  ASSERT_EQ(dumps.size(), 1u);
  EXPECT_EQ(dumps[0]["layout"], "portrait");
  EXPECT_EQ(Control(dumps[0], kMainMatchCase)["checked"], false);
  EXPECT_EQ(Control(dumps[0], kMainFindBox)["text"], "");
  EXPECT_EQ(session.exitCode, 0);
}

// An entry chosen by its text is the one a tap on that text chooses, with
// the same notification: the main dialog's Type list picks its kind, and the
// menu names that kind's options.
TEST(ScriptSession, SelectChoosesAnEntryByItsText) {
  TestDevice device;
  ASSERT_TRUE(device.Ok());
  const Session session = RunScript(device.Root(), {
                                                       "select 1062 Contact",
                                                       "dump",
                                                       "select 1062 All Items  # the first entry",
                                                       "dump",
                                                       "select 1062 contact",
                                                       "select 1062 Contact  Option",
                                                       "dump",
                                                   });
  const auto dumps = session.Dumps();
  ASSERT_EQ(dumps.size(), 3u);
  const auto selectedText = [](const json& dump) {
    const json list = Control(dump, kMainTypeList);
    const int selected = list["selected"];
    return selected < 0 ? std::string("(none)") : list["items"][static_cast<std::size_t>(selected)].get<std::string>();
  };
  EXPECT_EQ(selectedText(dumps[0]), "Contact");
  const auto popup = dumps[0]["menubar"]["popup"];
  ASSERT_FALSE(popup.empty());
  EXPECT_EQ(popup[0]["id"], kCommandContactOption);
  EXPECT_EQ(selectedText(dumps[1]), "All Items");
  EXPECT_EQ(Control(dumps[1], kMainTypeList)["selected"], 0);
  // Texts are matched whole and as written; a miss changes nothing.
  const auto errors = session.Events("error");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0]["line"], 5);
  EXPECT_EQ(errors[0]["message"], "control 1062 has no entry \"contact\"");
  EXPECT_EQ(errors[1]["line"], 6);
  EXPECT_EQ(errors[1]["message"], "control 1062 has no entry \"Contact  Option\"");
  EXPECT_EQ(selectedText(dumps[2]), "All Items");
  EXPECT_EQ(session.exitCode, 0);
}

// The blocks of a Markdown section, in order: the text between each pair of
// ``` fences after the section's heading, up to the next heading.
std::vector<std::string> FencedBlocks(const std::filesystem::path& file, const std::string& heading) {
  std::ifstream in(file);
  std::vector<std::string> blocks;
  bool inSection = false;
  bool inBlock = false;
  for (std::string line; std::getline(in, line);) {
    if (!inBlock && line.rfind("## ", 0) == 0) inSection = line == heading;
    if (!inSection) continue;
    if (line.rfind("```", 0) == 0) {
      inBlock = !inBlock;
      if (inBlock) blocks.emplace_back();
    } else if (inBlock) {
      blocks.back() += line + "\n";
    }
  }
  return blocks;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The example of the script language's page, on the device it describes,
// gives the output the page shows.
TEST(ScriptSession, DocumentedExampleGivesItsOutput) {
  const auto blocks = FencedBlocks(std::filesystem::path(FINDER_SOURCE_DIR) / "docs" / "scripting.md", "## Example");
  ASSERT_EQ(blocks.size(), 2u) << "the example's script and its output";
  TestDevice device(json{{"contacts",
                          {{{"FirstName", "John"},
                            {"LastName", "Smith"},
                            {"CompanyName", "Acme"},
                            {"BusinessTelephoneNumber", "555-1234"},
                            {"Email1Address", "js@acme.com"}}}}});
  ASSERT_TRUE(device.Ok());
  const Session session = RunScript(device.Root(), Lines(blocks[0]));
  std::vector<json> documented;
  for (const auto& line : Lines(blocks[1])) documented.push_back(json::parse(line));
  EXPECT_EQ(session.lines, documented);
}

// A line that never ends is not kept in memory whole: it is refused, and the
// lines after it still count and run.
TEST(ScriptSession, OverlongLineIsRefused) {
  TestDevice device;
  ASSERT_TRUE(device.Ok());
  const Session session =
      RunScript(device.Root(), {"type 1041 a", "type 1041 " + std::string(100'000, 'x'), "dump", "type 1041 b"});
  const auto errors = session.Events("error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]["line"], 2);
  ASSERT_EQ(session.Dumps().size(), 1u);
  EXPECT_EQ(Control(session.Dumps()[0], kMainFindBox)["text"], "a");
  EXPECT_EQ(session.exitCode, 0);
}

TEST(ScriptSession, OutputIsOnlyJsonLines) {
  TestDevice device;
  ASSERT_TRUE(device.Ok());
  const Session session = RunScript(device.Root(), {"dump", "bogus", "type 1041 smith", "dump", "close"});
  ASSERT_FALSE(session.lines.empty());
  for (const auto& line : session.lines) {
    ASSERT_TRUE(line.is_object()) << line;
    EXPECT_TRUE(line["type"] == "dump" || line["type"] == "event") << line;
  }
  EXPECT_EQ(session.lines.back(), (json{{"type", "event"}, {"event", "exit"}, {"code", 0}}));
}

// A program still open at the end of the script is closed as by its close
// message: the main dialog's close handling runs (it saves the options file)
// and every open dialog ends.
TEST(ScriptSession, EndOfScriptClosesTheProgram) {
  struct Case {
    const char* why;
    std::vector<std::string> script;
    std::vector<int> closed;  // templates, in the order they close
  };
  const Case cases[] = {
      {"the main dialog alone", {"dump"}, {kTemplateMainPortrait}},
      {"with the confirmation open on top", {"command 40011"}, {kTemplateResetPortrait, kTemplateMainPortrait}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TestDevice device;
    ASSERT_TRUE(device.Ok());
    // The program's folder, as a device that holds the program file has it.
    const auto options = device.HostPath("\\Program Files\\Vorel Find\\option.dat");
    std::filesystem::create_directories(options.parent_path());
    const Session session = RunScript(device.Root(), c.script);
    std::vector<int> closed;
    for (const auto& event : session.Events("dialog")) {
      if (event["state"] == "closed") closed.push_back(event["template"]);
    }
    EXPECT_EQ(closed, c.closed);
    EXPECT_EQ(session.exitCode, 0);
    ASSERT_FALSE(session.Events("exit").empty());
    EXPECT_EQ(session.Events("exit").back()["code"], 0);
    EXPECT_TRUE(std::filesystem::exists(options));
  }
}

// The program's directory is the program file's folder: the options file is written there.
TEST(ScriptSession, OptionsFileIsWrittenBesideTheProgramFile) {
  TestDevice device(json{{"programFile", "\\Program Files\\Tools\\search.exe"}});
  ASSERT_TRUE(device.Ok());
  std::filesystem::create_directories(device.HostPath("\\Program Files\\Tools"));
  const Session session = RunScript(device.Root(), {"close"});
  EXPECT_EQ(session.exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(device.HostPath("\\Program Files\\Tools\\option.dat")));
  EXPECT_FALSE(std::filesystem::exists(device.HostPath("\\Program Files\\option.dat")));
}

// Dialogs opened and closed in orders no user would take: by the close
// message instead of their buttons, over one another, turned between, and
// lines after the program has ended. Whatever the order, each dialog that
// opened closes once, after every dialog above it, the main dialog last; the
// program ends normally and its options file is whole.
TEST(ScriptSession, DialogsClosedInUnusualOrders) {
  const struct {
    const char* why;
    std::vector<std::string> script;
  } cases[] = {
      {"About closed by its close message", {"command 40004", "close", "close"}},
      {"a command the About dialog does not know", {"command 40004", "command 40011", "command 40013", "close"}},
      {"the confirmation closed by its close message, then again by No",
       {"command 40011", "close", "command 40011", "command 40018", "close"}},
      {"an options dialog sent close and its own command, then ended by Done, then the confirmation",
       {"command 12", "close", "command 12", "command 1", "command 40011", "command 40014"}},
      {"closed while turned", {"command 40004", "rotate landscape", "close", "rotate square", "close"}},
      {"lines after the program ended", {"close", "dump", "command 1", "command 40004", "close"}},
      {"the end of the script with dialogs open", {"command 40011"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TestDevice device;
    ASSERT_TRUE(device.Ok());
    const auto options = device.HostPath("\\Program Files\\Vorel Find\\option.dat");
    std::filesystem::create_directories(options.parent_path());
    const Session session = RunScript(device.Root(), c.script);
    std::vector<int> open;
    for (const auto& event : session.Events("dialog")) {
      const int id = event["template"];
      if (event["state"] == "open") {
        open.push_back(id);
        continue;
      }
      ASSERT_FALSE(open.empty()) << "closed without being open: " << event;
      EXPECT_EQ(open.back(), id) << "a dialog closed below another";
      open.pop_back();
      if (open.empty()) {
        EXPECT_EQ(id, kTemplateMainPortrait) << "the main dialog closes last";
      }
    }
    EXPECT_TRUE(open.empty()) << open.size() << " dialogs never closed";
    EXPECT_EQ(session.exitCode, 0);
    ASSERT_FALSE(session.lines.empty());
    EXPECT_EQ(session.lines.back(), (json{{"type", "event"}, {"event", "exit"}, {"code", 0}}));
    EXPECT_EQ(std::filesystem::file_size(options), sizeof(SearchOptions));
  }
}

}  // namespace
}  // namespace ui_tests
