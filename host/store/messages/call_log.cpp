// The call log over the current device's store.db (table call_log).
//
// Opening the log opens store.db read-only, starts a read transaction (so
// the log does not change under the walk), counts its entries once and
// prepares the one statement that walks the entries in order from a
// position: a seek is a bounds check, and reading the entry after the last
// one read is one step of that statement (any other, one lookup by key).
// Texts are handed out as stored, in UTF-8, and converted only when asked.
// A short text is held in its LocalText itself.
// device.json "callLog": "unavailable" makes the log impossible to open.

#include <cstring>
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

LocalText::LocalText() = default;
LocalText::LocalText(LocalText&& other) noexcept { Take(other); }
LocalText& LocalText::operator=(LocalText&& other) noexcept {
  if (this != &other) {
    Free();
    Take(other);
  }
  return *this;
}
LocalText::~LocalText() { Free(); }

void LocalText::Take(LocalText& other) noexcept {
  held_ = other.held_;
  size_ = other.size_;
  if (!other.long_ && size_ > 0) std::memcpy(short_, other.short_, size_);  // a short text is at most kInlineBytes
  long_ = std::move(other.long_);
  text_ = std::move(other.text_);
  other.held_ = false;
  other.size_ = 0;
}

void LocalText::Free() noexcept {
  if (!held_) return;
  --Counters().callTexts;
  held_ = false;
  size_ = 0;
  long_.reset();
  text_.reset();
}

const char16_t* LocalText::Get() const {
  if (!held_) return nullptr;
  if (!text_) {
    text_ = std::make_unique<std::u16string>();
    host::AppendStoreText(Stored(), *text_);
  }
  return text_->c_str();
}

std::u16string_view LocalText::View() const {
  const char16_t* text = Get();
  return text ? std::u16string_view(*text_) : std::u16string_view();
}

std::span<const unsigned char> LocalText::Stored() const {
  return held_ ? std::span<const unsigned char>(Bytes(), size_) : std::span<const unsigned char>();
}

void LocalText::AssignStored(std::span<const unsigned char> text) {
  Free();
  ++Counters().callTexts;
  held_ = true;
  size_ = static_cast<uint32_t>(text.size());
  if (text.size() > kInlineBytes) {
    long_ = std::make_unique_for_overwrite<unsigned char[]>(text.size());
    std::memcpy(long_.get(), text.data(), text.size());
  } else if (!text.empty()) {
    std::memcpy(short_, text.data(), text.size());
  }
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
  const auto text = [&](int column, LocalText& into) {
    const std::span<const unsigned char> stored = read.ColumnTextBytes(column);
    if (stored.data() == nullptr)
      into = LocalText();
    else
      into.AssignStored(stored);
  };
  entry.ftStartTime = FileTime{static_cast<uint64_t>(read.ColumnInt(0))};
  entry.ftEndTime = FileTime{static_cast<uint64_t>(read.ColumnInt(1))};
  entry.iom = static_cast<int32_t>(read.ColumnInt(2));
  text(3, entry.pszNumber);
  text(4, entry.pszName);
  text(5, entry.pszNameType);
  text(6, entry.pszNote);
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
