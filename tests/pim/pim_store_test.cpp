// The host's personal-information store through the platform interface, on
// devices made from fixtures.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/fixtures/fixture.h"
#include "host/programs/display_log.h"
#include "host/store/common/database.h"
#include "host/store/pim/pim_counters.h"
#include "host/store/pim/pim_schema.h"
#include "platform/pim.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_device.h"

namespace {

using platform::Succeeded;
using testing_support::TestDevice;

// A started library, a created and logged-on application object.
struct Session {
  // Members are destroyed in reverse order, so the application object is released before the
  // library is stopped. Swapping these two would turn that round.
  platform::ComLibrary library;
  platform::PimApp app;
  // Starts as a failure, so a session whose application object could not be created counts as not
  // logged on, and the destructor skips Logoff.
  platform::HResult logon = platform::kResultFailed;

  Session() {
    platform::ComLibrary::Initialize(nullptr, platform::kCoInitMultithreaded, library);
    if (Succeeded(platform::PimApp::CreateInstance(
            platform::kClsidApplication, nullptr, platform::kClassContextInprocServer, platform::kIidPOutlookApp, app)))
      logon = app.Logon(0);
  }
  ~Session() {
    if (Succeeded(logon)) app.Logoff();
  }

  // Returns a collection that is not open when the folder or its items cannot be had, so callers
  // find out from IsOpen() or from a failing Item(). The folder object is released on return,
  // while the collection lives on without it.
  platform::PimItems Items(int32_t folderNumber) {
    platform::PimFolder folder;
    platform::PimItems items;
    if (Succeeded(app.GetDefaultFolder(folderNumber, folder))) folder.GetItems(items);
    return items;
  }
};

class PimStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::PimStoreCounters() = {};
    host::ClearRecordedPimDisplays();
  }
  // Runs after the test body has ended and its local handles are destroyed, so anything still
  // counted here was really left unreleased.
  void TearDown() override { EXPECT_TRUE(host::PimStoreCounters().AllReleased()); }

 private:
  host::PimDisplayLog displays_;
};

// Positions follow the order in these arrays, counted from 1: contact 2 is the unreadable one and
// contact 3 is Cy. The second appointment and the second task have no dates, for the tests of
// unset values.
const nlohmann::json kFixture = nlohmann::json::parse(R"({
  "contacts": [
    {"FirstName": "Ann", "LastName": "Lee", "CompanyName": "Acme Ltd",
     "HomeTelephoneNumber": "(555) 123-4567", "MobileTelephoneNumber": "5550000",
     "Email1Address": "ann@example.com", "Body": "met at the fair", "Categories": "Work"},
    {"LastName": "Broken", "unreadable": true},
    {"FirstName": "Cy"}
  ],
  "appointments": [
    {"Subject": "Budget review", "Location": "Room 1", "Categories": "Work",
     "Start": "2008-03-05T23:00:00", "End": "2008-03-06T00:30:00", "Body": "bring figures"},
    {"Subject": "No dates"}
  ],
  "tasks": [
    {"Subject": "Pay rent", "Body": "by transfer", "StartDate": "2008-03-03", "DueDate": "2008-04-15"},
    {"Subject": "Someday"}
  ],
  "pim": "available"
})");

std::u16string Text(const platform::BString& string) { return std::u16string(string.View()); }

