// The two cuts of a message's MIME text: the recipients out of its first
// "To:" and the content after its header block.

#include "search/messages/mime_text.h"

#include <gtest/gtest.h>

#include <string>

#include "base/text.h"

namespace {

struct Cut {
  const char16_t* why;
  std::u16string text;
  std::u16string expected;
};

// The text's bytes as the email search reads them, one per unit (every
// case's units lie below 256).
std::string Bytes(std::u16string_view text) {
  std::string bytes;
  for (char16_t unit : text) bytes.push_back(static_cast<char>(unit));
  return bytes;
}

TEST(CutRecipients, FromTheFirstToUpToTheFirstCloseAfterIt) {
  const Cut cases[] = {
      {u"the leading blank stays", u"From: a@x\r\nTo: Ann <a1>\r\n\r\nhi", u" Ann <a1>"},
      {u"a longer header name ending in To: comes first", u"Reply-To: r@x\r\nTo: Ann <a1>\r\n",
       u" r@x\r\nTo: Ann <a1>"},
      {u"the > may lie on a later line", u"To: a@x\r\nCc: Bob <b@x>\r\n", u" a@x\r\nCc: Bob <b@x>"},
      {u"no > after it: the rest of the line", u"To: a@x, b@x\r\nCc: c@x\r\n", u" a@x, b@x"},
      {u"no > and LF alone", u"To: a@x\nSubject: s\n", u" a@x"},
      {u"no > and no line ending", u"To: a@x", u" a@x"},
      {u"a lone CR is part of the line", u"To: a\rb\r\nCc: c\r\n", u" a\rb"},
      {u"a > before the To: does not count", u"Cc: <c@x>\r\nTo: a@x\r\n", u" a@x"},
      {u"case-sensitive", u"to: Ann <a1>\r\nTO: Bob <b1>\r\n", u""},
      {u"the first To: may lie in the body", u"From: a@x\r\n\r\nTo: nobody", u" nobody"},
      {u"nothing to cut", u"Subject: s\r\n\r\nbody\r\n", u""},
      {u"empty text", u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::u16string(CutRecipients(c.text)), c.expected) << Utf16ToUtf8(c.why);
    const std::string bytes = Bytes(c.text);
    EXPECT_EQ(std::string(CutRecipients(std::string_view(bytes))), Bytes(c.expected)) << Utf16ToUtf8(c.why);
  }
}

// Bytes above 127 are units like any other, never taken for a line ending,
// a colon or a ">".
TEST(MimeTextBytes, HighBytesCutAsTheirUnits) {
  const std::u16string text = u"Subject: caf\u00e9\r\nTo: \u00c5sa <\u00e5@x>\u00ff\r\n\u00a0\r\n\r\nbody\u00e9";
  const std::string bytes = Bytes(text);
  EXPECT_EQ(std::string(CutRecipients(std::string_view(bytes))), Bytes(CutRecipients(text)));
  EXPECT_EQ(ContentStart(std::string_view(bytes)), ContentStart(text));
  // A no-break space (0xA0) is not a blank: its line is no header line, and
  // the content begins with it.
  EXPECT_EQ(ContentStart(std::string_view(bytes)), text.find(u'\u00a0'));
}

TEST(ContentStart, TheContentFollowsTheHeaderBlock) {
  const Cut cases[] = {
      {u"an empty line closes the block", u"From: a\r\nTo: b\r\n\r\nthe body\r\n", u"the body\r\n"},
      {u"LF line endings", u"From: a\nTo: b\n\nthe body\n", u"the body\n"},
      {u"continuation lines belong to the block", u"Subject: a\r\n folded\r\n\tmore\r\n\r\nbody", u"body"},
      {u"a line without a colon begins the content", u"From: a\r\nplain line\r\nmore\r\n", u"plain line\r\nmore\r\n"},
      {u"no colon in the first line: all is content", u"Dear Ann,\r\nFrom: me\r\n", u"Dear Ann,\r\nFrom: me\r\n"},
      {u"an empty first line: the content follows it", u"\r\nbody: with colon\r\n", u"body: with colon\r\n"},
      {u"an empty first line, LF alone", u"\nbody", u"body"},
      {u"a lone CR does not end a line", u"From: a\rplain\r\n\r\nbody", u"body"},
      {u"a last line without ending is never judged", u"From: a\r\nplain", u""},
      {u"no line ending at all", u"just some text", u""},
      {u"the text ends inside the block", u"From: a\r\nTo: b\r\n", u""},
      {u"nothing after the empty line", u"Subject: s\r\n\r\n", u""},
      {u"empty text", u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::u16string(c.text.substr(ContentStart(c.text))), c.expected) << Utf16ToUtf8(c.why);
    const std::string bytes = Bytes(c.text);
    EXPECT_EQ(bytes.substr(ContentStart(std::string_view(bytes))), Bytes(c.expected)) << Utf16ToUtf8(c.why);
  }
}

}  // namespace
