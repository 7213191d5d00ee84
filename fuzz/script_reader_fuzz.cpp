// The session script's reader on any bytes: the lines come out the same
// however the bytes arrive, a line never holds its break, and every command
// read from a line keeps the promises of its struct (texts are UTF-8,
// a named entry is never empty).
//
// Input: the first byte chooses the size of the pieces the rest arrives in.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "host/ui/script/reader.h"
#include "host/ui/script/script_lines.h"

namespace {

using host::ui::script::Command;
using host::ui::script::LineRead;
using host::ui::script::ScriptLines;

void Expect(bool holds) {
  if (!holds) std::abort();
}

bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t more = 0;
    uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3, code = lead & 0x07;
    } else {
      return false;
    }
    if (i + more >= text.size()) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    const uint32_t least = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

void CheckCommand(const Command& command) {
  std::visit(
      [](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, host::ui::script::Type> || std::is_same_v<T, host::ui::script::Append>) {
          Expect(IsUtf8(c.text));
        } else if constexpr (std::is_same_v<T, host::ui::script::SelectNamed>) {
          Expect(!c.text.empty() && IsUtf8(c.text));
        }
      },
      command);
}

struct Taken {
  ScriptLines::Kind kind;
  std::string text;
  int lineNumber;
  bool operator==(const Taken&) const = default;
};

// Every line of `bytes`, given in pieces of `piece` bytes.
std::vector<Taken> AllLines(std::string_view bytes, std::size_t piece) {
  ScriptLines lines;
  std::vector<Taken> taken;
  std::size_t offset = 0;
  // Each piece can end at most one overlong line; bounded either way.
  for (std::size_t guard = 0; guard < bytes.size() * 2 + 8; ++guard) {
    auto next = lines.Next();
    if (next.kind == ScriptLines::Kind::End) return taken;
    if (next.kind == ScriptLines::Kind::NeedMore) {
      if (offset < bytes.size()) {
        lines.Append(bytes.substr(offset, piece));
        offset += piece;
      } else {
        lines.MarkEnded();
      }
      continue;
    }
    taken.push_back({next.kind, std::move(next.text), lines.LineNumber()});
  }
  std::abort();  // the lines never ended
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = data[0] % 16 + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::vector<Taken> whole = AllLines(bytes, bytes.size() + 1);
  Expect(AllLines(bytes, piece) == whole);
  for (const Taken& line : whole) {
    if (line.kind != ScriptLines::Kind::Line) continue;
    Expect(line.text.find('\n') == std::string::npos);
    const LineRead read = host::ui::script::ReadLine(line.text);
    if (const auto* command = std::get_if<Command>(&read)) CheckCommand(*command);
    Expect(read == host::ui::script::ReadLine(line.text));
  }
  return 0;
}
