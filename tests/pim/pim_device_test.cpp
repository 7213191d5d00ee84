// A device made by the device tool from a fixture file, searched through its
// real store.db.

#include <gtest/gtest.h>

#include "host/device/device.h"
#include "search/pim/appointment_search.h"
#include "search/pim/contact_search.h"
#include "search/pim/pim_connection.h"
#include "search/pim/task_search.h"
#include "tests/pim/pim_search_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

using pim_testing::Query;

// The second contact is marked unreadable, and the appointment runs past midnight, so its start
// and end fall on different days.
constexpr char kFixture[] = R"({
  "contacts": [
    {"FirstName": "Ann", "LastName": "Lee", "CompanyName": "Acme Ltd",
     "HomeTelephoneNumber": "(555) 123-4567", "MobileTelephoneNumber": "5550000",
     "Email1Address": "ann@example.com", "Body": "met at the fair", "Categories": "Work"},
    {"LastName": "Broken", "unreadable": true}
  ],
  "appointments": [
    {"Subject": "Budget review", "Location": "Room 1", "Categories": "Work",
     "Start": "2008-03-05T23:00:00", "End": "2008-03-06T00:30:00", "Body": "bring figures"}
  ],
  "tasks": [
    {"Subject": "Pay rent", "Body": "by transfer", "StartDate": "2008-03-03", "DueDate": "2008-04-15"}
  ],
  "pim": "available"
})";

// Adds a current device to the shared search fixture. The base SetUp runs first, so options,
// counters and recorded displays are reset before the device exists.
class PimDeviceTest : public pim_testing::PimSearchTest {
 protected:
  void SetUp() override {
    PimSearchTest::SetUp();
    std::string error;
    auto device = testing_support::DeviceMadeByTool(kFixture, temp_.Path(), error);
    ASSERT_TRUE(device) << error;
    current_ = std::make_unique<host::ScopedDevice>(std::move(*device));
  }

 private:
  testing_support::TempDir temp_;
  // Declared after temp_ and so destroyed before it: the device stops being current before its
  // directory object goes away.
  std::unique_ptr<host::ScopedDevice> current_;
};

TEST_F(PimDeviceTest, ContactsAppointmentsAndTasks) {
  SearchContacts(contactResults, options_, matchCase_, Query(u"5551234"));
  ASSERT_EQ(contactResults.count, 1);
  EXPECT_EQ(contactResults.entries[0].firstName, u"Ann");
  EXPECT_EQ(contactResults.entries[0].company, u"Acme Ltd");
  EXPECT_EQ(contactResults.entries[0].email, u"ann@example.com");
  EXPECT_EQ(contactResults.entries[0].position, 1);
  SearchContacts(contactResults, options_, matchCase_, Query(u"5550000"));
  EXPECT_EQ(contactResults.count, 0) << "the mobile number is not searched";
  SearchContacts(contactResults, options_, matchCase_, Query(u"broken"));
  EXPECT_EQ(contactResults.count, 0) << "the unreadable contact is skipped";
  options_.contactCategories = 1;
  SearchContacts(contactResults, options_, matchCase_, Query(u"work"));
  EXPECT_EQ(contactResults.count, 1);

  SearchAppointments(appointmentResults, options_, matchCase_, Query(u"room"));
  ASSERT_EQ(appointmentResults.count, 1);
  EXPECT_EQ(appointmentResults.entries[0].subject, u"Budget review");
  EXPECT_EQ(appointmentResults.entries[0].when, u"3/5/2008 23:00  to  3/6/2008  0:30");

  SearchTasks(taskResults, options_, matchCase_, Query(u"pay"));
  ASSERT_EQ(taskResults.count, 1);
  EXPECT_EQ(taskResults.entries[0].dates, u"StartDate:3/3/2008  DueDate:4/15/2008");

  EXPECT_TRUE(PimOpenItem(platform::kFolderContacts, contactResults.entries[0].position));
  EXPECT_FALSE(PimOpenItem(platform::kFolderContacts, 2));
  ASSERT_EQ(host::RecordedPimDisplays().size(), 1u);
  EXPECT_EQ(host::RecordedPimDisplays()[0], (host::PimDisplayEvent{platform::kFolderContacts, 1}));
}

}  // namespace
