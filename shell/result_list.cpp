/*
 * Fills the main dialog's list view and reacts to it. CreateResultColumns must run before rows are
 * added, a ResultListSink then turns a search's rows into list messages, and
 * HandleResultListNotify passes the chosen row number to OpenResult. The list holds only texts;
 * row numbers alone link it to the result tables.
 */
#include "shell/result_list.h"

#include "platform/ui/controls.h"
#include "resources/resource_ids.h"
#include "shell/open_result.h"

ResultListSink::ResultListSink(platform::WindowHandle dialog) : list_(platform::GetDlgItem(dialog, kMainResultList)) {}

void ResultListSink::ClearRows() { platform::SendMessage(list_, platform::kLvmDeleteAllItems, 0, 0); }

void ResultListSink::SetRowCountHint(int rows) {
  // Only lets the list reserve memory; it adds no rows.
  platform::SendMessage(list_, platform::kLvmSetItemCount, static_cast<platform::WParam>(rows), 0);
}

void ResultListSink::AddResultRow(int position, const char16_t* subjectText, const char16_t* attributeText) {
  using namespace platform;
  ListViewItem item;
  item.mask = kLvifText;
  // Positions must rise from 0 without gaps: the list puts an item with a position beyond its end
  // at the end, and the attribute text below would then miss it.
  item.item = position;
  item.subItem = 0;
  item.text = const_cast<char16_t*>(subjectText);  // only read by the list
  SendMessage(list_, kLvmInsertItem, 0, PointerParam(&item));
  ListViewItem attribute;
  attribute.subItem = 1;
  attribute.text = const_cast<char16_t*>(attributeText);
  SendMessage(list_, kLvmSetItemText, static_cast<WParam>(position), PointerParam(&attribute));
  // With a mask of 0 the value replaces the whole extended style, so full-row select becomes the
  // only one set; repeating it for a later row changes nothing.
  SendMessage(list_, kLvmSetExtendedStyle, 0, kLvsExFullRowSelect);
}

void CreateResultColumns(platform::WindowHandle dialog) {
  using namespace platform;
  struct ColumnSpec {
    const char16_t* text;
    int32_t width;
  };
  static constexpr ColumnSpec kColumns[] = {{u"Subject", 100}, {u"Attribute", 500}};
  for (int32_t i = 0; i < 2; ++i) {
    ListViewColumn column;
    column.mask = kLvcfFormat | kLvcfWidth | kLvcfText | kLvcfSubItem;
    column.format = kLvcfmtLeft;
    column.width = kColumns[i].width;
    column.text = kColumns[i].text;
    column.subItem = i;
    SendDlgItemMessage(dialog, kMainResultList, kLvmInsertColumn, static_cast<WParam>(i), PointerParam(&column));
  }
}

namespace {

bool OpensRow(const platform::NotifyHeader& header) {
  if (header.code == platform::kNmClick) return true;
  if (header.code != platform::kLvnKeyDown) return false;
  // The header is the first member of the key notification, so the cast holds, but only once the
  // code has been checked.
  const auto& key = reinterpret_cast<const platform::ListViewKeyDown&>(header);
  return key.virtualKey == platform::kVkReturn || key.virtualKey == platform::kVkUp;
}

}  // namespace

bool HandleResultListNotify(ProgramState& state, platform::WindowHandle dialog, platform::LParam lParam) {
  const auto* header = platform::ParamPointer<const platform::NotifyHeader>(lParam);
  if (!header || header->idFrom != kMainResultList || !OpensRow(*header)) return false;
  const auto mark = platform::SendDlgItemMessage(dialog, kMainResultList, platform::kLvmGetSelectionMark, 0, 0);
  // The mark is -1 while no row has been chosen; the notification still counts as handled.
  if (mark < 0) return true;
  OpenResult(state.search, state.mainDialog.hasPhone, state.tables, state.viewer, dialog, static_cast<int>(mark));
  return true;
}
