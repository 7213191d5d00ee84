// The call log over the current device's store.db (table call_log).
//
// Opening the log opens store.db read-only, starts a read transaction (so
// the log does not change under the walk), counts its entries once and
// prepares the one statement that walks the entries in order from a
// position: a seek is a bounds check, and reading the entry after the last
// one read is one step of that statement (any other, one lookup by key).
// Texts are handed out as stored, in UTF-8, and converted only when asked.
// device.json "callLog": "unavailable" makes the log impossible to open.

#include <string>
#include <vector>

#include "host/device/device.h"
#include "host/store/common/database.h"
#include "host/store/common/store_text.h"
#include "host/store/common/stored_bytes.h"
#include "host/store/common/table_columns.h"
#include "host/store/messages/messaging_counters.h"
#include "platform/call_log.h"

namespace platform {

namespace {

host::MessagingCounters& Counters() { return host::MessagingStoreCounters(); }

bool CallLogIsAvailable() {
  if (!host::HasCurrentDevice()) return false;
  return host::CurrentDevice().settings.callLogAvailable;
}

}  // namespace

// ---- Entry texts

// A text's block keeps its buffers when it is freed: the last few freed
// blocks are taken again by the next texts, so a walk that takes and frees
// four texts an entry does not go to the heap for them.
struct LocalText::Block {
  host::StoredBytes stored;
  // The UTF-16 of `stored`, made when first asked for.
  mutable std::u16string text;
  mutable bool converted = false;

  std::span<const unsigned char> Bytes() const { return stored.View(); }
  const std::u16string& Text() const {
    if (!converted) {
      text.clear();
      host::AppendStoreText(Bytes(), text);
      converted = true;
    }
    return text;
  }
};

namespace {

constexpr std::size_t kSpareBlocks = 8;

std::vector<std::unique_ptr<LocalText::Block>>& SpareBlocks() {
  static std::vector<std::unique_ptr<LocalText::Block>> spare;
  return spare;
}

std::unique_ptr<LocalText::Block> TakeBlock() {
  ++Counters().callTexts;
  auto& spare = SpareBlocks();
  if (spare.empty()) return std::make_unique<LocalText::Block>();
  std::unique_ptr<LocalText::Block> block = std::move(spare.back());
  spare.pop_back();
  return block;
}

void FreeBlock(std::unique_ptr<LocalText::Block> block) {
  if (!block) return;
  --Counters().callTexts;
  auto& spare = SpareBlocks();
  if (spare.size() < kSpareBlocks) spare.push_back(std::move(block));
}

}  // namespace

LocalText::LocalText() = default;
LocalText::LocalText(LocalText&&) noexcept = default;
LocalText& LocalText::operator=(LocalText&& other) noexcept {
  if (this != &other) {
    FreeBlock(std::move(block_));
    block_ = std::move(other.block_);
  }
  return *this;
}
LocalText::~LocalText() { FreeBlock(std::move(block_)); }

const char16_t* LocalText::Get() const { return block_ ? block_->Text().c_str() : nullptr; }

std::u16string_view LocalText::View() const {
  return block_ ? std::u16string_view(block_->Text()) : std::u16string_view();
}

std::span<const unsigned char> LocalText::Stored() const {
  return block_ ? block_->Bytes() : std::span<const unsigned char>();
}

LocalText LocalText::AllocateStored(std::span<const unsigned char> text) {
  LocalText allocated;
  allocated.block_ = TakeBlock();
  allocated.block_->stored.Assign(text);
  allocated.block_->converted = false;
  return allocated;
}

// ---- The log

struct CallLogState {
  [[no_unique_address]] host::MessagingLiveCount<&host::MessagingCounters::callLogs> counted;
  host::Database database;
  host::Statement readEntry;  // declared after `database`: finalised before it closes
  int64_t count = 0;
  int64_t position = -1;  // where the next read takes place; -1 before the first seek
  int64_t standsOn = -1;  // the position of the row readEntry stands on; -1 when on none