TEST_F(PimStoreTest, ItemsInTheOrderTheyWereAdded) {
  TestDevice device(kFixture);
  Session session;
  ASSERT_TRUE(Succeeded(session.logon));
  platform::PimItems contacts = session.Items(platform::kFolderContacts);
  ASSERT_TRUE(contacts.IsOpen());
  int32_t count = 0;
  ASSERT_TRUE(Succeeded(contacts.GetCount(count)));
  // The unreadable contact is counted too; it is refused when fetched, not hidden. That is why Cy
  // is at position 3 and not 2.
  EXPECT_EQ(count, 3);

  platform::PimContact first, third;
  ASSERT_TRUE(Succeeded(contacts.Item(1, first)));
  platform::BString text;
  first.GetFirstName(text);
  EXPECT_EQ(Text(text), u"Ann");
  first.GetHomeTelephoneNumber(text);
  EXPECT_EQ(Text(text), u"(555) 123-4567");
  // The same text object still holds the phone number from the call before, so the empty result
  // shows that the getter replaces the old value.
  first.GetSpouse(text);
  EXPECT_EQ(Text(text), u"") << "a property that is not set reads as an empty text";
  ASSERT_TRUE(Succeeded(contacts.Item(3, third)));
  third.GetFirstName(text);
  EXPECT_EQ(Text(text), u"Cy");
}

TEST_F(PimStoreTest, ItemsHeldTogetherEachReadTheirOwnRow) {
  // An item's values are read when a getter asks, after other items were
  // fetched in any order, and after its collection is gone.
  TestDevice device(kFixture);
  Session session;
  // Declared outside the block so that the items outlive the collection they came from. Two of
  // them stand for the same row, fetched before and after another one.
  platform::PimContact first, third, firstAgain;
  {
    platform::PimItems contacts = session.Items(platform::kFolderContacts);
    ASSERT_TRUE(Succeeded(contacts.Item(1, first)));
    ASSERT_TRUE(Succeeded(contacts.Item(3, third)));
    ASSERT_TRUE(Succeeded(contacts.Item(1, firstAgain)));
  }
  platform::BString text;
  // The last fetch was contact 1, yet contact 3 is read first and the reads then alternate. Items
  // that shared one current row would return the wrong person's values here.
  ASSERT_TRUE(Succeeded(third.GetFirstName(text)));
  EXPECT_EQ(Text(text), u"Cy");
  ASSERT_TRUE(Succeeded(first.GetLastName(text)));
  EXPECT_EQ(Text(text), u"Lee");
  ASSERT_TRUE(Succeeded(third.GetLastName(text)));
  EXPECT_EQ(Text(text), u"");
  ASSERT_TRUE(Succeeded(firstAgain.GetCompanyName(text)));
  EXPECT_EQ(Text(text), u"Acme Ltd");
  ASSERT_TRUE(Succeeded(first.GetFirstName(text)));
  EXPECT_EQ(Text(text), u"Ann");
}

TEST_F(PimStoreTest, StringsKeepTheStoredBytesAndConvertThemWhenAsked) {
  TestDevice device(
      nlohmann::json{{"contacts", {{{"FirstName", "Zo\u00eb"}, {"LastName", "Lee"}}, {{"FirstName", "Al"}}}}});
  Session session;
  platform::BString first, last;
  {
    platform::PimItems contacts = session.Items(platform::kFolderContacts);
    platform::PimContact ann, al;
    ASSERT_TRUE(Succeeded(contacts.Item(1, ann)));
    ASSERT_TRUE(Succeeded(ann.GetFirstName(first)));
    ASSERT_TRUE(Succeeded(ann.GetLastName(last)));
    ASSERT_TRUE(Succeeded(contacts.Item(2, al)));  // the statement leaves Ann's row
    ASSERT_TRUE(Succeeded(al.GetLastName(last)));  // and a string takes a new value
  }
  const auto stored = first.Stored();
  EXPECT_EQ(std::string(stored.begin(), stored.end()), "Zo\xc3\xab") << "as the store holds it";
  EXPECT_EQ(Text(first), u"Zo\u00eb") << "after its item, its row and its collection are gone";
  EXPECT_TRUE(last.Stored().empty());
  EXPECT_EQ(Text(last), u"");
}

