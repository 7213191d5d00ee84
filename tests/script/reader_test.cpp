// Script lines read into their commands, or into the error a session reports.

#include "host/ui/script/reader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace host::ui::script {
// A failed case shows the error's text.
void PrintTo(const LineError& error, std::ostream* out) { *out << "error \"" << error.message << '"'; }
}  // namespace host::ui::script

namespace script_tests {
namespace {

using namespace host::ui::script;

// One row of a table: a script line and what ReadLine must answer for it, which is a command,
// NoCommand for a line that asks for nothing, or a LineError with its message.
struct Case {
  std::string line;
  LineRead read;
};

// Wraps a command as a successful read. The argument converts to Command at the call and to
// LineRead on return, so a row can name the plain command struct.
LineRead Is(Command command) { return command; }
LineRead Error(std::string message) { return LineError{std::move(message)}; }

// Reads the rows one by one. EXPECT_EQ does not end the loop, so one run reports all the rows that
// fail, with the script line as their trace.
void ExpectReads(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ReadLine(c.line), c.read);
  }
}

// An argument can choose the command's type as well as its fields: after select, 4 makes a
// SelectAt and Contact a SelectNamed. The 0 and 1 of check become false and true, and -1 is an
// ordinary number to mark.
TEST(ScriptReader, EveryCommandReadsIntoItsFields) {
  ExpectReads({
      {"type 1041 smith", Is(Type{1041, "smith"})},
      {"append 1041 ab", Is(Append{1041, "ab"})},
      {"click 1017", Is(Click{1017})},
      {"check 1017 1", Is(Check{1017, true})},
      {"check 1017 0", Is(Check{1017, false})},
      {"select 1062 4", Is(SelectAt{1062, 4})},
      {"select 1062 Contact", Is(SelectNamed{1062, "Contact"})},
      {"tap 1051 0", Is(Tap{1051, 0})},
      {"mark 1051 -1", Is(Mark{1051, -1})},
      {"key 1051 RETURN", Is(Press{1051, Key::Return})},
      {"key 1062 UP", Is(Press{1062, Key::Up})},
      {"key 1062 DOWN", Is(Press{1062, Key::Down})},
      {"date 1136 2009-07-15", Is(PickDate{1136, 2009, 7, 15})},
      {"command 40013", Is(SendCommand{40013})},
      {"rotate portrait", Is(Rotate{Layout::Portrait})},
      {"rotate landscape", Is(Rotate{Layout::Landscape})},
      {"rotate square", Is(Rotate{Layout::Square})},
      {"dump", Is(Dump{})},
      {"screenshot out/main.png", Is(Screenshot{"out/main.png"})},
      {"close", Is(Close{})},
  });
}

// Tabs part words as spaces do, and blanks around the command do not count. A line left with
// nothing but a comment is NoCommand, not an error. The # matters after the arguments too: "dump #
// now" is a Dump, while "dump now" is refused for its extra word.
TEST(ScriptReader, BlanksCommentsAndLineEnds) {
  ExpectReads({
      {"", NoCommand{}},
      {" \t ", NoCommand{}},
      {"# a comment", NoCommand{}},
      {"#dump", NoCommand{}},
      {"\tclick\t1017  ", Is(Click{1017})},
      {"click 1017  # Match Case", Is(Click{1017})},
      {"click 1017 #", Is(Click{1017})},
      {"dump # now", Is(Dump{})},
  });
}

// The text of type and append is the rest of the line after the one blank
// that follows the identifier, kept as it is.
TEST(ScriptReader, TypedTextIsTheRestOfTheLine) {
  // Just one blank is taken after the identifier, so two blanks before "lead" leave one in the
  // text. A # starts no comment here. A missing text counts as empty, which is why a bare "type"
  // is told it takes 1 argument, not 2. C3 A9 is a whole UTF-8 letter; C3 alone is cut short, and
  // FF never occurs in UTF-8.
  ExpectReads({
      {"type 1041 a  b # c\t", Is(Type{1041, "a  b # c\t"})},
      {"type 1041  lead", Is(Type{1041, " lead"})},
      {"type 1041 ", Is(Type{1041, ""})},
      {"type 1041", Is(Type{1041, ""})},
      {"append 1041 #1", Is(Append{1041, "#1"})},
      {"type 1041 caf\xC3\xA9", Is(Type{1041, "caf\xC3\xA9"})},
      {"type 1041 \xFF", Error("the text is not UTF-8")},
      {"append 1041 \xC3", Error("the text is not UTF-8")},
  });
}