  // Puts readEntry on the row at `at`; false when there is none.
  bool StandOn(int64_t at) {
    constexpr int kPositionColumn = 7;
    if (standsOn >= 0 && standsOn + 1 == at && readEntry.Step() == host::Statement::StepResult::Row &&
        readEntry.ColumnInt(kPositionColumn) == at) {
      standsOn = at;
      return true;
    }
    readEntry.Reset();
    standsOn = -1;
    readEntry.Bind(1, at);
    if (readEntry.Step() != host::Statement::StepResult::Row || readEntry.ColumnInt(kPositionColumn) != at) {
      readEntry.Reset();
      return false;
    }
    standsOn = at;
    return true;
  }

  explicit CallLogState(host::Database db) : database(std::move(db)) {}
  ~CallLogState() {
    readEntry = host::Statement();
    database.Execute("COMMIT");
  }
  CallLogState(const CallLogState&) = delete;
  CallLogState& operator=(const CallLogState&) = delete;

  static void Attach(CallLog& log, std::unique_ptr<CallLogState> state) { log.state_ = std::move(state); }
  static CallLogState* Of(CallLog& log) { return log.state_.get(); }
  static void Close(CallLog& log) { log.state_.reset(); }
};

CallLog::CallLog() = default;
CallLog::CallLog(CallLog&&) noexcept = default;
CallLog& CallLog::operator=(CallLog&&) noexcept = default;
CallLog::~CallLog() = default;

HResult PhoneOpenCallLog(CallLog& log) {
  log = CallLog();
  if (!CallLogIsAvailable()) return kResultFailed;
  auto database = host::Database::Open(host::CurrentDevice().StorePath(), host::OpenMode::ReadOnly);
  if (!database || !database->Execute("PRAGMA query_only = ON") || !database->Execute("BEGIN")) return kResultFailed;
  auto state = std::make_unique<CallLogState>(std::move(*database));
  host::Statement count = state->database.Prepare("SELECT count(*) FROM call_log");
  if (!count.IsValid() || count.Step() != host::Statement::StepResult::Row) return kResultFailed;
  state->count = count.ColumnInt(0);
  const host::TableColumns columns(state->database, "call_log");
  state->readEntry = state->database.Prepare(
      "SELECT " + columns.List({"start_time", "end_time", "direction", "number", "name", "name_type", "note"}) + ", " +
      columns("position") + " FROM call_log WHERE " + columns("position") + " >= ?1 ORDER BY " + columns("position"));
  if (!state->readEntry.IsValid()) return kResultFailed;
  CallLogState::Attach(log, std::move(state));
  return kResultOk;
}

HResult PhoneSeekCallLog(CallLog& log, uint32_t seek, uint32_t index, uint32_t& reached) {
  CallLogState* state = CallLogState::Of(log);
  if (!state || seek != CALLLOGSEEK_BEGINNING) return kResultFailed;
  if (static_cast<int64_t>(index) >= state->count) return kResultFailed;
  state->position = index;
  reached = index;
  return kResultOk;
}

HResult PhoneGetCallLogEntry(CallLog& log, CallLogEntry& entry) {
  CallLogState* state = CallLogState::Of(log);
  if (!state || entry.cbSize != kCallLogEntrySize) return kResultFailed;
  if (state->position < 0 || state->position >= state->count) return kResultFailed;
  if (!state->StandOn(state->position)) return kResultFailed;
  const host::Statement& read = state->readEntry;
  // SQLite gives no text at all for a NULL column (and an empty one for an
  // empty text), so one read tells both.
  const auto text = [&](int column) {
    const std::span<const unsigned char> stored = read.ColumnTextBytes(column);
    if (stored.data() == nullptr) return LocalText();
    return LocalText::AllocateStored(stored);
  };
  entry.ftStartTime = FileTime{static_cast<uint64_t>(read.ColumnInt(0))};
  entry.ftEndTime = FileTime{static_cast<uint64_t>(read.ColumnInt(1))};
  entry.iom = static_cast<int32_t>(read.ColumnInt(2));
  entry.pszNumber = text(3);
  entry.pszName = text(4);
  entry.pszNameType = text(5);
  entry.pszNote = text(6);
  ++state->position;
  ++Counters().callReads;
  return kResultOk;
}

HResult PhoneCloseCallLog(CallLog& log) {
  if (!CallLogState::Of(log)) return kResultFailed;
  CallLogState::Close(log);
  return kResultOk;
}

}  // namespace platform
