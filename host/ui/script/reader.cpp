#include "host/ui/script/reader.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "base/text.h"

namespace host::ui::script {

namespace {

constexpr std::string_view kBlanks = " \t";

// Reads a line word by word.
class Cursor {
 public:
  explicit Cursor(std::string_view line) : line_(line) {}

  std::optional<std::string_view> Word() {
    const auto start = line_.find_first_not_of(kBlanks, at_);
    if (start == std::string_view::npos) {
      at_ = line_.size();
      return std::nullopt;
    }
    at_ = std::min(line_.find_first_of(kBlanks, start), line_.size());
    return line_.substr(start, at_ - start);
  }

  // What follows the last word and the one blank after it, as it is.
  std::string_view Rest() const { return at_ < line_.size() ? line_.substr(at_ + 1) : std::string_view(); }

  // The words that follow, up to a comment (a later word starting with `#`),
  // with the blanks between them as they are.
  std::string_view WordsBeforeComment() {
    const auto first = Word();
    if (!first) return {};
    const std::size_t start = static_cast<std::size_t>(first->data() - line_.data());
    std::size_t end = at_;
    while (const auto word = Word()) {
      if (word->front() == '#') break;
      end = at_;
    }
    return line_.substr(start, end - start);
  }

 private:
  std::string_view line_;
  std::size_t at_ = 0;
};

// How a command's arguments are written after its name.
enum class Arguments {
  Words,           // a fixed number of words, then at most a comment
  WordThenText,    // one word, then the rest of the line as it is
  WordThenPhrase,  // one word, then words up to a comment
};

std::optional<int> Number(std::string_view word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

bool IsUtf8(std::string_view text) { return Utf8ToUtf16(text).has_value(); }

LineError NotANumber(std::string_view word) { return {"not a number: " + std::string(word)}; }

// A line with the right number of arguments: their words, the text after
// them (for the text forms), and the first word as a control's identifier.
struct Parts {
  std::vector<std::string_view> words;
  std::string_view text;
  int id = 0;
};

// The second word as a number, for the commands that take two.
template <typename Make>
LineRead WithSecondNumber(const Parts& parts, Make make) {
  const auto second = Number(parts.words[1]);
  if (!second) return NotANumber(parts.words[1]);
  return make(*second);
}

LineRead ReadType(const Parts& parts) {
  if (!IsUtf8(parts.text)) return LineError{"the text is not UTF-8"};
  return Command{Type{parts.id, std::string(parts.text)}};
}

LineRead ReadAppend(const Parts& parts) {
  if (!IsUtf8(parts.text)) return LineError{"the text is not UTF-8"};
  return Command{Append{parts.id, std::string(parts.text)}};
}

LineRead ReadClick(const Parts& parts) { return Command{Click{parts.id}}; }

LineRead ReadCheck(const Parts& parts) {
  return WithSecondNumber(parts, [&](int state) -> LineRead {
    if (state != 0 && state != 1) return LineError{"check takes 0 or 1"};
    return Command{Check{parts.id, state == 1}};
  });
}

// A number is the entry's position; any other text is the entry's text.
LineRead ReadSelect(const Parts& parts) {
  if (const auto position = Number(parts.text)) return Command{SelectAt{parts.id, *position}};
  if (!IsUtf8(parts.text)) return LineError{"the text is not UTF-8"};
  return Command{SelectNamed{parts.id, std::string(parts.text)}};
}

LineRead ReadTap(const Parts& parts) {
  return WithSecondNumber(parts, [&](int row) -> LineRead { return Command{Tap{parts.id, row}}; });
}

LineRead ReadMark(const Parts& parts) {
  return WithSecondNumber(parts, [&](int row) -> LineRead { return Command{Mark{parts.id, row}}; });
}

LineRead ReadKey(const Parts& parts) {
  const std::string_view word = parts.words[1];
  if (word == "RETURN") return Command{Press{parts.id, Key::Return}};
  if (word == "UP") return Command{Press{parts.id, Key::Up}};
  if (word == "DOWN") return Command{Press{parts.id, Key::Down}};
  return LineError{"unknown key " + std::string(word) + " (RETURN, UP or DOWN)"};
}

LineRead ReadDate(const Parts& parts) {
  const std::string_view word = parts.words[1];
  const bool shaped = word.size() == 10 && word[4] == '-' && word[7] == '-';
  const auto year = shaped ? Number(word.substr(0, 4)) : std::nullopt;
  const auto month = shaped ? Number(word.substr(5, 2)) : std::nullopt;
  const auto day = shaped ? Number(word.substr(8, 2)) : std::nullopt;
  if (!year || !month || !day) return LineError{"not a day (YYYY-MM-DD): " + std::string(word)};
  return Command{PickDate{parts.id, *year, *month, *day}};
}

LineRead ReadCommand(const Parts& parts) {
  const auto command = Number(parts.words[0]);
  if (!command) return NotANumber(parts.words[0]);
  return Command{SendCommand{*command}};
}

LineRead ReadRotate(const Parts& parts) {
  const std::string_view word = parts.words[0];
  if (word == "portrait") return Command{Rotate{Layout::Portrait}};
  if (word == "landscape") return Command{Rotate{Layout::Landscape}};
  if (word == "square") return Command{Rotate{Layout::Square}};
  return LineError{"unknown layout " + std::string(word) + " (portrait, landscape or square)"};
}

LineRead ReadDump(const Parts&) { return Command{Dump{}}; }
LineRead ReadScreenshot(const Parts& parts) { return Command{Screenshot{std::string(parts.words[0])}}; }
LineRead ReadClose(const Parts&) { return Command{Close{}}; }

struct CommandShape {
  std::string_view name;
  std::size_t count;  // the arguments the error message counts
  Arguments form;
  bool startsWithId;  // the first argument is a control's identifier
  LineRead (*read)(const Parts&);
};

constexpr CommandShape kShapes[] = {
    {"type", 1, Arguments::WordThenText, true, ReadType},
    {"append", 1, Arguments::WordThenText, true, ReadAppend},
    {"click", 1, Arguments::Words, true, ReadClick},
    {"check", 2, Arguments::Words, true, ReadCheck},
    {"select", 2, Arguments::WordThenPhrase, true, ReadSelect},
    {"tap", 2, Arguments::Words, true, ReadTap},
    {"mark", 2, Arguments::Words, true, ReadMark},
    {"key", 2, Arguments::Words, true, ReadKey},
    {"date", 2, Arguments::Words, true, ReadDate},
    {"command", 1, Arguments::Words, false, ReadCommand},
    {"rotate", 1, Arguments::Words, false, ReadRotate},
    {"dump", 0, Arguments::Words, false, ReadDump},
    {"screenshot", 1, Arguments::Words, false, ReadScreenshot},
    {"close", 0, Arguments::Words, false, ReadClose},
};

const CommandShape* ShapeOf(std::string_view name) {
  for (const auto& shape : kShapes) {
    if (shape.name == name) return &shape;
  }
  return nullptr;
}

}  // namespace

LineRead ReadLine(std::string_view line) {
  Cursor cursor(line);
  const auto name = cursor.Word();
  if (!name || name->front() == '#') return NoCommand{};
  const CommandShape* shape = ShapeOf(*name);
  if (!shape) return LineError{"unknown command " + std::string(*name)};

  Parts parts;
  const std::size_t words = shape->form == Arguments::Words ? shape->count : 1;
  for (std::size_t i = 0; i < words; ++i) {
    if (auto word = cursor.Word()) parts.words.push_back(*word);
  }
  std::optional<std::string_view> extra;
  switch (shape->form) {
    case Arguments::WordThenText:
      parts.text = cursor.Rest();
      break;
    case Arguments::WordThenPhrase:
      parts.text = cursor.WordsBeforeComment();
      break;
    case Arguments::Words:
      extra = cursor.Word();
      break;
  }
  const bool missing = parts.words.size() < words || (shape->form == Arguments::WordThenPhrase && parts.text.empty());
  if (missing) return LineError{std::string(*name) + " takes " + std::to_string(shape->count) + " argument(s)"};
  // After the arguments only a comment may follow.
  if (extra && extra->front() != '#') return LineError{"unexpected text after the arguments: " + std::string(*extra)};
  if (shape->startsWithId) {
    const auto id = Number(parts.words[0]);
    if (!id) return NotANumber(parts.words[0]);
    parts.id = *id;
  }
  return shape->read(parts);
}

}  // namespace host::ui::script
