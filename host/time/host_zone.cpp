/*
 * Picks the host's zone name from TZ or, only when TZ is null, from the target of the localtime
 * link. A TZ that is set but unknown does not fall back to the link: it gives UTC with a note.
 * Both sources pass through KnownZoneIn.
 */
#include "host/time/host_zone.h"

#include <optional>
#include <string_view>
#include <system_error>

#include "host/time/civil_time.h"

namespace host {

namespace {

constexpr std::string_view kZoneFolder = "zoneinfo/";

std::optional<std::string> KnownZoneIn(std::string_view text) {
  if (text.starts_with(':')) text.remove_prefix(1);
  // Cutting the folder comes before the ".." test, so a relative link such as
  // "../usr/share/zoneinfo/Europe/Berlin" still yields "Europe/Berlin".
  if (const auto folder = text.rfind(kZoneFolder); folder != std::string_view::npos)
    text.remove_prefix(folder + kZoneFolder.size());
  if (text.empty() || text.starts_with('/') || text.find("..") != std::string_view::npos) return std::nullopt;
  std::string zone(text);
  if (!IsKnownZone(zone)) return std::nullopt;
  return zone;
}

HostZone Utc(std::string why) {
  HostZone utc;
  utc.note = std::move(why) + ": the device keeps UTC (--time-zone ZONE gives it another)";
  return utc;
}

}  // namespace

HostZone HostTimeZone(const char* tz, const std::filesystem::path& localtime) {
  if (tz) {
    if (*tz == '\0') return {};
    if (auto zone = KnownZoneIn(tz)) return {*zone, ""};
    return Utc("TZ \"" + std::string(tz) + "\" names no time zone the device knows");
  }
  std::error_code ec;
  const auto target = std::filesystem::read_symlink(localtime, ec);
  if (!ec)
    if (auto zone = KnownZoneIn(target.string())) return {*zone, ""};
  return Utc("TZ is not set and " + localtime.string() + " links to no time zone the device knows");
}

}  // namespace host
