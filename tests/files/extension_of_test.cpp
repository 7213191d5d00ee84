#include <gtest/gtest.h>

#include <string>

#include "search/files/file_name_search.h"

namespace {

TEST(ExtensionOf, TextAfterTheLastDotOfTheLastComponent) {
  struct Case {
    std::u16string path;
    std::u16string extension;
  } cases[] = {
      {u"\\My Documents\\Notes.TXT", u"TXT"},  // case kept
      {u"\\a.b.Txt", u"Txt"},
      {u"\\Readme", u""},
      {u"\\dir.x\\Readme", u""},  // a "\" ends the scan first
      {u"\\dir\\.hidden", u"hidden"},
      {u"\\name.", u""},
      {u"Notes.doc", u"doc"},  // no "\" at all
      {u"plain", u""},
      {u"", u""},
      {u"\\a\u012Eb", u"b"},   // a unit whose low byte is 0x2E counts as "."
      {u"\\x.y\u015Cz", u""},  // and one whose low byte is 0x5C as "\"
  };
  for (const auto& c : cases) EXPECT_EQ(std::u16string(ExtensionOf(c.path.c_str())), c.extension);
}

}  // namespace
