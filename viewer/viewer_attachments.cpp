#include "viewer/viewer_attachments.h"

#include <string_view>
#include <vector>

#include "platform/ui/controls.h"
#include "search/messages/message_reading.h"

using namespace platform;

namespace {

constexpr int32_t kAttachmentColumnWidth = 100;

// The attachment number that starts every row of an attachment table.
const PropValue* AttachmentNumber(const RowSet& rows) {
  if (rows.Count() != 1 || rows.Row(0).empty() || rows.Row(0)[0].tag != kPropAttachNumber) return nullptr;
  return &rows.Row(0)[0];
}

// Goes through the attachment table from the row set already read in
// `rows`, one row at a time, and calls `visit` (the open attachment and its
// listed name) for each attachment with a usable file name. Ends at the end of
// the table, at an attachment that cannot be opened, or when `visit`
// answers false.
template <typename Visit>
void EachNamedAttachment(MapiMessage& message, MapiTable& table, RowSet& rows, Visit&& visit) {
  while (const PropValue* number = AttachmentNumber(rows)) {
    MapiAttach attachment;
    if (!Succeeded(message.OpenAttach(static_cast<uint32_t>(number->longValue), nullptr, 0, attachment))) return;
    PropValueArray nameValue;
    const PropValue* name = ReadProp(attachment, PR_ATTACH_FILENAME_W, nameValue);
    std::u16string_view listed;
    if (name && ListedAttachmentName(name->text, listed) && !visit(attachment, listed)) return;
    rows = RowSet();
    table.QueryRows(1, 0, rows);
  }
}

void InsertUntitledColumn(WindowHandle list) {
  char16_t untitled[] = u"";
  ListViewColumn column;
  column.mask = kLvcfFormat | kLvcfWidth | kLvcfText;
  column.format = kLvcfmtLeft;
  column.width = kAttachmentColumnWidth;
  column.text = untitled;
  SendMessage(list, kLvmInsertColumn, 0, PointerParam(&column));
}

// The list shows the name as sent (cut to the item's text field).
void AppendItem(WindowHandle list, int position, std::u16string_view listed) {
  AttachmentPath name;
  name.Assign(listed);
  ListViewItem item;
  item.mask = kLvifText | kLvifImage | kLvifParam;
  item.item = position;
  item.text = name.Data();
  item.image = 0;
  item.param = 0;
  SendMessage(list, kLvmInsertItem, 0, PointerParam(&item));
}

}  // namespace

void ListAttachments(ViewerState& viewer, WindowHandle dialog, int listId, MapiMessage& message) {
  const WindowHandle list = GetDlgItem(dialog, listId);
  MapiTable table;
  if (!Succeeded(message.GetAttachmentTable(0, table))) return;
  RowSet rows;
  if (!Succeeded(table.QueryRows(1, 0, rows))) {
    ShowWindow(list, kSwHide);
    return;
  }
  InsertUntitledColumn(list);
  auto& saved = viewer.savedPaths;
  saved.clear();
  int position = 0;
  EachNamedAttachment(message, table, rows, [&](MapiAttach& attachment, std::u16string_view name) {
    AttachmentPath path;
    SaveAttachment(viewer.copies, &attachment, name, saved, path);
    saved.push_back(path);
    AppendItem(list, position++, name);
    return true;
  });
}

bool ListedAttachmentPath(const ViewerState& viewer, MapiMessage& message, int listPosition, AttachmentPath& path) {
  path.Clear();
  if (listPosition < 0) return false;
  MapiTable table;
  RowSet rows;
  if (!Succeeded(message.GetAttachmentTable(0, table)) || !Succeeded(table.QueryRows(1, 0, rows))) return false;
  int position = 0;
  bool found = false;
  EachNamedAttachment(message, table, rows, [&](MapiAttach&, std::u16string_view) {
    if (position++ != listPosition) return true;
    found = true;
    return false;
  });
  const auto& saved = viewer.savedPaths;
  if (found && static_cast<std::size_t>(listPosition) < saved.size()) path = saved[listPosition];
  return found;
}