TEST_F(PimStoreTest, AColumnTheTableLacksIsNotSet) {
  TestDevice device(kFixture);
  {
    auto store = host::Database::Open(device.Root() / "store.db", host::OpenMode::ReadWrite);
    ASSERT_TRUE(store);
    ASSERT_TRUE(
        store->Execute("ALTER TABLE pim_contacts DROP COLUMN LastName;"
                       "ALTER TABLE pim_appointments DROP COLUMN Start;"
                       "ALTER TABLE pim_contacts DROP COLUMN unreadable"))
        << store->LastError();
  }
  Session session;
  platform::PimItems contacts = session.Items(platform::kFolderContacts);
  platform::PimContact contact;
  ASSERT_TRUE(Succeeded(contacts.Item(2, contact))) << "without the column no item is unreadable";
  platform::BString text;
  ASSERT_TRUE(Succeeded(contact.GetLastName(text)));
  EXPECT_EQ(Text(text), u"") << "not the column's name";
  platform::PimItems appointments = session.Items(platform::kFolderCalendar);
  platform::PimAppointment appointment;
  ASSERT_TRUE(Succeeded(appointments.Item(1, appointment)));
  platform::Date start = 0;
  EXPECT_FALSE(Succeeded(appointment.GetStart(start)));
  ASSERT_TRUE(Succeeded(appointment.GetSubject(text)));
  EXPECT_EQ(Text(text), u"Budget review");
}

TEST_F(PimStoreTest, PositionsThatCannotBeHandedOut) {
  TestDevice device(kFixture);
  Session session;
  platform::PimItems contacts = session.Items(platform::kFolderContacts);
  platform::PimContact contact;
  EXPECT_FALSE(Succeeded(contacts.Item(2, contact))) << "unreadable";
  EXPECT_FALSE(contact.IsOpen());
  EXPECT_FALSE(Succeeded(contacts.Item(0, contact))) << "positions are 1-based";
  EXPECT_FALSE(Succeeded(contacts.Item(4, contact))) << "past the count";
  platform::PimTask task;
  // Contact 1 can be read, so the failure comes from asking for it as a task and not from its
  // position.
  EXPECT_FALSE(Succeeded(contacts.Item(1, task))) << "a contact is not a task";
  // The four calls to Item above, for positions 2, 0, 4 and 1, all failed, and all of them are
  // counted as fetches.
  EXPECT_EQ(host::PimStoreCounters().itemFetches, 4);

  platform::PimFolder folder;
  EXPECT_FALSE(Succeeded(session.app.GetDefaultFolder(11, folder))) << "not a default folder number";
}

// A walk fetches every item into one object: each fetch replaces the item it
// held, whichever collection it came from, and a failed one leaves it empty.
TEST_F(PimStoreTest, AFetchIntoAnOpenItemReplacesIt) {
  TestDevice device(kFixture);
  Session session;
  platform::PimItems contacts = session.Items(platform::kFolderContacts);
  platform::PimContact contact;
  platform::BString name;
  ASSERT_TRUE(Succeeded(contacts.Item(1, contact)));
  ASSERT_TRUE(Succeeded(contact.GetFirstName(name)));
  EXPECT_EQ(Text(name), u"Ann");
  ASSERT_TRUE(Succeeded(contacts.Item(3, contact)));
  ASSERT_TRUE(Succeeded(contact.GetFirstName(name)));
  EXPECT_EQ(Text(name), u"Cy");
  EXPECT_EQ(host::PimStoreCounters().items, 1);
  EXPECT_TRUE(Succeeded(contact.Display()));
  ASSERT_EQ(host::RecordedPimDisplays().size(), 1u);
  EXPECT_EQ(host::RecordedPimDisplays()[0], (host::PimDisplayEvent{platform::kFolderContacts, 3}));

  platform::PimItems again = session.Items(platform::kFolderContacts);
  contacts = platform::PimItems();
  ASSERT_TRUE(Succeeded(again.Item(1, contact)));
  ASSERT_TRUE(Succeeded(contact.GetLastName(name)));
  EXPECT_EQ(Text(name), u"Lee") << "the item reads from the collection it came from";

  EXPECT_FALSE(Succeeded(again.Item(2, contact))) << "unreadable";
  EXPECT_FALSE(contact.IsOpen());
  EXPECT_EQ(host::PimStoreCounters().items, 0);
}

