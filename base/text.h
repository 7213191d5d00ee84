#pragma once
// Texts of the program: zero-terminated UTF-16 in fixed-capacity fields.
//
// A FixedText<N> holds at most N-1 units and a terminator. Assigning a longer
// text keeps its first N-1 units. Reading never goes past the field, even when
// its bytes came from a file and hold no terminator.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Number of units before the terminator of a zero-terminated text.
std::size_t TextLength(const char16_t* text);

template <std::size_t N>
struct FixedText {
  static_assert(N >= 1, "a text field needs room for its terminator");
  static constexpr std::size_t capacity = N;

  char16_t units[N] = {};

  // Replaces the text by `text`, cut to its first N-1 units.
  void Assign(std::u16string_view text) {
    Clear();
    Append(text);
  }

  // Appends `text`, cutting what does not fit.
  void Append(std::u16string_view text) {
    std::size_t length = Length();
    std::size_t room = N - 1 - length;
    std::size_t count = text.size() < room ? text.size() : room;
    for (std::size_t i = 0; i < count; ++i) units[length + i] = text[i];
    units[length + count] = 0;
  }

  void Clear() { units[0] = 0; }

  // Units before the terminator, at most N-1.
  std::size_t Length() const {
    std::size_t length = 0;
    while (length < N - 1 && units[length] != 0) ++length;
    return length;
  }

  bool Empty() const { return units[0] == 0; }
  std::u16string_view View() const { return {units, Length()}; }

  // The units as a zero-terminated text. A field whose bytes were loaded
  // from a file may lack its terminator: read such a field through View().
  char16_t* Data() { return units; }
  const char16_t* CStr() const { return units; }

  friend bool operator==(const FixedText& a, std::u16string_view b) { return a.View() == b; }
};

// Strict UTF-8 to UTF-16: nothing when the bytes are not well-formed UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

// Convenience for ASCII-only program texts and tests.
std::u16string AsciiToUtf16(std::string_view ascii);
