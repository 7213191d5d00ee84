// The vCard reader on any bytes, as contacts: every contact's texts are
// well-formed and its dates ones the store converts; every card not taken,
// and every part of a kept card that is left out, is named by its line with
// a reason. A file reads the same, keys included,
// whichever of the three line breaks it uses.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/import_checks.h"
#include "host/import/vcard.h"

namespace {

using fuzzing::Expect;

// The contacts and skipped cards of one reading, in their order.
std::vector<std::string> ReadAsContacts(std::string_view bytes) {
  std::vector<std::string> read;
  const long lines = fuzzing::MostLines(bytes);
  const bool any = host::ReadContacts(
      bytes,
      [&](const host::PimItem& item, const std::string& key) {
        fuzzing::ExpectPimItem(item, key);
        read.push_back(fuzzing::PimItemText(item, key));
      },
      [&](const std::string& item, const std::string& why) {
        fuzzing::ExpectNamedSkip(lines, item, why);
        read.push_back("skipped " + item + ": " + why);
      },
      [&](const std::string& item, const std::string& note) {
        fuzzing::ExpectNamedSkip(lines, item, note);
        read.push_back("noted " + item + ": " + note);
      });
  if (!any) Expect(read.empty());
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = ReadAsContacts(bytes);
  Expect(ReadAsContacts(fuzzing::WithLineFeeds(bytes)) == read);
  return 0;
}
