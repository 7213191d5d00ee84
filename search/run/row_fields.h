#pragma once
// The fields of one result entry beyond its two row texts, for a reader that
// wants them typed rather than read back out of the display texts (the
// command-line search's JSON rows). A kind's table hands them over in a
// fixed order; the reader decides how each one is written.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/time.h"

class RowFieldSink {
 public:
  virtual ~RowFieldSink() = default;

  // A file of the device: the reader adds what it knows of the file itself.
  virtual void DevicePath(std::u16string_view devicePath) = 0;
  virtual void Number(std::string_view name, int64_t value) = 0;
  virtual void Text(std::string_view name, std::u16string_view text) = 0;
  virtual void Bytes(std::string_view name, std::span<const uint8_t> bytes) = 0;
  // A UTC time; the reader writes it in the device's time zone.
  virtual void Time(std::string_view name, const FileTime& utc) = 0;
};
