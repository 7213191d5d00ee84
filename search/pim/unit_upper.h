#pragma once
// The upper case of one UTF-16 unit, exactly as CharUpperUnit maps it, with
// the units below 256 (nearly every unit a store text holds) read from a
// table made from CharUpperUnit once. The tests that fold a text as they
// compare it use it instead of a folded copy of the text.

#include <array>

#include "platform/text_case.h"

class UnitUpper {
 public:
  static const UnitUpper& Get();

  char16_t operator()(char16_t unit) const { return unit < low_.size() ? low_[unit] : CharUpperUnit(unit); }

 private:
  UnitUpper();
  std::array<char16_t, 256> low_{};
};
