/*
 * Reads an item's dates back from the PIM store or the message store and hands them to a row sink
 * as UTC file times. PIM dates pass from a getter through AddDate and PimDateAsUtc to the sink,
 * while a message's delivery time goes to it unchanged. Each store is opened on first need and
 * kept in a member for later rows. Where a step fails, the times that depend on it are left out
 * and no error is reported.
 */
#include "launcher/item_times.h"

#include <optional>
#include <string>

#include "host/device/device.h"
#include "host/time/civil_time.h"
#include "platform/messaging.h"
#include "platform/pim.h"
#include "search/pim/pim_connection.h"

namespace {

using platform::Succeeded;

// A task date on 1 January 4501 is the store's "no date".
bool IsNoDate(const SystemTime& fields) { return fields.year == 4501 && fields.month == 1 && fields.day == 1; }

// A PIM date is the device's local wall-clock time; the JSON row wants the
// instant, so it is read in the device's time zone.
std::optional<FileTime> PimDateAsUtc(platform::Date date, bool taskDate) {
  SystemTime fields;
  if (!platform::VariantTimeToSystemTime(date, fields) || (taskDate && IsNoDate(fields))) return std::nullopt;
  const host::CivilTime civil{fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second, 0};
  const int64_t localMs = host::CivilToUnixSeconds(civil) * 1000;
  // In a zone at +01:00, 10:00 local gives an offset of 3600000 ms and so 09:00 UTC; when no
  // offset is found, the local time is taken as UTC.
  const int64_t offsetMs = host::ZoneOffsetAtLocal(host::CurrentDevice().settings.timeZone, localMs).value_or(0);
  return host::UnixMillisecondsToFileTime(localMs - offsetMs);
}

template <typename Item>
void AddDate(const Item& item, platform::HResult (Item::*get)(platform::Date&) const, const char* name, bool taskDate,
             RowFieldSink& sink) {
  platform::Date date = 0;
  if (!Succeeded((item.*get)(date))) return;
  if (const auto utc = PimDateAsUtc(date, taskDate)) sink.Time(name, *utc);
}

}  // namespace

// A logon of the message stores, closed in the reverse order of its opening.
struct ItemTimes::Messaging {
  // Declared first so that it is destroyed last, after the destructor body has let go of the
  // session and the library.
  platform::ComLibrary com;
  platform::MapiLibrary library;
  platform::MapiSession session;
  bool loggedOn = false;

  Messaging() {
    platform::ComLibrary::Initialize(nullptr, platform::kCoInitMultithreaded, com);
    loggedOn = Succeeded(platform::MapiLibrary::Initialize(nullptr, library)) &&
               Succeeded(platform::MapiSession::LogonEx(0, nullptr, nullptr, 0, session));
  }
  ~Messaging() {
    if (loggedOn) session.Logoff(0, 0, 0);
    session = platform::MapiSession();
    library = platform::MapiLibrary();
  }
};

ItemTimes::ItemTimes() = default;

// Defined here, where Messaging is complete, since unique_ptr needs the full type to delete it.
ItemTimes::~ItemTimes() {
  messaging_.reset();
  pim_.reset();
}

void ItemTimes::AddPimTimes(int32_t pimFolder, int32_t position, RowFieldSink& sink) {
  if (pimFolder != platform::kFolderCalendar && pimFolder != platform::kFolderTasks) return;
  if (!pim_ || !pim_->IsOpen()) pim_.emplace();  // a connection that failed is tried again
  if (!pim_->IsOpen()) return;
  platform::PimFolder folder = pim_->OpenFolder(pimFolder);
  platform::PimItems items;
  if (!folder.IsOpen() || !Succeeded(folder.GetItems(items))) return;
  if (pimFolder == platform::kFolderCalendar) {
    platform::PimAppointment appointment;
    if (!Succeeded(items.Item(position, appointment))) return;
    AddDate(appointment, &platform::PimAppointment::GetStart, "start", false, sink);
    AddDate(appointment, &platform::PimAppointment::GetEnd, "end", false, sink);
  } else {
    platform::PimTask task;
    if (!Succeeded(items.Item(position, task))) return;
    AddDate(task, &platform::PimTask::GetStartDate, "start", true, sink);
    AddDate(task, &platform::PimTask::GetDueDate, "due", true, sink);
  }
}

void ItemTimes::AddDelivered(std::span<const uint8_t> entryId, RowFieldSink& sink) {
  if (entryId.empty()) return;
  // Made only once: after a failed logon the object stays with loggedOn false, so later rows
  // return at once instead of trying again.
  if (!messaging_) messaging_ = std::make_unique<Messaging>();
  if (!messaging_->loggedOn) return;
  platform::MapiMessage message;
  const platform::Binary id{static_cast<uint32_t>(entryId.size()), entryId.data()};
  if (!Succeeded(messaging_->session.OpenEntry(id, nullptr, 0, message))) return;
  const uint32_t tags[] = {platform::PR_MESSAGE_DELIVERY_TIME};
  platform::PropValueArray values;
  message.GetProps(tags, 0, values);
  // MAPI marks a property it can't give by an error type in the returned tag, so the tag must
  // match before fileTime is read.
  if (values.IsAllocated() && values.Count() == 1 && values[0].tag == platform::PR_MESSAGE_DELIVERY_TIME)
    sink.Time("delivered", values[0].fileTime);
}
