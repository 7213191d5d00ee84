// The call log over the current device's store.db (table call_log).
//
// Opening the log opens store.db read-only, starts a read transaction (so
// the log does not change under the walk), counts its entries once and
// prepares the one statement that walks the entries in order from a
// position: a seek is a bounds check, and reading the entry after the last
// one read is one step of that statement (any other, one lookup by key).
// Texts are converted from the stored UTF-8 through one reused buffer.
// device.json "callLog": "unavailable" makes the log impossible to open.

#include <string>

#include "host/device/device.h"
#include "host/store/common/database.h"
#include "host/store/common/store_text.h"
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

struct LocalText::Block {
  std::u16string text;

  explicit Block(std::u16string_view value) : text(value) { ++Counters().callTexts; }
  ~Block() { --Counters().callTexts; }
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
};

LocalText::LocalText() = default;
LocalText::LocalText(LocalText&&) noexcept = default;
LocalText& LocalText::operator=(LocalText&&) noexcept = default;
LocalText::~LocalText() = default;

const char16_t* LocalText::Get() const { return block_ ? block_->text.c_str() : nullptr; }

std::u16string_view LocalText::View() const { return block_ ? std::u16string_view(block_->text) : std::u16string_view(); }

LocalText LocalText::Allocate(std::u16string_view text) {
  LocalText allocated;
  allocated.block_ = std::make_unique<Block>(text);
  return allocated;
}

// ---- The log

struct CallLogState {
  host::Database database;
  host::Statement readEntry;  // declared after `database`: finalised before it closes
  int64_t count = 0;
  int64_t position = -1;      // where the next read takes place; -1 before the first seek
  int64_t standsOn = -1;      // the position of the row readEntry stands on; -1 when on none
  std::u16string text;        // the conversion buffer of the entries' texts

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

  explicit CallLogState(host::Database db) : database(std::move(db)) { ++Counters().callLogs; }
  ~CallLogState() {
    readEntry = host::Statement();
    database.Execute("COMMIT");
    --Counters().callLogs;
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
      "SELECT " + columns.List({"start_time", "end_time", "direction", "number", "name", "name_type", "note"}) +
      ", " + columns("position") + " FROM call_log WHERE " + columns("position") + " >= ?1 ORDER BY " +
      columns("position"));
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
  const auto text = [&](int column) {
    if (read.IsNull(column)) return LocalText();
    state->text.clear();
    host::AppendStoreText(read.ColumnTextBytes(column), state->text);
    return LocalText::Allocate(state->text);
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
