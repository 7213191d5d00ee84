#pragma once
// A date picker: one day (with a time of day), the current one when it is made.

#include "host/ui/window.h"
#include "platform/time.h"
#include "platform/ui/controls.h"

namespace host::ui {

class DatePicker : public Window {
 public:
  explicit DatePicker(WindowSystem& system);

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  std::string_view KindName() const override { return "datepicker"; }
  void DumpState(Json& entry) const override;

  const SystemTime& Time() const { return time_; }

  // The user picks a day; the time of day stays. The dialog hears
  // DTN_DATETIMECHANGE. False when it is not a day of the calendar.
  bool UserSetDate(int year, int month, int day);

 private:
  SystemTime time_;
};

// True for a day of the proleptic Gregorian calendar from 1601 to 9999.
bool IsCalendarDay(int year, int month, int day);
// 0 = Sunday.
int DayOfWeek(int year, int month, int day);

}  // namespace host::ui
