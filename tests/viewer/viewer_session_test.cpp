// The message viewer in scripted sessions of finder-legacy: an email row
// opened from the result list finds its message again and shows it with its
// attachments, which are saved, started with the file explorer when tapped
// and removed when the program ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "host/fs/host_path.h"
#include "tests/support/dump_reading.h"
#include "tests/support/edition_program.h"
#include "tests/support/temp_dir.h"
#include "tests/viewer/viewer_devices.h"

namespace viewer_tests {
namespace {

using testing_support::Control;
using testing_support::ListTexts;
using testing_support::ProgramSession;
using testing_support::ScriptedProgram;
using testing_support::TestDevice;

// Runs the program on devices with prepared messages, searches, taps a result row and looks at the
// viewer that opens. Search, OpenRow and Text wrap the script lines and the reading of the dumps,
// and the files in the attachment folder are checked directly on the host while the program runs
// or after Finish. Some tests change the store or the folder between two steps, so that the viewer
// meets something other than the search did. Dumps name the open dialog by its template number,
// which tells the main dialog from the viewer's three layouts.
constexpr int kMainPortrait = 108;
constexpr int kViewerPortrait = 148;
constexpr int kViewerLandscape = 147;
constexpr int kViewerSquare = 149;

// The viewer's controls.
constexpr int kSender = 1142;
constexpr int kSubject = 1014;
constexpr int kTime = 1144;
constexpr int kBody = 1139;
constexpr int kAttachments = 1002;

const std::string kFolder = kAttachmentFolder + "\\";

std::string Text(const json& dump, int id) { return Control(dump, id).value("text", std::string("<none>")); }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Searches the kind at `position` for `query`; the main dialog's dump.
json Search(ProgramSession& session, const std::string& query, int position = kEmailPosition) {
  return session.Step({"type 1041 " + query, "select 1062 " + std::to_string(position), "command 40013"});
}

// The dump is that of the dialog open after the tap. When no viewer opens it is still the main
// dialog, and the tests tell the two apart by the "dialog" number.
json OpenRow(ProgramSession& session, int row) { return session.Step({"tap 1051 " + std::to_string(row)}); }

// Launches add up over the session and are not cleared between steps, so the tests compare running
// totals.
std::vector<json> Launches(const ProgramSession& session) { return session.Output().Events("launch"); }

// ---- Opening a row

struct OpenCase {
  const char* what;
  int position;  // in the Type list
  int row;       // the email's row in the result list
};

// Hello.doc on the device matches the query as well, but only "All Items" lists it. The message is
// then in row 1 instead of row 0, and the same number gives the expected row count, row + 1.
TEST(ViewerSessionTest, AnEmailRowOpensTheViewerWithTheMessage) {
  const OpenCase cases[] = {
      {"Email kind", kEmailPosition, 0},
      {"All Items: the file's row comes first", kAllItemsPosition, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestDevice device(Device({Store("ActiveSync", {{"Inbox",
                                                    {Message("Hello there", "Line one\r\nLine two",
                                                             {Attachment("a.txt", "A"), Attachment("b.doc", "B")})}}})},
                             {{"files", {{{"path", "\\My Documents\\Hello.doc"}, {"text", "x"}}}}}));
    ASSERT_TRUE(device.Ok());
    ProgramSession session(ScriptedProgram(device.Root()));
    const json main = Search(session, "Hello", c.position);
    // Checked before the tap, so that the row about to be opened is known to exist.
    ASSERT_EQ(Control(main, 1051).value("rows", json::array()).size(), static_cast<std::size_t>(c.row + 1));
    const json viewer = OpenRow(session, c.row);

    EXPECT_EQ(viewer.value("dialog", 0), kViewerPortrait);
    EXPECT_EQ(viewer.value("caption", ""), "Vorel Find");
    EXPECT_EQ(Text(viewer, 1138), "From :");
    EXPECT_EQ(Text(viewer, 1053), "Subject :");
    EXPECT_EQ(Text(viewer, 1143), "Time :");
    EXPECT_EQ(Text(viewer, kSender), "ann@example.org");
    EXPECT_EQ(Text(viewer, kSubject), "Hello there");
    EXPECT_EQ(Text(viewer, kTime), "3/5/2008  10:0:0");
    EXPECT_EQ(Text(viewer, kBody), "Line one\r\nLine two");
    EXPECT_TRUE(Control(viewer, kBody).value("readonly", false));
    EXPECT_EQ(ListTexts(viewer, kAttachments), (std::vector<std::string>{"a.txt", "b.doc"}));
    EXPECT_EQ(Control(viewer, kAttachments).value("columns", json::array()), json::array({""}));
    EXPECT_EQ(viewer["menubar"].value("keys", json::array()), json::array()) << "the menu bar is empty";
    EXPECT_EQ(viewer.value("sip", ""), "down");

    const json back = session.Step({"command 1"});
    EXPECT_EQ(back.value("dialog", 0), kMainPortrait) << "Done closes the viewer";
    EXPECT_EQ(session.Finish(), 0);
  }
}

TEST(ViewerSessionTest, AMessageWithoutAttachmentsShowsAnEmptyList) {
  TestDevice device(Device({Store("ActiveSync", {{"Inbox", {Message("Plain", "no files")}}})}));
  ASSERT_TRUE(device.Ok());
  ProgramSession session(ScriptedProgram(device.Root()));
  Search(session, "Plain");
  const json viewer = OpenRow(session, 0);
  ASSERT_EQ(viewer.value("dialog", 0), kViewerPortrait);
  EXPECT_TRUE(ListTexts(viewer, kAttachments).empty());
  // The list stays on the dialog when it is empty; it is not hidden.
  EXPECT_TRUE(Control(viewer, kAttachments).value("visible", false));
}

// The two messages differ only in their bodies. Subject, sender and delivery time, by which a
// message is found again, are equal, so a tap on either row ends at the first one.
TEST(ViewerSessionTest, OfTwoEqualMessagesInAFolderTheFirstOpens) {
  TestDevice device(
      Device({Store("ActiveSync", {{"Inbox", {Message("Twin", "the first"), Message("Twin", "the second")}}})}));
  ASSERT_TRUE(device.Ok());
  ProgramSession session(ScriptedProgram(device.Root()));
  ASSERT_EQ(Control(Search(session, "Twin"), 1051).value("rows", json::array()).size(), 2u);
  for (const int row : {1, 0}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Text(OpenRow(session, row), kBody), "the first");
    // Closes the viewer, so that the next tap meets the main dialog's result list again.
    session.Step({"command 1"});
  }
}

TEST(ViewerSessionTest, TheSameMessageInTwoStoresOpensTheViewerTwice) {
  // The "SMS" store is never looked in, even with the same message in it.
  TestDevice device(Device({Store("ActiveSync", {{"Inbox", {Message("Copy", "from the first store")}}}),
                            Store("SMS", {{"Inbox", {Message("Copy", "from the SMS store")}}}),
                            Store("Work", {{"Inbox", {Message("Copy", "from the second store")}}})}));
  ASSERT_TRUE(device.Ok());
  ProgramSession session(ScriptedProgram(device.Root()));
  // Three stores hold the message but only two rows appear, because the search passes over the
  // "SMS" store too.
  ASSERT_EQ(Control(Search(session, "Copy"), 1051).value("rows", json::array()).size(), 2u);
  EXPECT_EQ(Text(OpenRow(session, 0), kBody), "from the first store");
  // The second viewer comes up as soon as the first is closed, without another tap. The dump of
  // this one step therefore already shows the other store's message.
  EXPECT_EQ(Text(session.Step({"command 1"}), kBody), "from the second store");
  EXPECT_EQ(session.Step({"command 1"}).value("dialog", 0), kMainPortrait);
  EXPECT_EQ(session.Output().OpenedDialogs(), (std::vector<int>{kMainPortrait, kViewerPortrait, kViewerPortrait}));
}

TEST(ViewerSessionTest, AnUnsentMessageIsFoundAgainOnlyWhileItIsUnsent) {
  struct Case {
    const char* what;
    const char* change;  // run on the store between the search and the opening
    bool opens;
  };
  const Case cases[] = {
      {"still unsent", "", true},
      {"sent since the search", "UPDATE msg_messages SET flags = 0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    json draft = Message("Draft", "not yet sent");
    // 8 is MAPI's flag for an unsent message. The second case sets the flags to 0 between search
    // and opening, and the message is then no longer found.
    draft["flags"] = 8;
    TestDevice device(Device({Store("ActiveSync", {{"Drafts", {draft}}})}));
    ASSERT_TRUE(device.Ok());
    ProgramSession session(ScriptedProgram(device.Root()));
    Search(session, "Draft");
    // An empty string stands for no change, and the store is then left alone.
    if (*c.change) {
      ASSERT_TRUE(ChangeStore(device, c.change));
      session.DeviceChangedByTest();
    }
    const json shown = OpenRow(session, 0);
    if (c.opens) {
      EXPECT_EQ(shown.value("dialog", 0), kViewerPortrait);
      EXPECT_EQ(Text(shown, kTime), "") << "an unsent message has no delivered time";
    } else {
      EXPECT_EQ(shown.value("dialog", 0), kMainPortrait);
      // The dump shows only the dialog open at the end. The list of opened dialogs also rules out
      // a viewer that came and went.
      EXPECT_EQ(session.Output().OpenedDialogs(), std::vector<int>{kMainPortrait});
    }
  }
}

TEST(ViewerSessionTest, AMessageChangedOrGoneSinceTheSearchShowsNothing) {
  // Each change after the first touches a single property, so each property is shown to matter by
  // itself. The added 10000000 is one second, which means the store counts time in units of 100
  // nanoseconds.
  const struct {
    const char* what;
    const char* change;
  } cases[] = {
      {"deleted", "DELETE FROM msg_attachments; DELETE FROM msg_recipients; DELETE FROM msg_messages"},
      {"subject changed", "UPDATE msg_messages SET subject = 'Gone?'"},
      {"subject changed in case only", "UPDATE msg_messages SET subject = 'GONE'"},
      {"sender changed", "UPDATE msg_messages SET sender = 'bob@example.org'"},
      {"delivered a second later", "UPDATE msg_messages SET delivered = delivered + 10000000"},
      {"moved to Sent Items",
       "UPDATE msg_messages SET folder_id = (SELECT id FROM msg_folders WHERE name = 'Sent Items')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The device gets an empty "Sent Items" folder from the start, so that the last case has a
    // folder id to move the message to.
    TestDevice device(
        Device({Store("ActiveSync", {{"Inbox", {Message("Gone", "body")}}, {"Sent Items", json::array()}})}));
    ASSERT_TRUE(device.Ok());
    ProgramSession session(ScriptedProgram(device.Root()));
    Search(session, "Gone");
    // If the statement failed, the message would be unchanged and the case would test nothing, so
    // the test stops here.
    ASSERT_TRUE(ChangeStore(device, c.change));
    session.DeviceChangedByTest();
    EXPECT_EQ(OpenRow(session, 0).value("dialog", 0), kMainPortrait);
    EXPECT_EQ(session.Output().OpenedDialogs(), std::vector<int>{kMainPortrait});
    EXPECT_TRUE(session.Output().Events("messagebox").empty()) << "nothing is reported";
  }
}

// ---- Attachments

TEST(ViewerSessionTest, AttachmentsAreSavedWhileTheProgramRunsAndOnlyItsOwnCopiesRemoved) {
  const std::string big(10000, 'z');  // more than one 4096-byte piece
  // kept.txt is on the device before the program starts and shares its name with the second
  // attachment. Device adds these files to the program file it always puts there.
  TestDevice device(Device(
      {Store("ActiveSync",
             {{"Inbox",
               {Message("Files", "see attached", {Attachment("new.txt", big), Attachment("kept.txt", "second")})}}})},
      {{"files", {{{"path", kFolder + "kept.txt"}, {"text", "kept by the device"}}}}}));
  ASSERT_TRUE(device.Ok());
  const auto created = device.HostPath(kFolder + "new.txt");
  const auto kept = device.HostPath(kFolder + "kept.txt");
  const auto beside = device.HostPath(kFolder + "kept (2).txt");
  ProgramSession session(ScriptedProgram(device.Root()));
  Search(session, "Files");
  const json viewer = OpenRow(session, 0);
  ASSERT_EQ(viewer.value("dialog", 0), kViewerPortrait);
  EXPECT_EQ(ListTexts(viewer, kAttachments), (std::vector<std::string>{"new.txt", "kept.txt"}));
  EXPECT_EQ(ReadFile(created), big);
  EXPECT_EQ(ReadFile(kept), "kept by the device") << "a file that was there is not replaced";
  // The second attachment went beside the existing file under the next free number, while the list
  // still shows it as "kept.txt".
  EXPECT_EQ(ReadFile(beside), "second");
  session.Step({"tap 1002 1"});
  ASSERT_EQ(Launches(session).size(), 1u);
  // The tap opens the path the attachment was saved to, not one made again from the name in the
  // list.
  EXPECT_EQ(Launches(session)[0].value("commandLine", ""), kFolder + "kept (2).txt");

  session.Step({"command 1"});
  EXPECT_TRUE(std::filesystem::exists(created)) << "the copies stay until the program ends";
  // Opened again: saved again to the same paths.
  ASSERT_EQ(OpenRow(session, 0).value("dialog", 0), kViewerPortrait);
  session.Step({"command 1"});
  EXPECT_EQ(ReadFile(created), big);
  // The second opening recognised kept (2).txt as the program's own copy and wrote to it again.
  // Had it been taken for a foreign file, the copy would have become kept (3).txt.
  EXPECT_FALSE(std::filesystem::exists(device.HostPath(kFolder + "kept (3).txt")));

  // The copies are removed when the program ends, so the checks on missing files have to come
  // after this.
  EXPECT_EQ(session.Finish(), 0);
  EXPECT_FALSE(std::filesystem::exists(created));
  EXPECT_FALSE(std::filesystem::exists(beside));
  EXPECT_EQ(ReadFile(kept), "kept by the device") << "a file that was there before is never removed";
}

// Names the host cannot hold as they are, and two attachments of one name:
// each gets a file of its own, and a tap opens that file.
TEST(ViewerSessionTest, EveryAttachmentGetsAFileOfItsOwn) {
  // This name of 304 characters is cut in two different ways. The list shows its first 259
  // characters, all of them "l", while the file keeps the extension: 211 + 4 = 215 characters,
  // which with the 44 of the folder path make 259 again.
  const std::string longName = std::string(300, 'l') + ".txt";
  TestDevice device(Device({Store("ActiveSync", {{"Inbox",
                                                  {Message("Odd", "body",
                                                           {Attachment("notes.txt", "1"), Attachment("notes.txt", "2"),
                                                            Attachment("a\x01"
                                                                       "b?:.txt",
                                                                       "3"),
                                                            Attachment(longName, "4")})}}})}));
  ASSERT_TRUE(device.Ok());
  ProgramSession session(ScriptedProgram(device.Root()));
  Search(session, "Odd");
  const json viewer = OpenRow(session, 0);
  EXPECT_EQ(ListTexts(viewer, kAttachments), (std::vector<std::string>{"notes.txt", "notes.txt",
                                                                       "a\x01"
                                                                       "b?:.txt",
                                                                       longName.substr(0, 259)}));
  // Built from the device's directory on the host, because the names below are host names and not
  // device names.
  const auto folder = device.Fs() / "Program Files" / "Connections" / "Mail Attachments";
  const struct {
    std::string hostName;
    std::string content;
  } files[] = {
      {"notes.txt", "1"},
      {"notes (2).txt", "2"},
      {"a\x01"
       "b?:.txt",
       "3"},
      {std::string(211, 'l') + ".txt", "4"},
  };
  // The index is both the row in the viewer's list and the place in the table of files, so the
  // order of the attachments is checked as well.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(files[i].hostName);
    EXPECT_EQ(ReadFile(folder / files[i].hostName), files[i].content);
    session.Step({"tap 1002 " + std::to_string(i)});
    const auto launches = Launches(session);
    ASSERT_EQ(launches.size(), static_cast<std::size_t>(i + 1));
    const std::string commandLine = launches.back().value("commandLine", "");
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the command line begins with the folder.
    ASSERT_EQ(commandLine.rfind(kFolder, 0), 0u);
    const auto name = Utf8ToUtf16(commandLine.substr(kFolder.size()));
    ASSERT_TRUE(name);
    // The command line holds the device's name for the file. It is turned back into the host name,
    // since the two need not be spelled alike for characters such as "?" or a control character.
    EXPECT_EQ(host::DeviceNameToHost(*name).value_or("(no host name)"), files[i].hostName);
  }
  EXPECT_TRUE(session.Output().Events("messagebox").empty());
}

// A link in place of the attachment's file: nothing is written through it,
// the copy goes beside it, and the link's target is the same at the end.
TEST(ViewerSessionTest, ALinkInTheFolderIsNeverWrittenThrough) {
  // Declared before the device, so the link's target is there for as long as the device is.
  testing_support::TempDir outside;
  const auto hostFile = outside.Path() / "host.txt";
  std::ofstream(hostFile) << "host";
  TestDevice device(
      Device({Store("ActiveSync", {{"Inbox", {Message("Link", "body", {Attachment("notes.txt", "attachment")})}}})},
             {{"files", {{{"path", kFolder + "notes.txt"}, {"link", hostFile.string()}}}}}));
  ASSERT_TRUE(device.Ok());
  ProgramSession session(ScriptedProgram(device.Root()));
  Search(session, "Link");
  OpenRow(session, 0);
  EXPECT_EQ(ReadFile(hostFile), "host");
  EXPECT_EQ(ReadFile(device.HostPath(kFolder + "notes (2).txt")), "attachment");
  EXPECT_EQ(session.Finish(), 0);
  EXPECT_EQ(ReadFile(hostFile), "host");
  EXPECT_TRUE(std::filesystem::is_symlink(device.HostPath(kFolder + "notes.txt")));
  // Only the copy made beside the link is removed at the end. The link has the attachment's name
  // but was not made by the program, so it stays.
  EXPECT_FALSE(std::filesystem::exists(device.HostPath(kFolder + "notes (2).txt")));
}

TEST(ViewerSessionTest, AttachmentNamesCannotReachOutsideTheFolder) {
  TestDevice device(Device({Store("ActiveSync", {{"Inbox",
                                                  {Message("Names", "body",
                                                           {Attachment("..\\..\\Windows\\x.exe", "1"),
                                                            Attachment("..", "2"),
                                                            Attachment("sub\\", "3"),
                                                            {{"text", "no name"}},
                                                            Attachment("../up.txt", "4")})}}})}));
  ASSERT_TRUE(device.Ok());
  ProgramSession session(ScriptedProgram(device.Root()));
  Search(session, "Names");
  const json viewer = OpenRow(session, 0);
  // Of five attachments two are listed. "..", "sub\" and the one without a name have no usable
  // last component and are passed over.
  EXPECT_EQ(ListTexts(viewer, kAttachments), (std::vector<std::string>{"x.exe", "up.txt"}));
  EXPECT_EQ(ReadFile(device.HostPath(kFolder + "x.exe")), "1");
  EXPECT_EQ(ReadFile(device.HostPath(kFolder + "up.txt")), "4");
  EXPECT_FALSE(std::filesystem::exists(device.HostPath("\\Windows\\x.exe")));
  // One level above the folder is Connections, which is where "../up.txt" would lead if it were
  // used as written.
  EXPECT_FALSE(std::filesystem::exists(device.HostPath("\\Program Files\\Connections\\up.txt")));
  std::size_t saved = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(device.HostPath(kAttachmentFolder)))
    ++saved;
  EXPECT_EQ(saved, 2u) << "the passed-over names saved nothing";

  // The second listed entry opens the second listed file, not the table's second row.
  session.Step({"tap 1002 1"});
  const auto launches = Launches(session);
  ASSERT_EQ(launches.size(), 1u);
  // up.txt is the fifth attachment of the message but the second in the list. The list row has to
  // lead to the saved path of the same entry, although the passed-over names shift the numbers.
  EXPECT_EQ(launches[0].value("commandLine", ""), kFolder + "up.txt");
}

TEST(ViewerSessionTest, ATapStartsTheFileExplorerOnTheMarkedAttachmentOnly) {
  TestDevice device(Device(
      {Store("ActiveSync",
             {{"Inbox", {Message("Tap", "body", {Attachment("one.txt", "1"), Attachment("two words.txt", "2")})}}})}));
  ASSERT_TRUE(device.Ok());
  ProgramSession session(ScriptedProgram(device.Root()));
  Search(session, "Tap");
  OpenRow(session, 0);
  // Unlike "tap", this line names no row, so the list is clicked while none is marked.
  session.Step({"click 1002"});
  EXPECT_TRUE(Launches(session).empty()) << "a tap with nothing marked does nothing";

  session.Step({"tap 1002 1"});
  ASSERT_EQ(Launches(session).size(), 1u);
  EXPECT_EQ(Launches(session)[0].value("application", ""), "\\windows\\fexplore.exe");
  EXPECT_EQ(Launches(session)[0].value("commandLine", ""), kFolder + "two words.txt") << "unquoted";
  // The saved copy is opened, not saved again: one gone since is not found.
  std::filesystem::remove(device.HostPath(kFolder + "two words.txt"));
  session.Step({"tap 1002 1"});
  // The earlier launch is still counted, so a total of 1 means that the second tap started
  // nothing.
  EXPECT_EQ(Launches(session).size(), 1u);
  const auto boxes = session.Output().Events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  // 2 is the Windows error code for a file that was not found.
  EXPECT_EQ(boxes[0].value("text", ""), "Can't open the file!\nError 2!");
  EXPECT_FALSE(std::filesystem::exists(device.HostPath(kFolder + "two words.txt")));
}

TEST(ViewerSessionTest, WithoutTheFolderAttachmentsAreListedButNotSaved) {
  TestDevice device(
      Device({Store("ActiveSync", {{"Inbox", {Message("Lost", "body", {Attachment("lost.txt", "data")})}}})}));
  ASSERT_TRUE(device.Ok());
  // The device tool has made the folder because the device has stores, so it is removed before the
  // program starts.
  std::filesystem::remove_all(device.HostPath(kAttachmentFolder));
  ProgramSession session(ScriptedProgram(device.Root()));
  Search(session, "Lost");
  EXPECT_EQ(ListTexts(OpenRow(session, 0), kAttachments), std::vector<std::string>{"lost.txt"});
  // A tap reports the file as not found instead of starting the explorer on it.
  session.Step({"tap 1002 0"});
  EXPECT_TRUE(Launches(session).empty());
  const auto boxes = session.Output().Events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].value("text", ""), "Can't open the file!\nError 2!");
  EXPECT_FALSE(std::filesystem::exists(device.HostPath(kAttachmentFolder))) << "the program never makes the folder";
}

