/*
 * Fills the table of upper-case units once, on the first call of Get.
 */
#include "search/pim/unit_upper.h"

#include <cstddef>

const UnitUpper& UnitUpper::Get() {
  static const UnitUpper upper;
  return upper;
}

UnitUpper::UnitUpper() {
  for (std::size_t unit = 0; unit < low_.size(); ++unit) low_[unit] = CharUpperUnit(static_cast<char16_t>(unit));
}
