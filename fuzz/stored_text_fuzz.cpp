// The tests that read a text where it lies (the stored text test and the
// phone test over a store's UTF-8; the name test over a listed file name's
// bytes) against the UTF-16 path they stand for: convert the bytes as the
// store or the file system converts them, cut and end the text as the
// search's fields do, fold it with CharUpper and search it. Both must answer
// alike for every text and every query, Match Case on and off, bytes that
// are not UTF-8, bytes a device name cannot hold and units beyond the basic
// plane included.
//
// Input: byte 0 chooses the query's length (0 to 29 units) and whether it is
// folded; byte 1 the unit limit (one of the fields' widths, or none); then
// the query as 16-bit units (little endian); the rest is the stored text,
// and also a listed name (the limit does not apply to a name).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>

#include "base/stored_utf8.h"
#include "core/matching.h"
#include "core/options.h"
#include "host/store/common/store_text.h"
#include "platform/file_system.h"
#include "platform/messaging.h"
#include "platform/text_case.h"
#include "search/files/file_walk.h"
#include "search/messages/folded_search.h"
#include "search/messages/message_reading.h"
#include "search/pim/phone_match.h"
#include "search/pim/property_match.h"

namespace {

constexpr std::size_t kMaxQuery = 29;
constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kLimits[] = {kWhole, 39, 511, 1, 0, 2, 3};

void Expect(bool same) {
  if (!same) std::abort();
}

// The UTF-16 path: the converted text cut to `limit` units, up to its first
// zero unit, folded, searched.
bool ConvertedContains(std::span<const unsigned char> bytes, std::size_t limit, std::u16string query, bool fold) {
  std::u16string text;
  host::AppendStoreText(bytes, text);
  if (limit < text.size()) text.resize(limit);
  text = text.c_str();
  if (fold) CharUpper(text.data(), text.size());
  return text.find(query.c_str()) != std::u16string::npos;
}

// A row value of the 8-bit type holding `bytes`.
platform::PropValue StoredValue(std::span<const unsigned char> bytes) {
  platform::PropValue value;
  value.tag = platform::PropTag(platform::PropId(platform::PR_SUBJECT_W), platform::kPropTypeString8);
  value.utf8 = bytes;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::size_t queryUnits = data[0] % (kMaxQuery + 1);
  const bool fold = (data[0] & 0x80) != 0;
  const std::size_t limit = kLimits[data[1] % std::size(kLimits)];
  if (size - 2 < queryUnits * 2) return 0;
  std::u16string query;
  for (std::size_t i = 0; i < queryUnits; ++i)
    query.push_back(static_cast<char16_t>(data[2 + 2 * i] | (data[3 + 2 * i] << 8)));
  query = query.c_str();                            // the query buffer ends at its first zero unit
  if (fold) CharUpper(query.data(), query.size());  // the search folds its query once
  const std::span<const unsigned char> bytes(data + 2 + queryUnits * 2, size - 2 - queryUnits * 2);

  const bool expected = ConvertedContains(bytes, limit, query, fold);
  Expect(ContainsStoredText(bytes, limit, query.c_str(), fold) == expected);

  // The searches' own forms of the test: a message field cut to its width,
  // and a whole PIM property.
  const platform::PropValue value = StoredValue(bytes);
  Expect(RowTextContains<40>(value, query.c_str(), fold) == ConvertedContains(bytes, 39, query, fold));
  Expect(RowTextContains<512>(value, query.c_str(), fold) == ConvertedContains(bytes, 511, query, fold));
  // The same with the query made ready once, as the searches hold it.
  const StoredTextQuery prepared(query.c_str(), fold);
  Expect(RowTextContains<80>(value, prepared, query.c_str(), fold) == ConvertedContains(bytes, 79, query, fold));
  FixedText<40> field;
  ReadRowText(value, field);
  Expect(ContainsFoldedText(field.CStr(), query.c_str(), fold) == ConvertedContains(bytes, 39, query, fold));

  // The phone test, on the field's width and on the whole text.
  std::u16string converted;
  host::AppendStoreText(bytes, converted);
  const std::u16string cut = converted.substr(0, std::min(limit, converted.size()));
  Expect(FindPhoneStoredFolded(bytes, limit, query.c_str(), fold) == FindPhoneTextFolded(cut, query.c_str(), fold));
  if (!fold)
    Expect(FindPhoneStoredFolded(bytes, limit, query.c_str(), false) == FindPhoneText(cut.c_str(), query.c_str()));
  const StoredPhoneQuery phone(query.c_str(), fold);
  Expect(phone.FoundIn(bytes, limit) == (FindPhoneTextFolded(cut, query.c_str(), fold) == 0));

  std::u16string property;
  host::AppendStoreText(bytes, property);
  PropertyMatch match(/*matchCase=*/!fold);
  Expect(match.ContainsText(property, query.c_str()) == ConvertedContains(bytes, kWhole, query, fold));

  // The bytes as a listed file name: the walk's test in place against
  // FindText on the name the listing converts, folded as the walk folds it.
  platform::ListedName name;
  name.SetStored(bytes);
  file_walk::FoldedName foldedName;
  const char16_t* candidate = fold ? foldedName.Fold(name.CStr()) : name.CStr();
  Expect(ListedNameQuery(query.c_str(), fold).FoundIn(name.Stored()) == (FindText(candidate, query.c_str()) == 0));
  return 0;
}
