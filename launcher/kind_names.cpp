/*
 * Finds a kind by its typed name, folding both sides to one spelling, and joins the list's names
 * for messages.
 */
#include "launcher/kind_names.h"

#include "base/text.h"

namespace {

// Lower-case ASCII letters, a blank for "-" and "_".
std::string Folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '-' || c == '_') c = ' ';
  }
  return folded;
}

}  // namespace

std::optional<ItemKind> KindNamed(std::string_view typed, std::span<const TypeListEntry> list) {
  const std::string wanted = Folded(typed);
  // "Phone_Call" and a list text "Phone Call" both fold to "phone call"; the first match wins.
  for (const auto& entry : list)
    if (Folded(Utf16ToUtf8(entry.text)) == wanted) return entry.kind;
  return std::nullopt;
}

std::string KindNames(std::span<const TypeListEntry> list) {
  std::string names;
  for (const auto& entry : list) names += (names.empty() ? "" : ", ") + Utf16ToUtf8(entry.text);
  return names;
}
