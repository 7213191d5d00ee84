/*
 * Runs DetectPhone against simulated devices whose telephony lines come from JSON fixtures. Each
 * case builds its own device, compares the answer, then reads the host's counters to see that no
 * line or telephony session stays open. A second test checks the fixture reader itself, since a
 * misspelled failure step that was accepted would let a case pass without testing its failure.
 */
#include "core/detect_phone.h"

#include <gtest/gtest.h>

#include "host/fixtures/fixture.h"
#include "host/telephony/telephony_counters.h"
#include "tests/support/test_device.h"

namespace {

using nlohmann::json;

struct PhoneCase {
  const char* why;
  json fixture;
  bool expected;
};

TEST(DetectPhone, AnswersFromTheDevicesLinesAndReleasesEverything) {
  // The "fail" value names the step at which a line breaks. The last case shows that one broken
  // line does not end the search for a usable one.
  const PhoneCase cases[] = {
      {"no telephony settings", json::object(), false},
      {"shorthand with a phone", {{"phone", true}}, true},
      {"shorthand without a phone", {{"phone", false}}, false},
      {"no lines", {{"lines", json::array()}}, false},
      {"a modem only", {{"lines", {{{"name", "Modem"}}}}}, false},
      {"the name is compared exactly", {{"lines", {{{"name", "cellular line"}}}}}, false},
      {"the cellular line after another", {{"lines", {{{"name", "Modem"}}, {{"name", "Cellular Line"}}}}}, true},
      {"the line cannot be opened", {{"lines", {{{"name", "Cellular Line"}, {"fail", "open"}}}}}, false},
      {"no general information", {{"lines", {{{"name", "Cellular Line"}, {"fail", "generalInfo"}}}}}, false},
      {"version negotiation fails", {{"lines", {{{"name", "Cellular Line"}, {"fail", "apiVersion"}}}}}, false},
      {"extension negotiation fails", {{"lines", {{{"name", "Cellular Line"}, {"fail", "extVersion"}}}}}, false},
      {"a failing line before a good one",
       {{"lines", {{{"name", "Cellular Line"}, {"fail", "devCaps"}}, {{"name", "Cellular Line"}}}}},
       true},
  };
  for (const auto& c : cases) {
    testing_support::TestDevice device(c.fixture);
    ASSERT_TRUE(device.Ok()) << c.why;
    EXPECT_EQ(DetectPhone(), c.expected) << c.why;
    // Checked for the failing cases too, where an early return could skip the release.
    EXPECT_EQ(host::Telephony().openLines, 0) << c.why << ": the line is closed";
    EXPECT_EQ(host::Telephony().openApps, 0) << c.why << ": the library is shut down";
  }
}

TEST(DetectPhone, FixtureRejectsUnknownFailStep) {
  testing_support::TempDir dir;
  std::string error;
  EXPECT_FALSE(
      host::CreateDeviceFromFixture({{"lines", {{{"name", "x"}, {"fail", "dial"}}}}}, dir.Path() / "d", error));
  EXPECT_NE(error.find("lines[0].fail"), std::string::npos) << error;
  // A rejected fixture must leave no device directory behind.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "d"));
}

}  // namespace
