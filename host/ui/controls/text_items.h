#pragma once
// The entries and the selected entry of a combo box or a list box.

#include <string>
#include <vector>

#include "host/ui/window.h"

namespace host::ui {

class TextItems {
 public:
  // Inserts before `position` (-1: at the end); the entry's position, or -1
  // when the position is past the end.
  int Insert(int position, std::u16string text);
  // The entries left, or -1 when there is no such entry.
  int Delete(int position);
  void Clear();
  // Selects `position`; -1 (or a position past the end) selects nothing and
  // answers false.
  bool Select(int position);

  int Count() const { return static_cast<int>(items_.size()); }
  int Selected() const { return selected_; }
  const std::u16string* At(int position) const;
  const std::vector<std::u16string>& All() const { return items_; }

  void Dump(Json& entry) const;

 private:
  std::vector<std::u16string> items_;
  int selected_ = -1;
};

}  // namespace host::ui
