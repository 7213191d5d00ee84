// Imported mail opened in a scripted session of finder-legacy: the viewer
// shows the message with the attachment the import decoded.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/import/import_run.h"
#include "tests/support/dump_reading.h"
#include "tests/support/edition_program.h"
#include "tests/support/program_session.h"

namespace {

using nlohmann::json;
using testing_support::Control;
using testing_support::ListTexts;

constexpr int kEmailPosition = 6;  // in this edition's Type list
// The ids of the viewer's controls, by which its texts and lists are read from a session's dump.
constexpr int kSubject = 1014;
constexpr int kSender = 1142;
constexpr int kBody = 1139;
constexpr int kAttachments = 1002;
// A path as the device sees it; HostPath turns it into one the test can open.
const std::string kAttachmentFolder = "\\Program Files\\Connections\\Mail Attachments\\";

std::string Text(const json& dump, int id) { return Control(dump, id).value("text", std::string("<none>")); }

TEST(ImportedMailViewer, ShowsTheDecodedAttachment) {
  // This device is given no mail of its own, so a hit can come only from the import.
  testing_support::TestDevice device(json{{"timeZone", "UTC"}});
  ASSERT_TRUE(device.Ok()) << device.Error();
  // The import is finished before the session starts, so the program opens a store that already
  // holds the mail.
  const auto imported =
      import_tests::RunDeviceTool({"import", device.Root().string(), "mbox", import_tests::Sample("mail.mbox")});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;

  testing_support::ProgramSession session(testing_support::ScriptedProgram(device.Root()));
  const json main =
      session.Step({"type 1041 minutes", "select 1062 " + std::to_string(kEmailPosition), "command 40013"});
  // Fatal on failure, because the next step taps row 0. Missing rows count as an empty list.
  ASSERT_EQ(Control(main, 1051).value("rows", json::array()).size(), 1u);
  const json viewer = session.Step({"tap 1051 0"});
  EXPECT_EQ(Text(viewer, kSubject), "Planning meeting – minutes");
  EXPECT_EQ(Text(viewer, kSender), "juergen.mueller@example.de");
  EXPECT_NE(Text(viewer, kBody).find("anbei das Protokoll der Sitzung. Grüße aus Berlin,"), std::string::npos)
      << Text(viewer, kBody);
  EXPECT_EQ(ListTexts(viewer, kAttachments), (std::vector<std::string>{"minutes.txt"}));

  // Tapping the attachment should both save it and launch it, which is checked in turn below.
  session.Step({"tap 1002 0"});
  const auto launches = session.Output().Events("launch");
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].value("commandLine", ""), kAttachmentFolder + "minutes.txt");
  // Binary mode, so the decoded bytes are compared as they were saved.
  std::ifstream saved(device.HostPath(kAttachmentFolder + "minutes.txt"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}),
            "Minutes of the planning meeting\n\n1. Budget approved.\n2. Next meeting on 12 March.\n")
      << "the base64 of the message decoded";
  EXPECT_EQ(session.Finish(), 0);
}

}  // namespace
