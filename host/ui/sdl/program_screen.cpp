/*
 * Builds the title and labelled fields that stand in for a device program's screen when an event
 * asks for one. ProgramScreenFor picks the screen by event name; for a "display" event it has
 * ReadItem fetch the item through the PIM store, and Add turns each readable property into a
 * field. Failures on the way are not reported: they leave fields out, and a screen left with none
 * gets a single message instead.
 */
#include "host/ui/sdl/program_screen.h"

#include <cstdio>

#include "base/text.h"
#include "platform/pim.h"

namespace host::ui::sdl {

namespace {

// These numbers arrive in the event, go to GetDefaultFolder as they are, and also choose the item
// type and the title.
constexpr int32_t kCalendarFolder = 9;
constexpr int32_t kContactsFolder = 10;
constexpr int32_t kTasksFolder = 13;

std::string Text(const platform::BString& value) { return Utf16ToUtf8(value.View()); }

// Month and day are unpadded and the time is on 24 hours, as in "3/5/2008 09:07". A date that does
// not convert gives an empty text, which makes Add drop the field.
std::string DateText(platform::Date date) {
  SystemTime time;
  if (!platform::VariantTimeToSystemTime(date, time)) return {};
  char text[40];
  std::snprintf(text, sizeof text, "%u/%u/%04u %02u:%02u", time.month, time.day, time.year, time.hour, time.minute);
  return text;
}

// Adds a field when the getter succeeds and the text is not empty.
template <typename Item, typename Value>
void Add(ProgramScreen& screen, const char* label, const Item& item, platform::HResult (Item::*getter)(Value&) const) {
  // Value is deduced from the getter's signature, so one template serves both text and date
  // properties. A failed getter skips its own field and the rest still appear.
  Value value{};
  if (!platform::Succeeded((item.*getter)(value))) return;
  std::string text;
  // Must be resolved at compile time, since the branch not taken would pass the wrong type.
  if constexpr (std::is_same_v<Value, platform::Date>)
    text = DateText(value);
  else
    text = Text(value);
  if (!text.empty()) screen.fields.emplace_back(label, std::move(text));
}

// The item at `position` of folder `folderNumber`, read through the store's
// own interface; no fields when it cannot be read.
void ReadItem(ProgramScreen& screen, int32_t folderNumber, int32_t position) {
  // Declared before the interface objects so that it is destroyed after them: locals go in reverse
  // order, and COM has to stay initialized while interfaces are released.
  platform::ComLibrary library;
  if (!platform::Succeeded(platform::ComLibrary::Initialize(nullptr, platform::kCoInitMultithreaded, library))) return;
  platform::PimApp app;
  // The || chain stops at the first failure, so Logon is tried only on an app that was created.
  if (!platform::Succeeded(platform::PimApp::CreateInstance(
          platform::kClsidApplication, nullptr, platform::kClassContextInprocServer, platform::kIidPOutlookApp, app)) ||
      !platform::Succeeded(app.Logon(0)))
    return;
  platform::PimFolder folder;
  platform::PimItems items;
  if (!platform::Succeeded(app.GetDefaultFolder(folderNumber, folder)) || !platform::Succeeded(folder.GetItems(items)))
    return;
  // The folder decides which item type is requested, and the Add calls set the order of the fields
  // on screen. Any other folder number adds nothing.
  if (folderNumber == kContactsFolder) {
    platform::PimContact contact;
    if (!platform::Succeeded(items.Item(position, contact))) return;
    Add(screen, "First name", contact, &platform::PimContact::GetFirstName);
    Add(screen, "Last name", contact, &platform::PimContact::GetLastName);
    Add(screen, "Company", contact, &platform::PimContact::GetCompanyName);
    Add(screen, "Work tel", contact, &platform::PimContact::GetBusinessTelephoneNumber);
    Add(screen, "Home tel", contact, &platform::PimContact::GetHomeTelephoneNumber);
    Add(screen, "E-mail", contact, &platform::PimContact::GetEmail1Address);
  } else if (folderNumber == kCalendarFolder) {
    platform::PimAppointment appointment;
    if (!platform::Succeeded(items.Item(position, appointment))) return;
    Add(screen, "Subject", appointment, &platform::PimAppointment::GetSubject);
    Add(screen, "Location", appointment, &platform::PimAppointment::GetLocation);
    Add(screen, "Starts", appointment, &platform::PimAppointment::GetStart);
    Add(screen, "Ends", appointment, &platform::PimAppointment::GetEnd);
    Add(screen, "Categories", appointment, &platform::PimAppointment::GetCategories);
    Add(screen, "Notes", appointment, &platform::PimAppointment::GetBody);
  } else if (folderNumber == kTasksFolder) {
    platform::PimTask task;
    if (!platform::Succeeded(items.Item(position, task))) return;
    Add(screen, "Subject", task, &platform::PimTask::GetSubject);
    Add(screen, "Starts", task, &platform::PimTask::GetStartDate);
    Add(screen, "Due", task, &platform::PimTask::GetDueDate);
    Add(screen, "Notes", task, &platform::PimTask::GetBody);
  }
}

}  // namespace

std::optional<ProgramScreen> ProgramScreenFor(const nlohmann::ordered_json& event) {
  const std::string name = event.value("event", std::string());
  if (name == "display") {
    // A missing key reads as 0, and folder 0 matches no branch of ReadItem, so such an event ends
    // at the message below.
    const int32_t folder = event.value("folder", 0);
    const int32_t position = event.value("position", 0);
    ProgramScreen screen;
    screen.title = folder == kContactsFolder ? "Contacts" : folder == kCalendarFolder ? "Calendar" : "Tasks";
    ReadItem(screen, folder, position);
    // Also reached when the item opens but all its listed properties are empty or fail.
    if (screen.fields.empty()) screen.fields.emplace_back("", "This item cannot be read.");
    return screen;
  }
  if (name == "mail-display") {
    return ProgramScreen{"Messaging", {{"", "The message is shown by the device's messaging program."}}};
  }
  if (name == "calllog") {
    return ProgramScreen{"Call Log", {{"", "The device's call log, with the calls of the phone."}}};
  }
  // Events with other names have no screen of this kind, and the caller gets nothing.
  return std::nullopt;
}

}  // namespace host::ui::sdl
