#pragma once
// A connection to the personal-information store, the folder walk the task,
// appointment and contact searches share with the reading of a walked item's
// dates, and the opening of a found item.
//
// A search or an opening makes its own connection and closes it at its end;
// nothing of the store is kept between them.

#include <cstdint>

#include "platform/pim.h"

// The logged-on application object, and the start of the component library
// it needs.
class PimConnection {
 public:
  // Starts the component library, creates the store's application object
  // and logs on; open when all three succeeded. On failure nothing stays
  // open.
  PimConnection();
  // Logs off, releases the application object and stops the component
  // library; nothing when the connection is not open.
  ~PimConnection();
  PimConnection(const PimConnection&) = delete;
  PimConnection& operator=(const PimConnection&) = delete;

  bool IsOpen() const { return open_; }

  // The default folder `folderNumber`; a folder that is not open on failure
  // or when the connection is not open.
  platform::PimFolder OpenFolder(int32_t folderNumber);

 private:
  void Close();

  platform::ComLibrary library_;
  platform::PimApp app_;
  bool open_ = false;
};

// Connects, shows the item at `position` (1-based) of the folder with the
// device's own application, and disconnects. False when nothing was shown.
bool PimOpenItem(int32_t folderNumber, int32_t position);

// The folder walk: sets `table`'s count to 0, connects, opens the folder and
// its items, and hands every item that can be fetched, with its position and
// the search's `Strings`, to `visit` while the table has room. Items past the
// one that fills the table are never asked for. `Strings` (the strings a
// search reads an item's texts into) lives for the whole walk, so that every
// item is read into the same strings. The strings, the collection and the
// folder are released, then the connection is closed, on every way out.
template <typename Item, typename Strings, typename Table, typename Visit>
void WalkPimFolder(int32_t folderNumber, Table& table, Visit&& visit) {
  table.count = 0;
  PimConnection connection;
  if (!connection.IsOpen()) return;
  {
    platform::PimFolder folder = connection.OpenFolder(folderNumber);
    platform::PimItems items;
    if (folder.IsOpen() && platform::Succeeded(folder.GetItems(items))) {
      int32_t count = 0;
      if (!platform::Succeeded(items.GetCount(count))) count = 0;
      Strings strings;
      // Every item is fetched into this one object, which releases the item
      // before it as it takes the next.
      Item item;
      for (int32_t position = 1; position <= count && !table.Full(); ++position) {
        if (!platform::Succeeded(items.Item(position, item))) continue;
        visit(item, position, strings);
      }
    }  // the last item, then the strings, are released here
  }    // then the collection and the folder; then the connection is closed
}

// A date property of a walked item, read from the item and worked out into
// calendar fields only when asked for, which a search does for a found item
// alone (or for the date condition). It lives no longer than the visit of
// its item.
template <typename Item>
class ReadDate {
 public:
  ReadDate(const Item& item, platform::HResult (Item::*get)(platform::Date&) const) : item_(item), get_(get) {}

  // False when the date could not be read or has no calendar fields.
  bool Fields(SystemTime& fields) const {
    platform::Date date = 0;
    return platform::Succeeded((item_.*get_)(date)) && platform::VariantTimeToSystemTime(date, fields);
  }

 private:
  const Item& item_;
  platform::HResult (Item::*get_)(platform::Date&) const;
};
