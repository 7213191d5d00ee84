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
  return fuzzing::ReadPimItems(bytes, [&](auto onItem, auto onSkipped, auto onNoted) {
    return host::ReadContacts(bytes, onItem, onSkipped, onNoted);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto read = ReadAsContacts(bytes);
  Expect(ReadAsContacts(fuzzing::WithLineFeeds(bytes)) == read);
  return 0;
}
