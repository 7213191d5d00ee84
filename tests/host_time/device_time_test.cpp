// Unix times as the file times the device holds, at the ends of its range.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "host/device/device.h"
#include "host/time/civil_time.h"
#include "platform/time_conversion.h"

namespace {

// Checks conversions to file times, which count ticks of 100 nanoseconds from 1601, where they run
// out. The first test takes Unix milliseconds through a table of edges and expects either exact
// ticks or no value. The second makes a device with a zone east of UTC the current one and
// converts the latest file times to local time.
constexpr int64_t kMsPerDay = 86'400'000;

int64_t UnixMs(int year, int month, int day) {
  return host::CivilToUnixSeconds(host::CivilTime{year, month, day}) * 1000;
}

TEST(DeviceTime, OnlyTimesTheDeviceCanHold) {
  // Tick 0 as a Unix time, hence negative: -11,644,473,600 seconds, or 116,444,736,000,000,000
  // ticks before 1970.
  const int64_t firstMs = -host::kFileTimeUnixEpochSeconds * 1000;
  // The first millisecond no longer allowed, so the last valid one is this less 1.
  const int64_t afterLastMs = UnixMs(host::kLastDeviceYear + 1, 1, 1);
  struct Case {
    int64_t ms;
    std::optional<uint64_t> ticks;
    const char* why;
  };
  // 922,000,000,000,000 ms are 9.22e18 ticks, which still fit a signed 64-bit number; adding the
  // 1.16e17 ticks from 1601 to 1970 passes its limit of about 9.223e18.
  const Case cases[] = {
      {0, uint64_t{116444736000000000}, "1970"},
      {firstMs, 0, "the first instant of 1601"},
      {firstMs - 1, std::nullopt, "before 1601"},
      {afterLastMs - 1, static_cast<uint64_t>(afterLastMs - 1 - firstMs) * 10'000, "the last instant of the last year"},
      {afterLastMs, std::nullopt, "the year after the last"},
      {int64_t{1} << 50, std::nullopt, "the largest time a backup reader took before, shown as the year 8420"},
      {922'000'000'000'000, std::nullopt, "a time whose file time overflows 64 bits"},
      {std::numeric_limits<int64_t>::max(), std::nullopt, "the largest number"},
      {std::numeric_limits<int64_t>::min(), std::nullopt, "the smallest number"},
  };
  for (const auto& c : cases) {
    const auto time = host::DeviceTimeOfUnixMilliseconds(c.ms);
    ASSERT_EQ(time.has_value(), c.ticks.has_value()) << c.why;
    if (time) {
      EXPECT_EQ(time->ticks, *c.ticks) << c.why;
    }
  }
}

TEST(DeviceTime, LocalTimeAtTheEndOfFileTimes) {
  // East of UTC the last file times have no local file time; one that
  // converts stays the same instant.
  host::Device device;
  device.settings.timeZone = "Pacific/Kiritimati";  // UTC+14
  // The conversion takes no zone as an argument; the 14 hours expected below come from the device
  // made current here.
  const host::ScopedDevice current(device);
  const FileTime last{0x7FFFFFFFFFFFFFFFull};
  FileTime local{};
  EXPECT_FALSE(platform::FileTimeToLocalFileTime(last, local));
  // Whole milliseconds, as the conversion keeps.
  const FileTime dayBefore{(last.ticks - static_cast<uint64_t>(kMsPerDay) * 10'000) / 10'000 * 10'000};
  // A day back leaves 24 hours of room below the limit, more than the 14 the zone adds.
  ASSERT_TRUE(platform::FileTimeToLocalFileTime(dayBefore, local));
  EXPECT_EQ(local.ticks - dayBefore.ticks, uint64_t{14} * 3600 * 10'000'000);
}

}  // namespace
