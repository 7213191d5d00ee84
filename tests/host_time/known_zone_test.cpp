// A zone's name is known exactly when ICU knows it, whether the built-in
// table of names answers or ICU itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "host/time/civil_time.h"
#include "host/time/icu_zones.h"

namespace {

// Compares IsKnownZone with ICU's own answer, first for every name ICU lists and then for chosen
// names, good and bad. IcuZoneNames supplies the list; if ICU reports an error it comes back short
// or empty, which the first test catches by its size. The last test checks that offsets follow ICU
// too, and that an unknown name has none.
std::vector<std::string> IcuZoneNames() {
  std::vector<std::string> names;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::StringEnumeration> all(icu::TimeZone::createEnumeration(status));
  while (all && U_SUCCESS(status)) {
    const icu::UnicodeString* id = all->snext(status);
    if (!id) break;
    std::string name;
    id->toUTF8String(name);
    names.push_back(name);
  }
  return names;
}

TEST(KnownZone, EveryNameIcuListsIsAnsweredAsIcuAnswersIt) {
  const auto names = IcuZoneNames();
  // With an empty list the loop would check nothing and pass.
  ASSERT_GT(names.size(), 400u);
  int known = 0;
  for (const auto& name : names) {
    EXPECT_EQ(host::IsKnownZone(name), host::icu_zones::IsKnown(name)) << name;
    // Counts the names that are known. Two answers of false would also agree, so the count after
    // the loop shows that most of the expected names really are accepted.
    known += host::IsKnownZone(name);
  }
  EXPECT_GT(known, 400);
}

TEST(KnownZone, NamesOutsideTheTableAreLeftToIcu) {
  struct Case {
    std::string zone;
    bool known;
    const char* why;
  };
  // The name with a zero byte is built with its length, 5; as a plain C string it would end at the
  // zero and be the known name "UTC".
  const Case cases[] = {
      {"Europe/Berlin", true, "a zone"},
      {"US/Pacific", true, "a link to a zone"},
      {"UTC", true, "UTC"},
      {"GMT+05:30", true, "a custom offset ICU makes up"},
      {"europe/berlin", false, "names are compared as written"},
      {"Europe/Berlin ", false, "a trailing space"},
      {std::string("UTC\0x", 5), false, "a zero byte inside"},
      {"Etc/Unknown", true, "ICU lists its unknown zone among its zones"},
      {"Mars/Olympus_Mons", false, "no zone"},
      {"", false, "an empty name"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::IsKnownZone(c.zone), c.known) << c.why;
    // Asks ICU directly as well, so a wrong expectation in the table is told apart from a wrong
    // answer of IsKnownZone.
    EXPECT_EQ(host::icu_zones::IsKnown(c.zone), c.known) << c.why << " (ICU)";
  }
}

TEST(KnownZone, OffsetsComeFromIcu) {
  // 2008-07-01T12:00:00 UTC, in summer time in Berlin; a name ICU does not
  // know has no offset.
  constexpr int64_t kSummerNoon = 1214913600000;
  EXPECT_EQ(host::ZoneOffsetAtUtc("Europe/Berlin", kSummerNoon), 2 * 3600 * 1000);
  // Here the same number is read as Berlin's wall clock, 12:00 local or 10:00 UTC, which is summer
  // time as well: 7,200,000 ms.
  EXPECT_EQ(host::ZoneOffsetAtLocal("Europe/Berlin", kSummerNoon), 2 * 3600 * 1000);
  // 5 hours 30 minutes are 330 minutes, or 19,800,000 ms.
  EXPECT_EQ(host::ZoneOffsetAtUtc("GMT+05:30", kSummerNoon), (5 * 60 + 30) * 60 * 1000);
  EXPECT_EQ(host::ZoneOffsetAtUtc("Mars/Olympus_Mons", kSummerNoon), std::nullopt);
}

}  // namespace