TEST_F(PimStoreTest, PositionsFollowTheIdsInAnyOrderTheyAreAskedFor) {
  TestDevice device(nlohmann::json{
      {"contacts", {{{"FirstName", "A"}}, {{"FirstName", "B"}}, {{"FirstName", "C"}}, {{"FirstName", "D"}}}}});
  {
    // Ids with gaps, one below zero: the order is the ids' order.
    auto store = host::Database::Open(device.Root() / "store.db", host::OpenMode::ReadWrite);
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Execute("UPDATE pim_contacts SET id = -5 WHERE id = 1"));
    ASSERT_TRUE(store->Execute("UPDATE pim_contacts SET id = 100 WHERE id = 3"));
  }
  Session session;
  platform::PimItems contacts = session.Items(platform::kFolderContacts);
  int32_t count = 0;
  ASSERT_TRUE(Succeeded(contacts.GetCount(count)));
  EXPECT_EQ(count, 4);
  struct Ask {
    int32_t position;
    const char16_t* name;
  };
  const Ask asks[] = {{4, u"C"}, {1, u"A"}, {3, u"D"}, {2, u"B"}, {4, u"C"}, {2, u"B"}};
  for (const Ask& ask : asks) {
    platform::PimContact contact;
    ASSERT_TRUE(Succeeded(contacts.Item(ask.position, contact))) << ask.position;
    platform::BString name;
    ASSERT_TRUE(Succeeded(contact.GetFirstName(name)));
    EXPECT_EQ(Text(name), ask.name) << ask.position;
  }
  platform::PimContact none;
  EXPECT_FALSE(Succeeded(contacts.Item(5, none)));
}

TEST_F(PimStoreTest, DatesAreLocalWallClockTimes) {
  // A copy, as the shared fixture is constant and used by the other tests.
  nlohmann::json fixture = kFixture;
  fixture["timeZone"] = "America/New_York";  // the zone plays no part in a DATE
  TestDevice device(fixture);
  Session session;
  platform::PimItems appointments = session.Items(platform::kFolderCalendar);
  platform::PimAppointment appointment;
  ASSERT_TRUE(Succeeded(appointments.Item(1, appointment)));
  platform::Date start = 0, end = 0;
  ASSERT_TRUE(Succeeded(appointment.GetStart(start)));
  ASSERT_TRUE(Succeeded(appointment.GetEnd(end)));
  SystemTime fields;
  ASSERT_TRUE(platform::VariantTimeToSystemTime(start, fields));
  // The stored 23:00 on the 5th and 00:30 on the 6th come back unchanged. A shift to or from UTC
  // by New York's five hours in early March would move the hour, and for the start also the day.
  EXPECT_EQ(fields.day, 5);
  EXPECT_EQ(fields.hour, 23);
  ASSERT_TRUE(platform::VariantTimeToSystemTime(end, fields));
  EXPECT_EQ(fields.day, 6);
  EXPECT_EQ(fields.minute, 30);

  platform::PimAppointment undated;
  ASSERT_TRUE(Succeeded(appointments.Item(2, undated)));
  // Appointments and tasks differ here: an unset appointment date is a failure, while an unset
  // task date succeeds with a special value.
  EXPECT_FALSE(Succeeded(undated.GetStart(start))) << "an appointment without a start has no date to read";
}

