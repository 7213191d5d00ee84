// The substring tests of the searches against plain scans written with the
// standard library: FindText, FindTextInBytes and FindPhoneText must answer
// as the scans do for every text and every query a search can hold, and the
// PIM searches' tests that fold a property as they compare it as the scans
// do on a folded copy.
//
// Input: the first byte chooses the query's length (0 to 29 units, the
// query buffer's capacity); that many 16-bit units (little endian) are the
// query; the rest is the text, as 16-bit units and as bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/edition.h"
#include "core/matching.h"
#include "core/options.h"
#include "platform/text_case.h"
#include "search/pim/phone_match.h"
#include "search/pim/property_match.h"

namespace {

constexpr std::size_t kMaxQuery = 29;

std::u16string Units(const uint8_t* data, std::size_t size) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  return units;
}

// Up to the first zero unit, as the tests read their zero-terminated texts.
std::u16string_view UpToZero(const std::u16string& text) { return std::u16string_view(text.c_str()); }

int ReferenceFind(std::u16string_view text, std::u16string_view query) {
  return text.find(query) == std::u16string_view::npos ? 1 : 0;
}

int ReferenceFindInBytes(std::string_view bytes, std::u16string_view query) {
  std::string lowBytes;
  for (char16_t unit : query) lowBytes.push_back(static_cast<char>(unit & 0xFF));
  return bytes.find(lowBytes) == std::string_view::npos ? 1 : 0;
}

int ReferenceFindPhone(std::u16string_view text, std::u16string_view query) {
  if (text.empty() || query.empty()) return 1;
  std::u16string stripped;
  for (char16_t unit : text) {
    if (stripped.size() == Edition::phoneStripWidth - 1) break;
    if (Edition::phoneSeparators.find(unit) == std::u16string_view::npos) stripped.push_back(unit);
  }
  return ReferenceFind(stripped, query);
}

std::u16string Folded(std::u16string_view text) {
  std::u16string folded(text);
  CharUpper(folded.data(), folded.size());
  return folded;
}

void Expect(bool same) {
  if (!same) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t queryUnits = data[0] % (kMaxQuery + 1);
  const std::size_t queryBytes = queryUnits * 2;
  if (size - 1 < queryBytes) return 0;
  const std::u16string query = Units(data + 1, queryBytes);
  const uint8_t* rest = data + 1 + queryBytes;
  const std::size_t restSize = size - 1 - queryBytes;
  const std::u16string text = Units(rest, restSize);
  const std::string bytes(reinterpret_cast<const char*>(rest), restSize);

  Expect(FindText(text.c_str(), query.c_str()) == ReferenceFind(UpToZero(text), UpToZero(query)));
  Expect(FindTextInBytes(bytes.c_str(), query.c_str()) ==
         ReferenceFindInBytes(std::string_view(bytes.c_str()), UpToZero(query)));
  Expect(FindPhoneText(text.c_str(), query.c_str()) == ReferenceFindPhone(UpToZero(text), UpToZero(query)));

  // The property as read, zero units and all; the query as PrepareQuery
  // leaves it or not, the reference taking it as it is.
  const std::u16string folded = Folded(UpToZero(text));
  Expect(FindPhoneTextFolded(text, query.c_str(), false) == ReferenceFindPhone(UpToZero(text), UpToZero(query)));
  Expect(FindPhoneTextFolded(text, query.c_str(), true) == ReferenceFindPhone(folded, UpToZero(query)));
  PropertyMatch asTyped(/*matchCase=*/true);
  Expect(asTyped.ContainsText(text, query.c_str()) == (ReferenceFind(UpToZero(text), UpToZero(query)) == 0));
  Expect(asTyped.ContainsPhone(text, query.c_str()) == (ReferenceFindPhone(UpToZero(text), UpToZero(query)) == 0));
  PropertyMatch folding(/*matchCase=*/false);
  Expect(folding.ContainsText(text, query.c_str()) == (ReferenceFind(folded, UpToZero(query)) == 0));
  Expect(folding.ContainsPhone(text, query.c_str()) == (ReferenceFindPhone(folded, UpToZero(query)) == 0));
  return 0;
}
