#pragma once
// What the email-search tests share: a fixture that finds subjects for a
// query under chosen field options, and a message that both editions read
// alike.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/options.h"
#include "search/messages/email_search.h"
#include "tests/messages/message_test_support.h"
#include "tests/support/device_footprint.h"

namespace email_search_testing {

using nlohmann::json;
using Subjects = std::vector<std::string>;
using message_testing::Column;
using message_testing::Query;

class EmailSearchTest : public message_testing::MessageStoreTest {
 protected:
  void ReleaseKept() override { message_testing::FreeEntryIds(emailResults); }

  // The subjects an email search finds; the search leaves the device as it found it.
  Subjects Found(std::u16string_view query) {
    const testing_support::DeviceLeftAsFound unchanged("an email search");
    SearchEmail(emailResults, emailViewRecords, options_, matchCase_, Query(query));
    return Column(emailResults, &EmailResult::subject);
  }

  void OnlyField(int32_t SearchOptions::*field) {
    for (auto f : kFields) options_.*f = f == field ? 1 : 0;
  }
  void AllFieldsBut(int32_t SearchOptions::*field) {
    for (auto f : kFields) options_.*f = f == field ? 0 : 1;
  }

  static constexpr int32_t SearchOptions::*kFields[] = {&SearchOptions::mailSender, &SearchOptions::mailRecipients,
                                                        &SearchOptions::mailSubject, &SearchOptions::mailContent};
};

// A message that both editions read alike: the MIME text and the recipient
// table name the same recipient, the body is the MIME text's content.
inline json Message(const std::string& subject, const std::string& sender, const std::string& recipient,
                    const std::string& content) {
  return {{"subject", subject},
          {"sender", sender},
          {"mime", "From: " + sender + "\r\nTo: Someone <" + recipient + ">\r\nSubject: " + subject + "\r\n\r\n" +
                       content + "\r\n"},
          {"body", content + "\r\n"},
          {"recipients", {{{"name", "Someone"}, {"address", recipient}}}}};
}

}  // namespace email_search_testing