TEST_F(PimStoreTest, TaskDatesNotSetReadAsTheNoDateValue) {
  TestDevice device(kFixture);
  Session session;
  platform::PimItems tasks = session.Items(platform::kFolderTasks);
  platform::PimTask dated, undated;
  ASSERT_TRUE(Succeeded(tasks.Item(1, dated)));
  ASSERT_TRUE(Succeeded(tasks.Item(2, undated)));
  platform::Date date = 0;
  ASSERT_TRUE(Succeeded(dated.GetDueDate(date)));
  SystemTime fields;
  ASSERT_TRUE(platform::VariantTimeToSystemTime(date, fields));
  EXPECT_EQ(fields.month, 4);
  EXPECT_EQ(fields.day, 15);
  ASSERT_TRUE(Succeeded(undated.GetStartDate(date)));
  // A DATE counts days from 30 December 1899, so 949998 is 1 January 4501. The call succeeds, so a
  // caller has to compare the value to learn that no date is set.
  EXPECT_EQ(date, 949998.0);
  ASSERT_TRUE(Succeeded(undated.GetDueDate(date)));
  EXPECT_EQ(date, 949998.0);
}

// Objects handed out stay usable, and are taken back, whatever order they
// are released in.
TEST_F(PimStoreTest, ReleaseInAnyOrder) {
  TestDevice device(kFixture);
  // Both handles are declared outside the session's block, so they outlive the logon, the
  // application object and the library start they came from.
  platform::PimItems tasks;
  platform::PimTask task;
  {
    Session session;
    tasks = session.Items(platform::kFolderTasks);
  }  // logged off, application object released, library stopped
  ASSERT_TRUE(tasks.IsOpen());
  ASSERT_TRUE(Succeeded(tasks.Item(1, task)));
  // Assigning an empty handle releases the collection while its task is still held; the subject is
  // then read from the task alone.
  tasks = platform::PimItems();
  platform::BString subject;
  ASSERT_TRUE(Succeeded(task.GetSubject(subject)));
  EXPECT_EQ(Text(subject), u"Pay rent");
  // The subject string and the task are still held at this point. They are released when the test
  // body ends, before TearDown checks the counters.
  EXPECT_EQ(host::PimStoreCounters().strings, 1);
  EXPECT_EQ(host::PimStoreCounters().items, 1);
}

// A string's stored bytes go with it when it is moved; the string moved
// from holds nothing, and a string refilled holds only its new text.
TEST_F(PimStoreTest, StringsMovedAndRefilled) {
  TestDevice device(kFixture);
  Session session;
  platform::PimItems tasks = session.Items(platform::kFolderTasks);
  platform::PimTask task;
  ASSERT_TRUE(Succeeded(tasks.Item(1, task)));
  platform::BString subject;
  ASSERT_TRUE(Succeeded(task.GetSubject(subject)));
  platform::BString moved(std::move(subject));
  EXPECT_TRUE(subject.Stored().empty());
  EXPECT_TRUE(subject.View().empty());
  EXPECT_EQ(std::string(moved.Stored().begin(), moved.Stored().end()), "Pay rent");
  platform::BString assigned;
  assigned = std::move(moved);
  EXPECT_TRUE(moved.Stored().empty());
  EXPECT_EQ(Text(assigned), u"Pay rent");
  ASSERT_TRUE(Succeeded(tasks.Item(2, task)));
  ASSERT_TRUE(Succeeded(task.GetSubject(assigned)));
  EXPECT_EQ(std::string(assigned.Stored().begin(), assigned.Stored().end()), "Someday");
  EXPECT_EQ(Text(assigned), u"Someday");
}

TEST_F(PimStoreTest, DisplayIsRecordedWithFolderAndPosition) {
  TestDevice device(kFixture);
  Session session;
  platform::PimItems tasks = session.Items(platform::kFolderTasks);
  platform::PimTask task;
  ASSERT_TRUE(Succeeded(tasks.Item(2, task)));
  EXPECT_TRUE(Succeeded(task.Display()));
  // This handle was never filled by Item, so Display has nothing to show. It must fail without
  // adding an event, hence the size of 1 below.
  platform::PimTask notFetched;
  EXPECT_FALSE(Succeeded(notFetched.Display()));
  ASSERT_EQ(host::RecordedPimDisplays().size(), 1u);
  EXPECT_EQ(host::RecordedPimDisplays()[0], (host::PimDisplayEvent{platform::kFolderTasks, 2}));
}

