#include "search/pim/date_functions.h"

#include <cstdio>

int DateIsAfter(const SystemTime& item, const SystemTime& chosen) {
  if (item.year < chosen.year) return 0;
  if (item.year == chosen.year && item.month < chosen.month) return 0;
  if (item.year == chosen.year && item.month == chosen.month && item.day <= chosen.day) return 0;
  return 1;
}

void FormatDateTime(const SystemTime& time, char16_t* buffer, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return;
  // Six numbers of at most five digits each and the separators: 41 bytes at most.
  char text[48];
  const int written = std::snprintf(text, sizeof text, "%u/%u/%u  %u:%u:%u", time.month, time.day, time.year, time.hour,
                                    time.minute, time.second);
  std::size_t length = 0;
  for (int i = 0; i < written && length + 1 < capacity; ++i) buffer[length++] = static_cast<char16_t>(text[i]);
  buffer[length] = 0;
}
