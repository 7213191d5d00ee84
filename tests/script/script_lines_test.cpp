// A script's bytes cut into numbered lines as they arrive.

#include "host/ui/script/script_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace script_tests {
namespace {

using host::ui::script::kMaxScriptLine;
using host::ui::script::ScriptLines;
using Kind = ScriptLines::Kind;

// What Next answers, with the line number after each answer.
struct Step {
  Kind kind;
  std::string text;
  // Read after Next has answered: a line or a refusal raises it, while NeedMore and End repeat the
  // last number.
  int lineNumber;
  // Whole vectors of steps are compared at once, which needs equality on the step.
  bool operator==(const Step&) const = default;
};

// GoogleTest calls this for a failed comparison. The text is cut to 40 bytes so that a line of the
// longest length does not flood the output.
void PrintTo(const Step& step, std::ostream* out) {
  *out << "{kind " << static_cast<int>(step.kind) << ", \"" << step.text.substr(0, 40) << "\", line " << step.lineNumber
       << "}";
}

// Appends each chunk and takes every line it completes; after the last
// chunk the input ends and the rest is taken.
std::vector<Step> Take(const std::vector<std::string>& chunks) {
  ScriptLines lines;
  std::vector<Step> steps;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    lines.Append(chunks[i]);
    // The end is marked before the last chunk's lines are taken, so a tail without a line break
    // comes out as a line and not as NeedMore. An empty list of chunks would never reach this,
    // which is why "no input" is one empty chunk.
    if (i + 1 == chunks.size()) lines.MarkEnded();
    while (true) {
      auto taken = lines.Next();
      steps.push_back({taken.kind, std::move(taken.text), lines.LineNumber()});
      // NeedMore and End are the answers after which nothing more can be taken for now; Line and
      // TooLong may have others behind them.
      if (taken.kind == Kind::NeedMore || taken.kind == Kind::End) break;
    }
  }
  return steps;
}

TEST(ScriptLines, CutsNumbersAndRefuses) {
  const std::string overlong(kMaxScriptLine + 1, 'x');
  struct Case {
    const char* why;
    std::vector<std::string> chunks;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"lines with and without CR, blank ones counted",
       {"dump\r\n\nclose\n"},
       {{Kind::Line, "dump", 1}, {Kind::Line, "", 2}, {Kind::Line, "close", 3}, {Kind::End, "", 3}}},
      {"a last line without its line break",
       {"dump\nclose"},
       {{Kind::Line, "dump", 1}, {Kind::Line, "close", 2}, {Kind::End, "", 2}}},
      {"a line arriving in pieces waits for its end",
       {"du", "mp\ncl", "ose\n"},
       {{Kind::NeedMore, "", 0},
        {Kind::Line, "dump", 1},
        {Kind::NeedMore, "", 1},
        {Kind::Line, "close", 2},
        {Kind::End, "", 2}}},
      {"only a CR inside a line is kept", {"a\rb\n"}, {{Kind::Line, "a\rb", 1}, {Kind::End, "", 1}}},
      {"no input at all", {""}, {{Kind::End, "", 0}}},
      {"an overlong line is refused whole and the next still counts",
       {overlong, overlong, "tail\ndump\n"},
       {{Kind::NeedMore, "", 0},
        {Kind::NeedMore, "", 0},
        {Kind::TooLong, "", 1},
        {Kind::Line, "dump", 2},
        {Kind::End, "", 2}}},
      {"an overlong last line without its break", {overlong}, {{Kind::TooLong, "", 1}, {Kind::End, "", 1}}},
      {"a line of exactly the longest length is kept",
       {std::string(kMaxScriptLine, 'y') + "\n"},
       {{Kind::Line, std::string(kMaxScriptLine, 'y'), 1}, {Kind::End, "", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Take(c.chunks), c.steps);
  }
}

}  // namespace
}  // namespace script_tests
