/*
 * Decodes a byte span front to back through one shared offset. Word does the bounds check and the
 * advance for the numbers and texts built on it, so a failure there passes up as an empty result.
 * A read that fails partway leaves the offset after the units it already took.
 */
#include "host/ui/resource_reader.h"

namespace host::ui {

std::optional<uint16_t> ResourceReader::Word() {
  if (bytes_.size() - offset_ < 2 || offset_ > bytes_.size()) return std::nullopt;
  const auto low = static_cast<uint16_t>(bytes_[offset_]);
  const auto high = static_cast<uint16_t>(bytes_[offset_ + 1]);
  offset_ += 2;
  // The low byte comes first: bytes 34 12 give 0x1234.
  return static_cast<uint16_t>(low | (high << 8));
}

std::optional<uint32_t> ResourceReader::DoubleWord() {
  const auto low = Word();
  if (!low) return std::nullopt;
  const auto high = Word();
  if (!high) return std::nullopt;
  return static_cast<uint32_t>(*low) | (static_cast<uint32_t>(*high) << 16);
}

std::optional<int16_t> ResourceReader::Short() {
  const auto word = Word();
  if (!word) return std::nullopt;
  return static_cast<int16_t>(*word);
}

std::optional<std::u16string> ResourceReader::Text() {
  std::u16string text;
  while (true) {
    const auto unit = Word();
    if (!unit) return std::nullopt;
    if (*unit == 0) return text;
    text.push_back(static_cast<char16_t>(*unit));
  }
}

std::optional<NumberOrText> ResourceReader::NumberOrTextField() {
  const std::size_t start = offset_;
  const auto first = Word();
  if (!first) return std::nullopt;
  if (*first == 0xFFFF) {
    const auto number = Word();
    if (!number) return std::nullopt;
    return std::optional<NumberOrText>(std::in_place, std::in_place_index<0>, *number);
  }
  // Without the 0xFFFF marker the first unit already belongs to the text, so it is read again; a
  // leading zero gives an empty text.
  offset_ = start;
  auto text = Text();
  if (!text) return std::nullopt;
  return std::optional<NumberOrText>(std::in_place, std::in_place_index<1>, std::move(*text));
}

bool ResourceReader::AlignToDoubleWord() {
  // Rounds up: 5 becomes 8, while 8 stays. If the padding would pass the end, the offset is left
  // alone.
  const std::size_t aligned = (offset_ + 3) & ~std::size_t{3};
  if (aligned > bytes_.size()) return false;
  offset_ = aligned;
  return true;
}

bool ResourceReader::Skip(std::size_t count) {
  // Comparing with what remains, not adding first, keeps a huge count from overflowing the sum.
  if (count > bytes_.size() - offset_) return false;
  offset_ += count;
  return true;
}

}  // namespace host::ui
