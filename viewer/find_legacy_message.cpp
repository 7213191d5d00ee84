#include "viewer/find_legacy_message.h"

#include <optional>

#include "search/messages/email_search.h"
#include "search/messages/message_reading.h"
#include "search/pim/date_functions.h"
#include "viewer/message_body.h"
#include "viewer/message_viewer.h"

using namespace platform;

namespace {

constexpr uint32_t kEntryIdColumn[] = {PR_ENTRYID};

// What identifies a message to the viewer, read as the email search reads it.
struct MessageTexts {
  FixedText<80> subject;
  FixedText<80> sender;
  FixedText<50> delivered;  // empty for an unsent message
  BodyText body;
};

void ReadMessageTexts(MapiMessage& message, MessageTexts& texts) {
  ReadTextProp(message, PR_SUBJECT_W, texts.subject);
  PropValueArray deliveryValue;
  const PropValue* delivery = ReadProp(message, PR_MESSAGE_DELIVERY_TIME, deliveryValue);
  ReadTextProp(message, PR_SENDER_EMAIL_ADDRESS_W, texts.sender);
  PropValueArray flagsValue;
  const PropValue* flags = ReadProp(message, PR_MESSAGE_FLAGS, flagsValue);
  ReadBodyText(message, texts.body);
  texts.delivered.Clear();
  const bool unsent = flags && (flags->longValue & MSGFLAG_UNSENT) != 0;
  if (delivery && !unsent) {
    if (const std::optional<SystemTime> local = LocalCalendarTime(delivery->fileTime))
      FormatDateTime(*local, texts.delivered);
  }
}

bool IsSought(const MessageTexts& texts, const EmailViewRecord& record) {
  return texts.sender.View() == record.sender.View() && texts.subject.View() == record.subject.View() &&
         texts.delivered.View() == record.delivered.View();
}

// The next row of the contents table; a busy store is asked once more.
void ReadNextRow(MapiTable& table, RowSet& rows) {
  rows = RowSet();
  if (table.QueryRows(1, 0, rows) == MAPI_E_BUSY) table.QueryRows(1, 0, rows);
}

// Shows `message` in the viewer; it is the result's `message` while the
// viewer is open and is released when the viewer has closed.
void ShowFoundMessage(ViewerState& viewer, ResultTables& tables, MapiMessage message, const BodyText& body,
                      int32_t emailIndex, WindowHandle owner) {
  viewer.body = body;
  tables.emailResults.entries[emailIndex].message = std::move(message);
  ShowMessageViewer(viewer, tables, owner);
  tables.emailResults.entries[emailIndex].message = MapiMessage();
  viewer.body.Clear();
}

}  // namespace

void FindLegacyMessage(ViewerState& viewer, ResultTables& tables, MsgStore& store, PropValueArray folderValues,
                       int32_t emailIndex, WindowHandle owner) {
  if (emailIndex < 0 || emailIndex >= kEmailResultCapacity) return;
  MapiSession own;
  if (!Succeeded(MapiSession::LogonEx(0, nullptr, nullptr, 0, own))) return;
  {
    MapiFolder folder;
    const bool opened =
        folderValues.Count() > 0 && Succeeded(store.OpenEntry(folderValues[0].binary, nullptr, 0, folder));
    folderValues = PropValueArray();
    MapiTable contents;
    RowSet rows;
    if (opened && Succeeded(folder.GetContentsTable(0, contents)) &&
        Succeeded(contents.SetColumns(kEntryIdColumn, 0))) {
      ReadNextRow(contents, rows);
      MessageTexts texts;
      while (rows.Count() == 1 && !rows.Row(0).empty() && rows.Row(0)[0].tag == PR_ENTRYID) {
        MapiMessage message;
        if (Succeeded(own.OpenEntry(rows.Row(0)[0].binary, nullptr, MAPI_BEST_ACCESS, message))) {
          ReadMessageTexts(message, texts);
          if (IsSought(texts, tables.emailViewRecords[emailIndex])) {
            ShowFoundMessage(viewer, tables, std::move(message), texts.body, emailIndex, owner);
            break;
          }
        }
        ReadNextRow(contents, rows);
      }
    }
  }  // the rows, the contents table and the folder are released before the logoff
  own.Logoff(0, 0, 0);
}
