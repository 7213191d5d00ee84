#pragma once
// The one connection of the process to the personal-information store, the
// folder walk the task, appointment and contact searches share with the
// reading of a walked item's dates, and the opening of a found item.
//
// The connection is open only inside one search or one opening; nothing of
// the store is kept between them.

#include <cstdint>

#include "platform/pim.h"

// Starts the component library, creates the store's application object and
// logs on. True when all three succeeded; on failure nothing stays open.
bool PimConnect();

// Logs off, releases the application object and stops the component
// library. Does nothing when no connection is open.
void PimDisconnect();

// The default folder `folderNumber` of the open connection; a folder that is
// not open on failure.
platform::PimFolder PimOpenFolder(int32_t folderNumber);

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
  if (!PimConnect()) return;
  {
    platform::PimFolder folder = PimOpenFolder(folderNumber);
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
    }  // the last item, the strings, then the collection, are released here
  }    // then the folder
  PimDisconnect();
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
