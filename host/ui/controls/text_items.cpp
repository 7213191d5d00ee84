/*
 * Keeps a list of strings and one selected index in step, with -1 for no selection. Insert and
 * Delete shift the index so that it stays on the same string, and a refused position changes
 * nothing in either.
 */
#include "host/ui/controls/text_items.h"

#include "base/text.h"

namespace host::ui {

int TextItems::Insert(int position, std::u16string text) {
  if (position < 0) position = Count();
  if (position > Count()) return -1;
  items_.insert(items_.begin() + position, std::move(text));
  // Inserting at 1 while 2 is selected moves the selection to 3. No selection stays -1, since
  // `position` is at least 0 by now.
  if (selected_ >= position) ++selected_;
  return position;
}

int TextItems::Delete(int position) {
  if (position < 0 || position >= Count()) return -1;
  items_.erase(items_.begin() + position);
  if (selected_ == position) {
    selected_ = -1;
  } else if (selected_ > position) {
    --selected_;
  }
  return Count();
}

void TextItems::Clear() {
  items_.clear();
  selected_ = -1;
}

bool TextItems::Select(int position) {
  if (position < 0 || position >= Count()) {
    selected_ = -1;
    return false;
  }
  selected_ = position;
  return true;
}

const std::u16string* TextItems::At(int position) const {
  if (position < 0 || position >= Count()) return nullptr;
  return &items_[static_cast<std::size_t>(position)];
}

void TextItems::Dump(Json& entry) const {
  Json items = Json::array();
  for (const auto& item : items_) items.push_back(Utf16ToUtf8(item));
  entry["items"] = std::move(items);
  entry["selected"] = selected_;
}

}  // namespace host::ui
