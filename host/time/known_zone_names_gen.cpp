// Writes the names of every zone ICU knows, sorted bytewise, one C++ string
// literal a line, to the file named by its argument: the table civil_time.cpp
// checks a zone's name against before asking ICU.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include "host/time/icu_zones.h"

namespace {

std::vector<std::string> KnownZoneNames() {
  std::vector<std::string> names;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::StringEnumeration> all(icu::TimeZone::createEnumeration(status));
  if (U_FAILURE(status) || !all) return names;
  while (const icu::UnicodeString* id = all->snext(status)) {
    if (U_FAILURE(status)) break;
    std::string name;
    id->toUTF8String(name);
    // Only what ICU itself then takes for a zone of its own.
    if (host::icu_zones::IsKnown(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool IsPlainName(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7f && c != '"' && c != '\\'; });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
    return 2;
  }
  const auto names = KnownZoneNames();
  if (names.empty()) {
    std::fprintf(stderr, "%s: ICU lists no time zones\n", argv[0]);
    return 1;
  }
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::perror(argv[1]);
    return 1;
  }
  for (const auto& name : names) {
    if (!IsPlainName(name)) continue;  // left to ICU at run time
    std::fprintf(out, "\"%s\",\n", name.c_str());
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
