#pragma once
// The lines of a script as its bytes arrive: a line ends at "\n" (a "\r"
// before it is dropped), the last one also at the end of the input, and a
// line longer than kMaxScriptLine is refused and skipped to its end. Lines
// are numbered from 1, refused ones included.

#include <cstddef>
#include <string>
#include <string_view>

namespace host::ui::script {

inline constexpr std::size_t kMaxScriptLine = 64 * 1024;

class ScriptLines {
 public:
  enum class Kind {
    Line,      // `text` is the next line
    TooLong,   // the next line was refused
    NeedMore,  // no whole line yet: Append more bytes, or MarkEnded
    End,       // nothing left
  };
  struct Taken {
    Kind kind;
    std::string text;
  };

  void Append(std::string_view bytes) { pending_.append(bytes); }
  void MarkEnded() { ended_ = true; }
  // One read of `fd` appended; its end or an error ends the input.
  void ReadFrom(int fd);

  Taken Next();
  int LineNumber() const { return lineNumber_; }

 private:
  std::string pending_;  // read but not yet taken
  bool ended_ = false;
  bool skipping_ = false;  // inside an overlong line
  int lineNumber_ = 0;
};

}  // namespace host::ui::script
