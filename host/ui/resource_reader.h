#pragma once
// Bounded little-endian reading of resource bytes: every read past the end
// answers nothing instead.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace host::ui {

// A template field that is either a number (0xFFFF and a 16-bit value) or a
// text (possibly empty).
using NumberOrText = std::variant<uint16_t, std::u16string>;

class ResourceReader {
 public:
  explicit ResourceReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  std::optional<uint16_t> Word();
  std::optional<uint32_t> DoubleWord();
  std::optional<int16_t> Short();
  // A zero-terminated UTF-16 text.
  std::optional<std::u16string> Text();
  std::optional<NumberOrText> NumberOrTextField();
  // Moves to the next multiple of 4 from the start.
  bool AlignToDoubleWord();
  bool Skip(std::size_t count);
  std::size_t Offset() const { return offset_; }

 private:
  std::span<const std::byte> bytes_;
  std::size_t offset_ = 0;
};

}  // namespace host::ui
