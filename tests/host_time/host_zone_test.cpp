// The host's time zone as TZ and /etc/localtime name it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "host/time/host_zone.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Localtime {
  enum Kind { LinkTo, RegularFile, Missing } kind;
  std::string target;
};

TEST(HostZone, FromTzElseLocaltime) {
  struct Case {
    // No value means TZ is not set, so /etc/localtime decides; an empty string is a set TZ and
    // means UTC without a note.
    std::optional<std::string> tz;
    Localtime localtime;
    std::string zone;
    bool noted;
    const char* why;
  };
  // The bad TZ row has a good link to Asia/Tokyo beside it and still expects UTC: a TZ that is set
  // but wrong does not fall back to the link.
  const Case cases[] = {
      {"Europe/Berlin", {Localtime::LinkTo, "/usr/share/zoneinfo/Asia/Tokyo"}, "Europe/Berlin", false,
       "TZ comes before /etc/localtime"},
      {":America/New_York", {Localtime::Missing, ""}, "America/New_York", false, "TZ with the C library's colon"},
      {"/usr/share/zoneinfo/Asia/Tokyo", {Localtime::Missing, ""}, "Asia/Tokyo", false, "TZ as a path to a zone file"},
      {"", {Localtime::LinkTo, "/usr/share/zoneinfo/Asia/Tokyo"}, "UTC", false, "an empty TZ is UTC"},
      {"Mars/Olympus_Mons", {Localtime::LinkTo, "/usr/share/zoneinfo/Asia/Tokyo"}, "UTC", true,
       "a TZ naming no zone: UTC, as the host's clock shows"},
      {"../../../../etc/passwd", {Localtime::Missing, ""}, "UTC", true, "a path out of the zone folder is no zone"},
      {std::nullopt, {Localtime::LinkTo, "/usr/share/zoneinfo/Australia/Sydney"}, "Australia/Sydney", false,
       "no TZ: the zone file /etc/localtime links to"},
      {std::nullopt, {Localtime::LinkTo, "../usr/share/zoneinfo/Europe/Paris"}, "Europe/Paris", false,
       "a relative link"},
      {std::nullopt, {Localtime::LinkTo, "/usr/share/zoneinfo/Nowhere/Land"}, "UTC", true,
       "a link to a zone the device does not know"},
      {std::nullopt, {Localtime::RegularFile, ""}, "UTC", true, "a copied zone file names no zone"},
      {std::nullopt, {Localtime::Missing, ""}, "UTC", true, "neither"},
  };
  for (const auto& c : cases) {
    // A new folder for each case; for Missing nothing is made in it, so the path does not exist.
    testing_support::TempDir dir;
    const fs::path localtime = dir.Path() / "localtime";
    // A link can be made without its target. The relative one would lead from the temporary folder
    // to no zone file, so the name has to come from the link's text.
    if (c.localtime.kind == Localtime::LinkTo) fs::create_symlink(c.localtime.target, localtime);
    if (c.localtime.kind == Localtime::RegularFile) std::ofstream(localtime) << "TZif2";
    // A null pointer stands for an unset TZ, as getenv would return it.
    const host::HostZone found = host::HostTimeZone(c.tz ? c.tz->c_str() : nullptr, localtime);
    EXPECT_EQ(found.zone, c.zone) << c.why;
    // The note must be present exactly when the case expects one, so a zone found normally stays
    // silent.
    EXPECT_EQ(found.note.empty(), !c.noted) << c.why << ": " << found.note;
    if (c.noted) {
      EXPECT_NE(found.note.find("the device keeps UTC"), std::string::npos) << found.note;
    }
  }
}

}  // namespace
