#pragma once
// The last-write time of an open file as the result list shows it.

#include "base/text.h"
#include "platform/file_system.h"

// Appends the file's last-write time, in local time, as
// month "\" day "\" year " " hour ":" minute, e.g. 12\31\2007 9:05: no padding
// but for the minute's two digits. Appends nothing when the time cannot be
// read or converted.
template <std::size_t N>
void FileTimeText(const platform::File& file, FixedText<N>& text);

// The same text for a UTC file time.
void AppendFileTimeText(const FileTime& utc, char16_t* buffer, std::size_t capacity);

template <std::size_t N>
void FileTimeText(const platform::File& file, FixedText<N>& text) {
  auto time = file.LastWriteTime();
  if (!time) return;
  char16_t formatted[32] = {};
  AppendFileTimeText(*time, formatted, 32);
  text.Append(formatted);
}