TEST(ViewerSessionTest, AnExplorerThatCannotStartIsReported) {
  // The empty "programs" object leaves the device without a file explorer to start. The attachment
  // folder is there, so unlike in the test above the failure lies with the program and not with
  // the saved copy.
  TestDevice device(Device({Store("ActiveSync", {{"Inbox", {Message("Broken", "body", {Attachment("a.txt", "a")})}}})},
                           {{"programs", json::object()}}));
  ASSERT_TRUE(device.Ok());
  ProgramSession session(ScriptedProgram(device.Root()));
  Search(session, "Broken");
  OpenRow(session, 0);
  const json after = session.Step({"tap 1002 0"});
  const auto boxes = session.Output().Events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].value("text", ""), "Can't open the file!\nError 2!");
  EXPECT_EQ(boxes[0].value("caption", ""), "Error");
  // 16 is the Windows style for the error icon with a single OK button.
  EXPECT_EQ(boxes[0].value("style", 0), 16);
  EXPECT_EQ(after.value("dialog", 0), kViewerPortrait) << "the viewer stays open";
}

// ---- Layouts

// Every control's place in a dump, by identifier.
std::map<int, json> Places(const json& dump) {
  // Keyed by identifier, so two dumps compare equal even if they list their controls in a
  // different order.
  std::map<int, json> places;
  for (const auto& control : dump.value("controls", json::array()))
    places[control.value("id", 0)] = control.value("rect", json());
  return places;
}

