// option.dat as any bytes, loaded and then used by a search of every kind
// on a small device with an item of each: whatever the record holds (flags
// that are not 0 or 1, dates out of range, an ending that is not
// terminated), loading and searching stay inside their tables.
//
// Input: the first record-size bytes are option.dat (a shorter input is a
// short file); a following byte chooses Match Case; the rest is the query,
// as 16-bit units (at most 29, as the Find box holds).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/text.h"
#include "core/detect_phone.h"
#include "core/edition.h"
#include "core/item_kind.h"
#include "core/options.h"
#include "core/search_state.h"
#include "host/device/device.h"
#include "host/device_reader/device_reader.h"
#include "host/fixtures/fixture.h"
#include "search/run/result_tables.h"
#include "search/run/search_run.h"
#include "search/run/type_list.h"

namespace {

// The first call builds a device from this fixture in a temporary folder and keeps it for the
// whole process. Each call then replaces option.dat on that device, loads it with LoadOptions and
// runs one search for each kind the edition has, all with the same options, query and tables. The
// record has to be written before it is loaded. No result is compared with an expected one: a run
// fails only by crashing or aborting.
constexpr const char* kDevice = R"({
  "timeZone": "UTC",
  "lines": [{"name": "Cellular Line"}],
  "files": [
    {"path": "\\Program Files\\Vorel Find\\finder.exe", "text": "MZ"},
    {"path": "\\My Documents\\Budget.doc", "text": "any text", "modified": "2008-01-05T07:09:00"},
    {"path": "\\My Documents\\Sheet.xls", "text": "cells", "modified": "2009-06-01T10:00:00"},
    {"path": "\\My Documents\\Shopping.pwi", "text": "milk", "modified": "2008-03-02T18:00:00"},
    {"path": "\\Windows\\pocket.htm", "text": "<b>Contacts</b>", "modified": "2007-12-31T09:05:00"}
  ],
  "contacts": [{"FirstName": "Ann", "LastName": "Lee", "CompanyName": "Acme Ltd",
                "BusinessTelephoneNumber": "555-1234", "Email1Address": "ann@example.com"}],
  "appointments": [{"Subject": "Budget review", "Location": "Room 1", "Categories": "Work",
                    "Start": "2008-03-05T23:00:00", "End": "2008-03-06T00:30:00"}],
  "tasks": [{"Subject": "Pay rent", "StartDate": "2008-03-03", "DueDate": "2008-04-15"}],
  "stores": [
    {"name": "ActiveSync", "folders": {"Inbox": [
      {"subject": "Budget", "sender": "ann@example.com", "senderName": "Ann Lee",
       "delivered": "2008-03-05T23:59:00Z",
       "mime": "From: ann@example.com\r\nTo: Bob <bob@example.com>\r\nSubject: Budget\r\n\r\nThe figures.\r\n",
       "body": "The figures.", "recipients": [{"name": "Bob", "address": "bob@example.com"}]}]}},
    {"name": "SMS", "folders": {"Inbox": [
      {"subject": "See you at 5", "senderName": "Ann Lee", "sender": "+1 (555) 123-4567",
       "delivered": "2008-03-05T10:00:00Z"}]}}
  ],
  "calls": [{"start": "2008-05-03T23:59:50Z", "end": "2008-05-04T00:00:10Z", "direction": "incoming",
             "number": "(555) 123-4567", "name": "Ann Lee", "nameType": "w"}]
})";

// Drops every row, since the target judges how a search runs and not what it finds.
class NullSink : public RowSink {
 public:
  void ClearRows() override {}
  void SetRowCountHint(int) override {}
  void AddResultRow(int, const char16_t*, const char16_t*) override {}
};

// The device, made once in a temporary folder and removed at exit.
class FuzzDevice {
 public:
  // The order matters: the fixture is written, opened and made current before DecideHasPhone,
  // which is handed no device and so has to find the current one.
  FuzzDevice() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/fuzz-option-dat-XXXXXX";
    if (mkdtemp(pattern) == nullptr) Fail("no temporary folder");
    temp_ = pattern;
    std::string error;
    if (!host::CreateDeviceFromFixture(nlohmann::json::parse(kDevice), temp_ / "device", error)) Fail(error);
    auto device = host::OpenDevice(temp_ / "device", error);
    if (!device) Fail(error);
    current_ = std::make_unique<host::ScopedDevice>(std::move(*device));
    // The host's path to the folder that LoadOptions is given below as a device path. The two must
    // name the same place, or the input bytes would not be the ones loaded.
    optionFile_ = temp_ / "device" / "fs" / "Program Files" / "Vorel Find" / "option.dat";
    hasPhone_ = DecideHasPhone();
  }
  ~FuzzDevice() {
    // Members are destroyed only after this body ends, so the device is let go by hand before its
    // files are removed.
    current_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(temp_, ignored);
  }
  const std::filesystem::path& OptionFile() const { return optionFile_; }
  bool HasPhone() const { return hasPhone_; }

 private:
  // Aborting makes a failed setup show as a crash, rather than letting inputs run without a
  // device.
  [[noreturn]] static void Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz device: %s\n", why.c_str());
    std::abort();
  }
  std::filesystem::path temp_;
  std::filesystem::path optionFile_;
  bool hasPhone_ = false;
  std::unique_ptr<host::ScopedDevice> current_;
};

std::vector<ItemKind> EveryKind() {
  std::vector<ItemKind> kinds = {ItemKind::FileName,    ItemKind::Help,    ItemKind::Note,  ItemKind::Tasks,
                                 ItemKind::Appointment, ItemKind::Contact, ItemKind::Email, ItemKind::AllItems};
  if (Edition::hasPhoneKinds) {
    kinds.push_back(ItemKind::Sms);
    kinds.push_back(ItemKind::PhoneCall);
  }
  return kinds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzDevice device;
  const std::size_t recordBytes = size < sizeof(SearchOptions) ? size : sizeof(SearchOptions);
  {
    // Truncating drops what a longer earlier input left behind. The enclosing block closes the
    // stream, so the bytes are in the file before LoadOptions opens it.
    std::ofstream out(device.OptionFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(recordBytes));
  }
  SearchOptions options{};
  LoadOptions(options, u"\\Program Files\\Vorel Find");
  const auto tables = std::make_unique<ResultTables>();

  std::size_t offset = recordBytes;
  // The offset moves only if the byte exists, and only its lowest bit counts: 2 leaves Match Case
  // off, 3 turns it on.
  const bool matchCase = offset < size && (data[offset++] & 1) != 0;
  std::u16string units;
  // A unit needs two bytes, low byte first: 41 00 gives U+0041. An odd last byte is ignored.
  for (; offset + 1 < size && units.size() < 29; offset += 2)
    units.push_back(static_cast<char16_t>(data[offset] | (data[offset + 1] << 8)));
  // Reading through c_str() ends the query at its first zero unit, so a, 0, b becomes "a". A query
  // left empty is replaced by "e" below.
  const std::u16string_view typed(units.c_str());
  const std::u16string_view text = typed.empty() ? std::u16string_view(u"e") : typed;

  NullSink sink;
  for (ItemKind kind : EveryKind()) {
    // Room for 29 units and the terminator, matching the limit in the loop above.
    FixedText<30> query;
    query.Assign(text);
    // The search state starts new for each kind, while the tables carry over from one kind to the
    // next.
    SearchState search;
    search.searchedKind = kind;
    RunSearch({options, matchCase, device.HasPhone(), search, *tables}, kind, query.Data(), sink);
  }
  return 0;
}
