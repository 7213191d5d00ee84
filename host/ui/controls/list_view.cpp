#include "host/ui/controls/list_view.h"

#include <algorithm>

#include "base/text.h"

namespace host::ui {

namespace {

std::u16string ItemText(const char16_t* text) {
  return TextParam(platform::PointerParam(text));
}

}  // namespace

platform::LResult ListView::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  const int row = static_cast<int>(static_cast<intptr_t>(wParam));
  const int count = static_cast<int>(rows_.size());
  switch (message) {
    case platform::kLvmInsertColumn:
      return InsertColumn(row, platform::ParamPointer<const platform::ListViewColumn>(lParam));
    case platform::kLvmInsertItem:
      return InsertRow(platform::ParamPointer<const platform::ListViewItem>(lParam));
    case platform::kLvmSetItemText:
      return SetRowText(row, platform::ParamPointer<const platform::ListViewItem>(lParam)) ? 1 : 0;
    case platform::kLvmGetItemText: {
      auto* item = platform::ParamPointer<platform::ListViewItem>(lParam);
      if (!item || row < 0 || row >= count || item->subItem < 0) return 0;
      const auto& texts = rows_[static_cast<std::size_t>(row)].texts;
      const auto sub = static_cast<std::size_t>(item->subItem);
      return CopyText(sub < texts.size() ? texts[sub] : std::u16string(), item->text, item->textCapacity);
    }
    case platform::kLvmDeleteItem:
      if (row < 0 || row >= count) return 0;
      rows_.erase(rows_.begin() + row);
      if (mark_ == row) mark_ = -1;
      else if (mark_ > row) --mark_;
      return 1;
    case platform::kLvmDeleteAllItems:
      rows_.clear();
      mark_ = -1;
      return 1;
    case platform::kLvmGetItemCount:
      return count;
    case platform::kLvmSetItemCount:
      countHint_ = row;
      return 1;
    case platform::kLvmSetExtendedStyle: {
      const uint32_t previous = listExStyle_;
      const auto mask = wParam == 0 ? ~uint32_t{0} : static_cast<uint32_t>(wParam);
      listExStyle_ = (listExStyle_ & ~mask) | (static_cast<uint32_t>(lParam) & mask);
      return previous;
    }
    case platform::kLvmGetExtendedStyle:
      return listExStyle_;
    case platform::kLvmGetSelectionMark:
      return mark_;
    case platform::kLvmSetSelectionMark: {
      const int previous = mark_;
      SetMark(static_cast<int>(lParam));
      return previous;
    }
    case platform::kLvmSetItemState: {
      const auto* item = platform::ParamPointer<const platform::ListViewItem>(lParam);
      if (!item || row >= count) return 0;
      for (int i = row < 0 ? 0 : row; i < (row < 0 ? count : row + 1); ++i) {
        auto& state = rows_[static_cast<std::size_t>(i)].state;
        state = (state & ~item->stateMask) | (item->state & item->stateMask);
      }
      return 1;
    }
    case platform::kLvmGetNextItem: {
      if ((lParam & platform::kLvniSelected) == 0) return row + 1 < count ? row + 1 : -1;
      for (int i = row + 1; i < count; ++i) {
        if ((rows_[static_cast<std::size_t>(i)].state & platform::kLvisSelected) != 0) return i;
      }
      return -1;
    }
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

platform::LResult ListView::InsertColumn(int position, const platform::ListViewColumn* column) {
  if (!column || position < 0) return -1;
  Column added;
  if ((column->mask & platform::kLvcfText) != 0) added.text = ItemText(column->text);
  if ((column->mask & platform::kLvcfWidth) != 0) added.width = column->width;
  if ((column->mask & platform::kLvcfFormat) != 0) added.format = column->format;
  const auto at = std::min<std::size_t>(static_cast<std::size_t>(position), columns_.size());
  columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
  return static_cast<platform::LResult>(at);
}

platform::LResult ListView::InsertRow(const platform::ListViewItem* item) {
  if (!item || item->subItem != 0 || item->item < 0) return -1;
  Row row;
  row.texts.emplace_back((item->mask & platform::kLvifText) != 0 ? ItemText(item->text) : std::u16string());
  if ((item->mask & platform::kLvifState) != 0) row.state = item->state & item->stateMask;
  if ((item->mask & platform::kLvifParam) != 0) row.param = item->param;
  if ((item->mask & platform::kLvifImage) != 0) row.image = item->image;
  const auto at = std::min<std::size_t>(static_cast<std::size_t>(item->item), rows_.size());
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), std::move(row));
  if (mark_ >= static_cast<int>(at)) ++mark_;
  return static_cast<platform::LResult>(at);
}

bool ListView::SetRowText(int row, const platform::ListViewItem* item) {
  if (!item || row < 0 || row >= static_cast<int>(rows_.size())) return false;
  const auto sub = static_cast<std::size_t>(item->subItem);
  if (item->subItem < 0 || sub >= std::max<std::size_t>(columns_.size(), 1)) return false;
  auto& texts = rows_[static_cast<std::size_t>(row)].texts;
  if (texts.size() <= sub) texts.resize(sub + 1);
  texts[sub] = ItemText(item->text);
  return true;
}

void ListView::SelectOnly(int row) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    auto& state = rows_[i].state;
    state &= ~(platform::kLvisSelected | platform::kLvisFocused);
    if (static_cast<int>(i) == row) state |= platform::kLvisSelected | platform::kLvisFocused;
  }
  mark_ = row;
}

bool ListView::TapRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  SelectOnly(row);
  platform::ItemActivate activate;
  activate.item = row;
  NotifyParent(activate.header, platform::kNmClick);
  return true;
}

void ListView::TapEmpty() {
  platform::ItemActivate activate;
  NotifyParent(activate.header, platform::kNmClick);
}

void ListView::KeyDown(uint16_t virtualKey) {
  platform::ListViewKeyDown key;
  key.virtualKey = virtualKey;
  NotifyParent(key.header, platform::kLvnKeyDown);
  const int count = static_cast<int>(rows_.size());
  if (count == 0) return;
  if (virtualKey == platform::kVkUp) SelectOnly(mark_ < 0 ? 0 : std::max(mark_ - 1, 0));
  if (virtualKey == platform::kVkDown) SelectOnly(std::min(mark_ + 1, count - 1));
}

bool ListView::SetMark(int row) {
  if (row < -1 || row >= static_cast<int>(rows_.size())) return false;
  mark_ = row;
  return true;
}

void ListView::DumpState(Json& entry) const {
  entry["view"] = (Style() & platform::kLvsTypeMask) == platform::kLvsReport ? "report" : "list";
  Json columns = Json::array();
  for (const auto& column : columns_) columns.push_back(Utf16ToUtf8(column.text));
  entry["columns"] = std::move(columns);
  const std::size_t width = std::max<std::size_t>(columns_.size(), 1);
  Json rows = Json::array();
  Json selected = Json::array();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    Json texts = Json::array();
    for (std::size_t sub = 0; sub < std::max(width, rows_[i].texts.size()); ++sub)
      texts.push_back(sub < rows_[i].texts.size() ? Utf16ToUtf8(rows_[i].texts[sub]) : "");
    rows.push_back(std::move(texts));
    if ((rows_[i].state & platform::kLvisSelected) != 0) selected.push_back(i);
  }
  entry["rows"] = std::move(rows);
  entry["mark"] = mark_;
  entry["selectedRows"] = std::move(selected);
  entry["fullRowSelect"] = (listExStyle_ & platform::kLvsExFullRowSelect) != 0;
  entry["countHint"] = countHint_;
}

}  // namespace host::ui
