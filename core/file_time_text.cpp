/*
 * Formats a UTC file time as local text and adds it to what the buffer already holds, cutting it
 * where the buffer ends.
 */
#include "core/file_time_text.h"

#include <cstdio>

#include "platform/time_conversion.h"

void AppendFileTimeText(const FileTime& utc, char16_t* buffer, std::size_t capacity) {
  FileTime local;
  SystemTime fields;
  if (!platform::FileTimeToLocalFileTime(utc, local) || !platform::FileTimeToSystemTime(local, fields)) return;
  char text[32];
  std::snprintf(text, sizeof text, "%u\\%u\\%u %u:%s%u", fields.month, fields.day, fields.year, fields.hour,
                fields.minute < 10 ? "0" : "", fields.minute);
  std::size_t length = TextLength(buffer);
  // Stops one unit short of capacity so that the terminator below still fits.
  for (const char* c = text; *c != 0 && length + 1 < capacity; ++c) buffer[length++] = static_cast<char16_t>(*c);
  buffer[length] = 0;
}
