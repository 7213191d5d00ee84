// Tables: the rows a table holds or, for a folder's contents, reads from
// store.db as it is read.

#include "host/store/messages/message_store_internal.h"

namespace platform {

namespace message_store_internal {

std::span<const PropValue> ContentsRows::Values(std::span<const uint32_t> columns) {
  values_.resize(columns.size());
  texts_.resize(columns.size());
  // Reading a value in another form converts it in the row, after which
  // SQLite no longer tells what it was: the kinds are taken first.
  for (int text = 0; text < kTextColumns; ++text) {
    const int column = kSubject + text;
    kinds_[text] = rows_.StorageOf(column);
  }
  const bool unopenable = rows_.ColumnInt(kUnopenable) != 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const uint32_t tag = columns[i];
    PropValue& value = values_[i];
    value = PropValue{};
    value.tag = tag;
    if (tag == PR_ENTRYID) {
      entryId_ = host::MakeEntryId(host::EntryKind::Message, rows_.ColumnInt(kId));
      value.binary = {static_cast<uint32_t>(entryId_.size()), entryId_.data()};
    } else if (unopenable) {
      Missing(value, kMapiErrorNoAccess);
    } else if (const int column = TextColumnOf(tag); column >= 0) {
      ReadText(value, column, texts_[i]);
    } else if (tag == PR_MESSAGE_DELIVERY_TIME && !rows_.IsNull(kDelivered)) {
      value.fileTime = FileTime{static_cast<uint64_t>(rows_.ColumnInt(kDelivered))};
    } else if (tag == PR_MESSAGE_FLAGS && !rows_.IsNull(kFlags)) {
      value.longValue = static_cast<int32_t>(rows_.ColumnInt(kFlags));
    } else {
      Missing(value, kMapiErrorNotFound);
    }
  }
  return values_;
}

int ContentsRows::TextColumnOf(uint32_t tag) {
  if (PropType(tag) != kPropTypeUnicode && PropType(tag) != kPropTypeString8) return -1;
  switch (PropId(tag)) {
    case PropId(PR_SUBJECT_W):
      return kSubject;
    case PropId(PR_SENDER_EMAIL_ADDRESS_W):
      return kSender;
    case PropId(PR_SENDER_NAME_W):
      return kSenderName;
    default:
      return -1;
  }
}

void ContentsRows::Missing(PropValue& value, HResult error) {
  value.tag = PropTag(PropId(value.tag), kPropTypeError);
  value.error = error;
}

void ContentsRows::ReadText(PropValue& value, int column, std::u16string& text) {
  const Kind kind = kinds_[column - kSubject];
  if (kind == Kind::Null || Faults().contentsTexts) return Missing(value, kMapiErrorNotFound);
  if (kind == Kind::Text && PropType(value.tag) == kPropTypeString8) {
    value.utf8 = rows_.ColumnTextBytes(column);
    return;
  }
  value.tag = PropTag(PropId(value.tag), kPropTypeUnicode);
  text.clear();
  if (kind == Kind::Text)
    host::AppendStoreText(rows_.ColumnTextBytes(column), text);
  else
    text.assign(rows_.ColumnText16(column));
  value.text = text.c_str();
}

}  // namespace message_store_internal

MapiTableState::~MapiTableState() {
  contents.reset();  // its statement is finalised while the connection is surely open
  if (walkConnection) walkConnection->EndWalk(walkToken);
}

std::span<const PropValue> MapiTableState::NextRow() {
  if (contents) {
    if (stepBeforeRead) contents->Step();
    stepBeforeRead = false;
    if (!contents->OnRow()) return {};
    stepBeforeRead = true;
    busyPending = contents->BusyAfter();
    ++Counters().contentsRows;
    return contents->Values(columns);
  }
  if (cursor >= rows.size()) return {};
  const TableRow& row = rows[cursor++];
  busyPending = row.busyAfter;
  rowValues = OwnedValues();
  for (uint32_t tag : columns) rowValues.Add(row.bag, tag);
  rowValues.Finish();
  return rowValues.Values(0, rowValues.Size());
}

MapiTable::MapiTable() = default;
MapiTable::MapiTable(MapiTable&&) noexcept = default;
MapiTable& MapiTable::operator=(MapiTable&&) noexcept = default;
MapiTable::~MapiTable() = default;

HResult MapiTable::SetColumns(std::span<const uint32_t> tags, uint32_t /*flags*/) {
  if (!state_) return kResultFailed;
  if (tags.empty()) return kMapiErrorInvalidParameter;
  state_->columns.assign(tags.begin(), tags.end());
  return kResultOk;
}

HResult MapiTable::QueryRows(int32_t rowCount, uint32_t /*flags*/, RowSet& rows) {
  rows = RowSet();
  if (!state_) return kResultFailed;
  if (rowCount <= 0) return kMapiErrorInvalidParameter;
  if (state_->busyPending) {
    state_->busyPending = false;
    return MAPI_E_BUSY;
  }
  auto set = std::make_unique<MapiRowSetState>();
  for (int32_t n = 0; n < rowCount; ++n) {
    const std::span<const PropValue> row = state_->NextRow();
    if (row.empty()) break;
    const std::size_t first = set->values.Size();
    for (const PropValue& value : row) set->values.Add(value);
    set->rows.emplace_back(first, row.size());
    if (state_->busyPending) break;
  }
  MapiRowSetState::Attach(rows, std::move(set));
  return kResultOk;
}

HResult MapiTable::ReadRow(std::span<const PropValue>& row) {
  row = {};
  if (!state_) return kResultFailed;
  if (state_->busyPending) {
    state_->busyPending = false;
    return MAPI_E_BUSY;
  }
  row = state_->NextRow();
  return kResultOk;
}

}  // namespace platform
