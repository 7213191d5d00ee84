// The window's screens of the device programs: an item shown by the store's
// own program is read back from the device, by folder and position.

#include <gtest/gtest.h>

#include <string>

#include "host/ui/sdl/program_screen.h"
#include "tests/support/test_device.h"

namespace sdl_tests {
namespace {

using host::ui::sdl::ProgramScreen;
using host::ui::sdl::ProgramScreenFor;
using nlohmann::json;
using nlohmann::ordered_json;

// The text of the first field with this label. A missing label gives "(none)", so that it cannot
// be mistaken for a field that is there but empty.
std::string Field(const ProgramScreen& screen, const std::string& label) {
  for (const auto& [name, text] : screen.fields) {
    if (name == label) return text;
  }
  return "(none)";
}

TEST(ProgramScreen, ShowsTheItemOfTheFolderAtItsPosition) {
  testing_support::TestDevice device(
      {{"timeZone", "UTC"},
       {"contacts",
        {{{"FirstName", "Ann"}, {"LastName", "Lee"}, {"CompanyName", "Acme Ltd"}},
         {{"FirstName", "Bob"}, {"LastName", "Ray"}, {"Email1Address", "bob@example.com"}}}},
       {"appointments", {{{"Subject", "Budget review"}, {"Location", "Room 1"}, {"Start", "2008-03-05T23:00:00"}}}},
       {"tasks", {{{"Subject", "Pay rent"}, {"DueDate", "2008-04-15"}}}}});
  // Stops here if the device could not be set up, since every case reads its items back.
  ASSERT_TRUE(device.Ok()) << device.Error();
  struct Case {
    // The store's folder number: in these cases 10 holds the contacts, 9 the appointments and 13
    // the tasks.
    int folder;
    int position;
    const char* title;
    const char* label;
    const char* text;
  };
  // Two contacts are stored, so position 3 is the first that cannot be read. That screen keeps its
  // folder's title and carries the message in a field without a label.
  const Case cases[] = {
      {10, 1, "Contacts", "Company", "Acme Ltd"},
      {10, 2, "Contacts", "E-mail", "bob@example.com"},  // the position counts from 1
      {9, 1, "Calendar", "Location", "Room 1"},
      {13, 1, "Tasks", "Subject", "Pay rent"},
      {10, 3, "Contacts", "", "This item cannot be read."},  // past the last item
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.title) + " " + std::to_string(c.position));
    const auto screen = ProgramScreenFor(
        ordered_json{{"type", "event"}, {"event", "display"}, {"folder", c.folder}, {"position", c.position}});
    // An item that cannot be read still gives a screen; no value is reserved for events that have
    // no program screen.
    ASSERT_TRUE(screen.has_value());
    EXPECT_EQ(screen->title, c.title);
    EXPECT_EQ(Field(*screen, c.label), c.text);
  }
  // This event gets a screen without naming a folder or a position, while a dialog event gets
  // none.
  EXPECT_TRUE(ProgramScreenFor(ordered_json{{"type", "event"}, {"event", "mail-display"}}).has_value());
  EXPECT_FALSE(ProgramScreenFor(ordered_json{{"type", "event"}, {"event", "dialog"}}).has_value());
}

}  // namespace
}  // namespace sdl_tests
