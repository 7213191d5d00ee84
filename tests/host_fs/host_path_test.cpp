#include "host/fs/host_path.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/test_device.h"

namespace {

using host::DeviceNameToHost;
using host::HostNameToDevice;

// The escape unit of one host byte.
char16_t Escape(unsigned char byte) { return static_cast<char16_t>(host::kHostByteEscape + byte); }

// Every byte below 0x80 that is its own unit in a device name, in order.
std::string PlainAscii() {
  std::string bytes;
  for (int byte = 0x20; byte < 0x80; ++byte) {
    if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(byte)) == std::string_view::npos)
      bytes.push_back(static_cast<char>(byte));
  }
  return bytes;
}

std::u16string PlainAsciiUnits() {
  const std::string bytes = PlainAscii();
  return {bytes.begin(), bytes.end()};
}

struct NameCase {
  const char* why;
  std::string host;
  std::u16string device;
};

const NameCase kNameCases[] = {
    {"plain ASCII stays", "Budget.doc", u"Budget.doc"},
    {"UTF-8 becomes its characters", "caf\xc3\xa9 \xe2\x82\xac", u"caf\u00e9 \u20ac"},
    {"a character outside the basic plane becomes a surrogate pair", "\xf0\x9f\x98\x80.txt", u"\U0001F600.txt"},
    {"a backslash cannot be in a device name", "a\\b", std::u16string(u"a") + Escape('\\') + u"b"},
    {"nor the other characters a name cannot hold",
     "<:\"|?*>",
     {Escape('<'), Escape(':'), Escape('"'), Escape('|'), Escape('?'), Escape('*'), Escape('>')}},
    {"control bytes", "\x01x\x1f", {Escape(0x01), u'x', Escape(0x1f)}},
    {"a byte that is not UTF-8", "bad\xff", std::u16string(u"bad") + Escape(0xff)},
    {"a cut-off sequence, each byte on its own", "\xe2\x82", {Escape(0xe2), Escape(0x82)}},
    {"an encoded surrogate is not UTF-8", "\xed\xa0\x80", {Escape(0xed), Escape(0xa0), Escape(0x80)}},
    {"a character of the escape range is escaped byte by byte",
     "\xef\x9d\x81",
     {Escape(0xef), Escape(0x9d), Escape(0x81)}},
    {"the character just past the escape range stays", "\xef\xa0\x80", u"\uF800"},
    // The edges of a run of plain ASCII.
    {"a name of only ASCII that stands for itself, space and DEL included", PlainAscii(), PlainAsciiUnits()},
    {"an escape right after a run", "report 2008?", std::u16string(u"report 2008") + Escape('?')},
    {"a run right after an escape", "|pipe", std::u16string(1, Escape('|')) + u"pipe"},
    {"each forbidden character between runs",
     "a\\b:c*d?e\"f<g>h|i",
     {u'a', Escape('\\'), u'b', Escape(':'), u'c', Escape('*'), u'd', Escape('?'), u'e', Escape('"'), u'f', Escape('<'),
      u'g', Escape('>'), u'h', Escape('|'), u'i'}},
    {"control bytes at both ends of a run",
     "\x1f"
     "ab\x0a",
     {Escape(0x1f), u'a', u'b', Escape(0x0a)}},
    {"a character of two bytes between runs",
     "ab\xc3\xa9"
     "cd",
     u"ab\u00e9cd"},
    {"a lone byte of 0x80 or more between runs",
     "ab\x80"
     "cd\xff",
     {u'a', u'b', Escape(0x80), u'c', u'd', Escape(0xff)}},
};

TEST(HostNames, MapBothWays) {
  for (const auto& c : kNameCases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(HostNameToDevice(c.host), c.device);
    EXPECT_EQ(DeviceNameToHost(c.device), c.host);
  }
}