// A number after the identifier is the entry's position; any other words,
// up to a comment, are the entry's text.
TEST(ScriptReader, SelectTakesAPositionOrAText) {
  // The number has to be all that is left once blanks and a comment are cut off: "4 5" and "4x"
  // are texts. Blanks inside a text stay, those at its end go. A # that opens the argument belongs
  // to the text, so "#5" names an entry.
  ExpectReads({
      {"select 1062 -1", Is(SelectAt{1062, -1})},
      {"select 1062 4  # Contact", Is(SelectAt{1062, 4})},
      {"select 1062 Phone Call", Is(SelectNamed{1062, "Phone Call"})},
      {"select 1062 All  Items \t# the first", Is(SelectNamed{1062, "All  Items"})},
      {"select 1062 #5", Is(SelectNamed{1062, "#5"})},
      {"select 1062 4 5", Is(SelectNamed{1062, "4 5"})},
      {"select 1062 4x", Is(SelectNamed{1062, "4x"})},
      {"select 1062 \xE9t\xE9", Error("the text is not UTF-8")},
      {"select 1062", Error("select takes 2 argument(s)")},
      {"select 1062 \t ", Error("select takes 2 argument(s)")},
      {"select Type Contact", Error("not a number: Type")},
  });
}

// Where two things are wrong the identifier is reported first: "check x 2" complains of x, not of
// 2. A number must use up its whole word and fit its type, so 10x and 99999999999 both fail.
// Command words and key names must match in case.
TEST(ScriptReader, BadLinesSayWhatIsWrong) {
  ExpectReads({
      {"frobnicate 1", Error("unknown command frobnicate")},
      {"Click 1017", Error("unknown command Click")},
      {"click", Error("click takes 1 argument(s)")},
      {"tap 1051", Error("tap takes 2 argument(s)")},
      {"type", Error("type takes 1 argument(s)")},
      {"command", Error("command takes 1 argument(s)")},
      {"click 1017 now", Error("unexpected text after the arguments: now")},
      {"dump now", Error("unexpected text after the arguments: now")},
      {"screenshot a.png b.png", Error("unexpected text after the arguments: b.png")},
      {"click twelve", Error("not a number: twelve")},
      {"click 10x", Error("not a number: 10x")},
      {"click 99999999999", Error("not a number: 99999999999")},
      {"type x abc", Error("not a number: x")},
      {"tap 1051 first", Error("not a number: first")},
      {"command Go", Error("not a number: Go")},
      {"check 1017 2", Error("check takes 0 or 1")},
      {"check x 2", Error("not a number: x")},
      {"key 1051 LEFT", Error("unknown key LEFT (RETURN, UP or DOWN)")},
      {"key 1051 return", Error("unknown key return (RETURN, UP or DOWN)")},
      {"rotate sideways", Error("unknown layout sideways (portrait, landscape or square)")},
      {"date 1136 15.07.2009", Error("not a day (YYYY-MM-DD): 15.07.2009")},
      {"date 1136 2009-7-15", Error("not a day (YYYY-MM-DD): 2009-7-15")},
      {"date 1136 2009-07-1x", Error("not a day (YYYY-MM-DD): 2009-07-1x")},
      {"date x 2009-07-15", Error("not a number: x")},
  });
}

// Whether the calendar has the day is the date picker's to say.
TEST(ScriptReader, DayIsReadAsWritten) {
  // The reader checks the form only, four, two and two digits. Such a day still becomes a
  // PickDate.
  ExpectReads({
      {"date 1136 2009-02-30", Is(PickDate{1136, 2009, 2, 30})},
      {"date 1136 0000-00-00", Is(PickDate{1136, 0, 0, 0})},
  });
}

}  // namespace
}  // namespace script_tests
