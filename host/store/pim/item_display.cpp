#include "host/store/pim/item_display.h"

namespace host {

namespace {

PimDisplayHandler& Handler() {
  static PimDisplayHandler handler = nullptr;
  return handler;
}

}  // namespace

PimDisplayHandler SetPimDisplayHandler(PimDisplayHandler handler) {
  const PimDisplayHandler previous = Handler();
  Handler() = handler;
  return previous;
}

void RaisePimDisplay(const PimDisplayEvent& event) {
  if (const PimDisplayHandler handler = Handler()) handler(event);
}

}  // namespace host
