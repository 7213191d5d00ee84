#include "host/time/icu_zones.h"

#include <memory>

#include <unicode/basictz.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace host::icu_zones {

namespace {

std::unique_ptr<icu::TimeZone> CreateZone(const std::string& zone) {
  std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
  if (!tz || *tz == icu::TimeZone::getUnknown()) return nullptr;
  return tz;
}

// Searches convert a time per item, always in the device's one zone: the
// last zone opened is kept, as creating an ICU zone costs far more than the
// conversion. Nothing when the name is not a known zone.
const icu::TimeZone* OpenZone(const std::string& zone) {
  static std::string lastName;
  static std::unique_ptr<icu::TimeZone> last;
  if (!last || lastName != zone) {
    last = CreateZone(zone);
    lastName = last ? zone : std::string();
  }
  return last.get();
}

}  // namespace

bool IsKnown(const std::string& zone) { return OpenZone(zone) != nullptr; }

std::optional<int64_t> Offset(const std::string& zone, int64_t ms, bool local) {
  auto tz = OpenZone(zone);
  if (!tz) return std::nullopt;
  int32_t raw = 0, dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  tz->getOffset(static_cast<UDate>(ms), local, raw, dst, status);
  if (U_FAILURE(status)) return std::nullopt;
  return static_cast<int64_t>(raw) + dst;
}

}  // namespace host::icu_zones