// Runs a whole session on a screen of the given size: searches, opens the only row, then performs
// the lines of `before` one per step. Answers the last dump, or null when the device could not be
// made.
json ViewerOnScreen(const json& screen, const std::vector<std::string>& before) {
  TestDevice device(Device({Store("ActiveSync", {{"Inbox", {Message("Turn", "body", {Attachment("a.txt", "a")})}}})},
                           {{"screen", screen}}));
  if (!device.Ok()) return nullptr;
  ProgramSession session(ScriptedProgram(device.Root()));
  Search(session, "Turn");
  OpenRow(session, 0);
  json last;
  for (const auto& line : before) last = session.Step({line});
  // `last` is still null when there were no lines. An empty step then fetches the dump of the
  // viewer as it opened.
  return last.is_null() ? session.Step({}) : last;
}

TEST(ViewerSessionTest, RotationMovesTheControlsToTheTemplateOfTheNewLayout) {
  const struct {
    const char* layout;
    json screen;
    int opensWith;
  } cases[] = {
      {"landscape", {{"width", 320}, {"height", 240}}, kViewerLandscape},
      {"square", {{"width", 240}, {"height", 240}}, kViewerSquare},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    // The viewer opened directly on a screen of the new shape is the reference for the rotated
    // one, so no coordinates have to be written into the test.
    const json openedThere = ViewerOnScreen(c.screen, {});
    ASSERT_EQ(openedThere.value("dialog", 0), c.opensWith);
    // Starts on the upright 240 by 320 screen and turns while the viewer is open, so its controls
    // have to be moved rather than created in place.
    const json rotated = ViewerOnScreen({{"width", 240}, {"height", 320}}, {std::string("rotate ") + c.layout});
    ASSERT_EQ(rotated.value("layout", ""), c.layout);
    EXPECT_EQ(Places(rotated), Places(openedThere));
    EXPECT_EQ(Text(rotated, kBody), "body") << "texts stay";
    EXPECT_EQ(ListTexts(rotated, kAttachments), std::vector<std::string>{"a.txt"});
  }
}

}  // namespace
}  // namespace viewer_tests