TEST_F(PimStoreTest, ComponentLibraryAndApplicationObject) {
  TestDevice device(kFixture);
  platform::PimApp app;
  EXPECT_FALSE(Succeeded(platform::PimApp::CreateInstance(
      platform::kClsidApplication, nullptr, platform::kClassContextInprocServer, platform::kIidPOutlookApp, app)))
      << "needs the library started";
  platform::ComLibrary first, second;
  EXPECT_EQ(platform::ComLibrary::Initialize(nullptr, platform::kCoInitMultithreaded, first), platform::kResultOk);
  EXPECT_EQ(platform::ComLibrary::Initialize(nullptr, platform::kCoInitMultithreaded, second),
            platform::kResultAlreadyStarted);
  EXPECT_EQ(host::PimStoreCounters().comStarts, 2) << "each start needs its own stop";
  EXPECT_FALSE(Succeeded(platform::PimApp::CreateInstance(
      platform::kIidPOutlookApp, nullptr, platform::kClassContextInprocServer, platform::kIidPOutlookApp, app)))
      << "the interface is not the class";
  EXPECT_FALSE(app.IsCreated());
  EXPECT_FALSE(Succeeded(app.Logon(0)));
}

TEST_F(PimStoreTest, UnavailableStoreCannotBeCreated) {
  // The fixture holds no items, just the setting that makes creation fail; Session then never
  // tries to log on.
  TestDevice device(nlohmann::json{{"pim", "unavailable"}});
  Session session;
  EXPECT_FALSE(session.app.IsCreated());
}

