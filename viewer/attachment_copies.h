#pragma once
// The attachment copies the message viewer saved during this run of the
// program, each once, and their removal when the program ends. A file that
// was already in the attachment folder is never listed, so never deleted.

#include <string>
#include <string_view>
#include <vector>

class AttachmentCopies {
 public:
  void Remember(std::u16string_view devicePath);

  // True when this run saved a copy at `devicePath`.
  bool Contains(std::u16string_view devicePath) const;

  // Deletes every listed file (one already gone is passed over) and empties
  // the list. Nothing is listed in an edition without the viewer.
  void RemoveAll();

 private:
  std::vector<std::u16string> copies_;
};