// Every byte name comes back as it was, through a device name that holds no
// character a device name cannot hold and is well-formed UTF-16.
TEST(HostNames, RandomByteNamesRoundTrip) {
  std::mt19937 random(20080105);
  std::uniform_int_distribution<int> length(1, 40);
  // Bytes near the interesting ranges: ASCII, continuation bytes, lead bytes, EF.
  const std::string alphabet =
      std::string("aZ.\\:?\x01\x7f\x80\xbf\xc3\xa9\xe2\x82\xac\xed\xa0\xef\x9c\x9d\x9f\xf0\x9f\xf4\xff");
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> anyByte(1, 255);
  for (int round = 0; round < 20000; ++round) {
    std::string name;
    const int n = length(random);
    for (int i = 0; i < n; ++i) {
      char byte = round % 2 ? alphabet[pick(random)] : static_cast<char>(anyByte(random));
      if (byte == '/') byte = 'x';
      name.push_back(byte);
    }
    if (name == "." || name == "..") continue;
    const std::u16string device = HostNameToDevice(name);
    ASSERT_LE(device.size(), name.size());
    for (std::size_t i = 0; i < device.size(); ++i) {
      const char16_t unit = device[i];
      ASSERT_TRUE(unit >= 0x20 && std::u16string_view(u"\\/:*?\"<>|").find(unit) == std::u16string_view::npos);
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        ASSERT_TRUE(i + 1 < device.size() && device[i + 1] >= 0xDC00 && device[i + 1] <= 0xDFFF);
        ++i;
      } else {
        ASSERT_FALSE(unit >= 0xDC00 && unit <= 0xDFFF);
      }
    }
    ASSERT_EQ(DeviceNameToHost(device), name);
  }
}

// A device name maps to a host name only when that host name maps back to it.
TEST(HostNames, RandomDeviceNamesAreRefusedOrRoundTrip) {
  std::mt19937 random(4711);
  const std::u16string alphabet = {u'a',         u'.',         u'\u00e9',    0xD83D,       0xDE00,
                                   0xDC00,       Escape('a'),  Escape(0xc3), Escape(0xa9), Escape(0xff),
                                   Escape('\\'), Escape(0x80), u':',         0xF6FF,       0xF800};
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(1, 8);
  int mapped = 0;
  for (int round = 0; round < 20000; ++round) {
    std::u16string name;
    for (int i = length(random); i > 0; --i) name.push_back(alphabet[pick(random)]);
    const auto hostName = DeviceNameToHost(name);
    if (!hostName) continue;
    ++mapped;
    ASSERT_EQ(hostName->find_first_of(std::string("/\0", 2)), std::string::npos);
    ASSERT_EQ(HostNameToDevice(*hostName), name);
  }
  EXPECT_GT(mapped, 1000);  // the test does look at names that map
}

TEST(HostNames, NamesNoHostNameMapsToAreRefused) {
  const std::u16string refused[] = {
      u"a:b",                          // a character no device name holds
      u"a/b",                          // the host's separator
      std::u16string(1, 0xD800),       // a lone surrogate
      std::u16string(1, Escape('A')),  // an escape where the host has a plain "A"
      std::u16string(1, Escape('/')),  // would split a host path
      std::u16string(1, Escape(0)),    // would cut a host name
      std::u16string(1, Escape('.')),  // would be "."
      u".",
      u"..",
      {Escape(0xc3), Escape(0xa9)},  // the bytes of "é", which the host spells as a character
  };
  for (const auto& name : refused) EXPECT_FALSE(DeviceNameToHost(name).has_value()) << name.size();
}

TEST(DevicePaths, StayBelowTheDevicesFolder) {
  testing_support::TestDevice device;
  ASSERT_TRUE(device.Ok());
  const auto fs = device.Fs();
  struct Case {
    std::u16string devicePath;
    std::optional<std::filesystem::path> host;
  } cases[] = {
      {u"\\", fs},
      {u"\\My Documents\\Budget.doc", fs / "My Documents" / "Budget.doc"},
      {u"\\a\\\\b\\", fs / "a" / "b"},  // empty components are skipped
      {std::u16string(u"\\a") + Escape('\\') + u"b", fs / "a\\b"},
      {u"\\..", std::nullopt},
      {u"\\a\\..\\..\\etc", std::nullopt},
      {u"\\a\\.\\b", std::nullopt},
      {std::u16string(u"\\") + Escape('.') + Escape('.'), std::nullopt},
      {std::u16string(u"\\a") + Escape('/') + u"..", std::nullopt},
      {u"a\\b", std::nullopt},  // not a device path
      {u"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(host::DevicePathToHost(c.devicePath), c.host) << c.devicePath.size();
}

}  // namespace