TEST_F(PimStoreTest, LogonFailsWithoutAUsableStore) {
  TestDevice device(kFixture);
  const auto store = device.Root() / "store.db";
  {
    SCOPED_TRACE("locked by another writer");
    auto writer = host::Database::Open(store, host::OpenMode::ReadWrite);
    // The exclusive transaction stays open while the session tries to log on, so the logon meets a
    // locked database.
    ASSERT_TRUE(writer && writer->Execute("BEGIN EXCLUSIVE"));
    Session session;
    EXPECT_FALSE(Succeeded(session.logon));
    // Ends the transaction and its lock before the next block overwrites the file.
    writer->Execute("COMMIT");
  }
  {
    SCOPED_TRACE("corrupt");
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the logon. SQLite does not look at a file's content until it first reads it, so opening
    // alone would not reveal the damage.
    std::ofstream(store, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    Session session;
    EXPECT_FALSE(Succeeded(session.logon));
  }
  {
    SCOPED_TRACE("missing");
    std::filesystem::remove(store);
    Session session;
    EXPECT_FALSE(Succeeded(session.logon));
    // SQLite can create a missing database when it opens one for writing. An empty store made that
    // way would hide the loss, so the file must still be absent.
    EXPECT_FALSE(std::filesystem::exists(store)) << "a read-only logon creates nothing";
  }
}

TEST_F(PimStoreTest, AStoreWithoutTheTablesHasNoItems) {
  TestDevice device(kFixture);
  {
    auto writer = host::Database::Open(device.Root() / "store.db", host::OpenMode::ReadWrite);
    ASSERT_TRUE(writer && writer->Execute("DROP TABLE pim_tasks"));
  }
  Session session;
  ASSERT_TRUE(Succeeded(session.logon));
  platform::PimFolder folder;
  // Logon and the folder still succeed without the table; the lack of it shows when the folder's
  // items are asked for.
  ASSERT_TRUE(Succeeded(session.app.GetDefaultFolder(platform::kFolderTasks, folder)));
  platform::PimItems items;
  EXPECT_FALSE(Succeeded(folder.GetItems(items)));
  EXPECT_FALSE(items.IsOpen());
}

// Every property of every kind can be given by a fixture and is stored.
TEST_F(PimStoreTest, FixturesTakeEveryProperty) {
  nlohmann::json fixture = nlohmann::json::object();
  for (const auto* schema : {&host::kContactsSchema, &host::kCalendarSchema, &host::kTasksSchema}) {
    nlohmann::json item = nlohmann::json::object();
    for (const auto& property : schema->properties) {
      const std::string name(property.name);
      switch (property.type) {
        case host::PimValueType::Text:
          item[name] = "v " + name;
          break;
        case host::PimValueType::Date:
          item[name] = "2008-03-05T10:00";
          break;
        case host::PimValueType::Flag:
          item[name] = true;
          break;
        case host::PimValueType::Number:
          item[name] = 2;
          break;
      }
    }
    fixture[std::string(schema->fixtureKey)] = nlohmann::json::array({item});
  }
  TestDevice device(fixture);
  ASSERT_TRUE(device.Ok());
  auto store = host::Database::Open(device.Root() / "store.db", host::OpenMode::ReadOnly);
  ASSERT_TRUE(store);
  auto row = store->Prepare(
      host::PimSelectRowsSql(host::kContactsSchema, host::TableColumns(*store, host::kContactsSchema.table)));
  row.Bind(1, int64_t{1});
  ASSERT_EQ(row.Step(), host::Statement::StepResult::Row);
  const auto mobile = host::FindPimProperty(host::kContactsSchema, "MobileTelephoneNumber");
  ASSERT_TRUE(mobile);
  EXPECT_EQ(row.ColumnText(static_cast<int>(*mobile)), "v MobileTelephoneNumber");
}

TEST(PimFixture, BadItemsAreErrorsNamingTheKey) {
  struct Case {
    const char* fixture;
    // Part of the error text that must occur in it. Where it is just the path of a key, the rest
    // of the wording may change freely.
    const char* message;
  };
  // The dates fail in different ways: month 13, a zone suffix on what must be a local time, and
  // the year 99, below the year 100 where DATE begins. A flag must be true or false and not 1, and
  // a number must be whole.
  const Case cases[] = {
      {R"({"contacts": [{"FirstName": "Ann", "Nick": "A"}]})", "contacts[0]: unknown property \"Nick\""},
      {R"({"tasks": [{"Start": "2008-03-05"}]})", "tasks[0]: unknown property \"Start\""},
      {R"({"contacts": [{"FirstName": 5}]})", "contacts[0].FirstName"},
      {R"({"appointments": [{"Start": "2008-13-01"}]})", "appointments[0].Start"},
      {R"({"appointments": [{"Start": "2008-03-05T10:00Z"}]})", "appointments[0].Start"},
      {R"({"appointments": [{"Start": "0099-12-31"}]})", "appointments[0].Start"},
      {R"({"appointments": [{"AllDayEvent": 1}]})", "appointments[0].AllDayEvent"},
      {R"({"tasks": [{"Importance": 1.5}]})", "tasks[0].Importance"},
      {R"({"tasks": [{"Subject": "x", "unreadable": "yes"}]})", "tasks[0].unreadable"},
      {R"({"tasks": {"Subject": "x"}})", "tasks"},
      {R"({"contacts": ["Ann"]})", "contacts[0]"},
      {R"({"pim": "maybe"})", "pim"},
  };
  for (const auto& c : cases) {
    // A new directory for each case, so the check that no device directory exists cannot be upset
    // by an earlier case.
    testing_support::TempDir temp;
    std::string error;
    EXPECT_FALSE(host::CreateDeviceFromFixture(nlohmann::json::parse(c.fixture), temp.Path() / "device", error))
        << c.fixture;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.fixture << " gave: " << error;
    // A refused fixture must leave no half-made device behind.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "device")) << c.fixture;
  }
}

}  // namespace
