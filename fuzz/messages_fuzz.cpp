// The cuts the message searches make in texts from the store, on any text:
// the recipients out of the MIME text, where its content begins, and an SMS
// sender reduced to its number. Each result must lie inside the text and
// keep the promise its header makes.
//
// The byte forms of the two MIME cuts must give the places the unit forms
// give on the same bytes, each byte one unit.
//
// Input: 16-bit units (little endian), the text of all three; the input's
// bytes, the text of the byte forms.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/text.h"
#include "search/messages/mime_text.h"
#include "search/messages/sms_search.h"

namespace {

void Expect(bool holds) {
  if (!holds) std::abort();
}

void CheckRecipients(std::u16string_view text) {
  const std::u16string_view cut = CutRecipients(text);
  const std::size_t to = text.find(u"To:");
  if (to == std::u16string_view::npos) {
    Expect(cut.empty());
    return;
  }
  if (cut.empty()) return;
  // A view of the text, beginning just after its first "To:".
  Expect(cut.data() == text.data() + to + 3);
  Expect(cut.size() <= text.size() - to - 3);
  const std::size_t close = cut.find(u'>');
  if (close != std::u16string_view::npos) {
    Expect(close == cut.size() - 1);
  } else {
    Expect(cut.find(u'\n') == std::u16string_view::npos);
  }
}

void CheckContentStart(std::u16string_view text) {
  const std::size_t start = ContentStart(text);
  Expect(start <= text.size());
  // Content begins at a line's start.
  if (start > 0 && start < text.size()) Expect(text[start - 1] == u'\n');
}

void CheckPhone(std::u16string_view address) {
  FixedText<30> phone;
  ReducePhone(address, phone);
  const std::u16string_view kept = phone.View();
  Expect(kept.size() <= 19);
  std::size_t from = 0;
  for (char16_t unit : kept) {
    Expect(unit == u'+' || unit == u'-' || (unit >= u'0' && unit <= u'9'));
    from = address.find(unit, from);
    Expect(from != std::u16string_view::npos);  // kept in order
    ++from;
  }
  // Nothing that could be kept is left out before the cut.
  if (kept.size() < 19) {
    std::size_t keepable = 0;
    for (char16_t unit : address) keepable += unit == u'+' || unit == u'-' || (unit >= u'0' && unit <= u'9');
    Expect(keepable == kept.size());
  }
}

void CheckBytes(std::string_view bytes) {
  std::u16string units;
  for (char byte : bytes) units.push_back(static_cast<unsigned char>(byte));
  const std::u16string_view unitCut = CutRecipients(std::u16string_view(units));
  const std::string_view byteCut = CutRecipients(bytes);
  Expect(byteCut.size() == unitCut.size());
  if (!byteCut.empty()) Expect(byteCut.data() - bytes.data() == unitCut.data() - units.data());
  Expect(ContentStart(bytes) == ContentStart(std::u16string_view(units)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  CheckRecipients(text);
  CheckContentStart(text);
  CheckPhone(text);
  CheckBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
