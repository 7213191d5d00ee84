// The text of an HTML body on any bytes: never longer than the HTML (tags,
// entities and breaks all shrink or keep their size), lines broken only as
// CR LF, and blanks made one: no blank at either end of the text or of a
// line, none beside another.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_folder.h"
#include "host/import/html_text.h"

namespace {

using fuzzing::Expect;

void CheckBlanks(std::string_view text) {
  if (text.empty()) return;
  Expect(text.front() != ' ' && text.back() != ' ');
  Expect(!text.starts_with("\r\n") && !text.ends_with("\r\n"));
  Expect(text.find("  ") == text.npos);
  Expect(text.find(" \r\n") == text.npos && text.find("\r\n ") == text.npos);
  Expect(text.find("\r\n\r\n") == text.npos);
}

void CheckBreaks(std::string_view text) {
  for (std::size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1))
    Expect(at > 0 && text[at - 1] == '\r');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const std::string text = host::HtmlToText(html);
  Expect(text.size() <= html.size());
  CheckBlanks(text);
  CheckBreaks(text);
  return 0;
}
