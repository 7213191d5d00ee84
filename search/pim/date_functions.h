#pragma once
// Calendar-day comparison and the date-and-time text of a delivered message.

#include <cstddef>

#include "base/text.h"
#include "platform/time.h"

// 1 when `item`'s calendar day is later than `chosen`'s; 0 when it is the
// same day or an earlier one. Only year, month and day are compared, so a
// "Before" condition (passes on 0) includes the chosen day and an "After"
// condition (passes on 1) excludes it.
int DateIsAfter(const SystemTime& item, const SystemTime& chosen);

// Overwrites `buffer` with month "/" day "/" year "  " hour ":" minute ":"
// second, each number in decimal without leading zeros: 1/3/2008  14:5:9.
// The longest text, with a four-digit year, has 20 units; a smaller buffer
// keeps what fits and is always terminated. Nothing happens when `capacity`
// is 0.
void FormatDateTime(const SystemTime& time, char16_t* buffer, std::size_t capacity);

template <std::size_t N>
void FormatDateTime(const SystemTime& time, FixedText<N>& buffer) {
  FormatDateTime(time, buffer.Data(), N);
}
