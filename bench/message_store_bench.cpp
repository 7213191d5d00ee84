// Micro-benchmarks of the message store as the email search reads it, over a
// device made from a fixture in a temporary folder.
//
//   MessageOpenWalked   every message of a folder opened while its contents
//                       table lives (one step of the folder's walk each)
//   MessageOpenLookedUp the same messages opened after the table is gone
//                       (one lookup by key each)
//   MessageGetProps     one text property of an open message as a value array

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/device/device.h"
#include "host/device_reader/device_reader.h"
#include "host/fixtures/fixture.h"
#include "platform/messaging.h"

namespace {

using namespace platform;

constexpr int kMessages = 1000;

// A device of one store whose Inbox holds kMessages messages of 5 kB, current
// while it lives; its folder is removed at the end.
class MailDevice {
 public:
  MailDevice() {
    char folder[] = "/tmp/vorel-message-bench-XXXXXX";
    if (!mkdtemp(folder)) return;
    dir_ = folder;
    nlohmann::json inbox = nlohmann::json::array();
    for (int i = 0; i < kMessages; ++i)
      inbox.push_back({{"subject", "Quarterly figures " + std::to_string(i)},
                       {"sender", "dana@northwind.example.com"},
                       {"mime", "To: Ann <ann@example.com>\r\n\r\n" + std::string(5000, 'x')}});
    const nlohmann::json fixture = {{"stores", {{{"name", "Mail"}, {"folders", {{"Inbox", inbox}}}}}}};
    std::string error;
    if (!host::CreateDeviceFromFixture(fixture, dir_ / "device", error)) return;
    auto device = host::OpenDevice(dir_ / "device", error);
    if (device) current_ = std::make_unique<host::ScopedDevice>(std::move(*device));
  }
  ~MailDevice() {
    current_.reset();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  bool Ok() const { return current_ != nullptr; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<host::ScopedDevice> current_;
};

// A logon, the store and its Inbox's contents table with every entry id.
class Inbox {
 public:
  Inbox() {
    MapiLibrary::Initialize(nullptr, library_);
    MapiSession::LogonEx(0, nullptr, nullptr, 0, session_);
    MapiTable stores;
    RowSet row;
    session_.GetMsgStoresTable(MAPI_UNICODE, stores);
    stores.QueryRows(1, 0, row);
    if (row.Count() != 1) return;
    session_.OpenMsgStore(0, row.Row(0)[0].binary, nullptr, 0, store_);
    const uint32_t tags[] = {PR_CE_IPM_INBOX_ENTRYID};
    PropValueArray inbox;
    MapiFolder folder;
    store_.GetProps(tags, MAPI_UNICODE, inbox);
    store_.OpenEntry(inbox[0].binary, nullptr, 0, folder);
    folder.GetContentsTable(0, contents_);
    RowSet id;
    while (Succeeded(contents_.QueryRows(1, 0, id)) && id.Count() == 1) ids_.push_back(std::move(id));
  }
  ~Inbox() {
    contents_ = MapiTable();
    store_ = MsgStore();
    session_.Logoff(0, 0, 0);
  }

  void EndWalk() { contents_ = MapiTable(); }
  std::size_t Count() const { return ids_.size(); }
  // Opens the message at `index` and reads its MIME text's first piece.
  bool OpenAndRead(std::size_t index) {
    MapiMessage message;
    if (!Succeeded(session_.OpenEntry(ids_[index].Row(0)[0].binary, nullptr, MAPI_BEST_ACCESS, message))) return false;
    Stream stream;
    char piece[1024];
    uint32_t got = 0;
    return Succeeded(message.OpenProperty(PR_CE_MIME_TEXT, IID_IStream, 0, 0, stream)) &&
           Succeeded(stream.Read(piece, sizeof piece, got));
  }
  MapiSession& Session() { return session_; }
  const Binary& Id(std::size_t index) const { return ids_[index].Row(0)[0].binary; }

 private:
  MapiLibrary library_;
  MapiSession session_;
  MsgStore store_;
  MapiTable contents_;
  std::vector<RowSet> ids_;
};

void OpenEveryMessage(benchmark::State& state, bool walked) {
  MailDevice device;
  if (!device.Ok()) return state.SkipWithError("the device could not be made");
  Inbox inbox;
  if (!walked) inbox.EndWalk();
  for (auto _ : state)
    for (std::size_t i = 0; i < inbox.Count(); ++i) benchmark::DoNotOptimize(inbox.OpenAndRead(i));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(inbox.Count()));
}

void BM_MessageOpenWalked(benchmark::State& state) { OpenEveryMessage(state, true); }
BENCHMARK(BM_MessageOpenWalked);

void BM_MessageOpenLookedUp(benchmark::State& state) { OpenEveryMessage(state, false); }
BENCHMARK(BM_MessageOpenLookedUp);

void BM_MessageGetProps(benchmark::State& state) {
  MailDevice device;
  if (!device.Ok()) return state.SkipWithError("the device could not be made");
  Inbox inbox;
  MapiMessage message;
  inbox.Session().OpenEntry(inbox.Id(0), nullptr, MAPI_BEST_ACCESS, message);
  const uint32_t tags[] = {PR_SUBJECT_W};
  for (auto _ : state) {
    PropValueArray subject;
    message.GetProps(tags, MAPI_UNICODE, subject);
    benchmark::DoNotOptimize(subject[0].text);
  }
}
BENCHMARK(BM_MessageGetProps);

}  // namespace
