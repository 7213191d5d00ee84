#pragma once
// The times of a found item for its JSON row, read back from the device's
// stores: the result tables keep an item's position or entry id, not its
// dates. Appointments give start and end, tasks start and due (when set),
// email and SMS their delivery time. A time the store does not give is left
// out.
//
// The connections are opened at the first row that needs one and kept for
// the rows that follow; all are closed when the reader goes.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "search/pim/pim_connection.h"
#include "search/run/row_fields.h"

class ItemTimes {
 public:
  ItemTimes();
  ~ItemTimes();
  ItemTimes(const ItemTimes&) = delete;
  ItemTimes& operator=(const ItemTimes&) = delete;

  // The dates of the item at `position` (1-based) of the PIM folder `pimFolder`.
  void AddPimTimes(int32_t pimFolder, int32_t position, RowFieldSink& sink);
  // The delivery time of the message with `entryId`.
  void AddDelivered(std::span<const uint8_t> entryId, RowFieldSink& sink);

 private:
  struct Messaging;
  std::optional<PimConnection> pim_;  // made at the first item read, kept for the rows after it
  std::unique_ptr<Messaging> messaging_;
};
