#include "host/ui/controls/date_picker.h"

#include <cstdio>

#include "host/time/civil_time.h"
#include "host/ui/window_system.h"

namespace host::ui {

bool IsCalendarDay(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

int DayOfWeek(int year, int month, int day) {
  CivilTime civil;
  civil.year = year;
  civil.month = month;
  civil.day = day;
  const int64_t seconds = CivilToUnixSeconds(civil);
  const int64_t days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
  return static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1 January 1970 was a Thursday
}

DatePicker::DatePicker(WindowSystem& system) : Window(system, platform::kClassDatePicker), time_(system.LocalNow()) {}

platform::LResult DatePicker::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  switch (message) {
    case platform::kDtmGetSystemTime: {
      auto* time = platform::ParamPointer<SystemTime>(lParam);
      if (!time) return platform::kGdtError;
      *time = time_;
      return platform::kGdtValid;
    }
    case platform::kDtmSetSystemTime: {
      const auto* time = platform::ParamPointer<const SystemTime>(lParam);
      if (static_cast<platform::LResult>(wParam) != platform::kGdtValid || !time ||
          !IsCalendarDay(time->year, time->month, time->day) || time->hour > 23 || time->minute > 59 ||
          time->second > 59 || time->milliseconds > 999)
        return 0;
      time_ = *time;
      time_.dayOfWeek = static_cast<uint16_t>(DayOfWeek(time->year, time->month, time->day));
      return 1;
    }
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

bool DatePicker::UserSetDate(int year, int month, int day) {
  if (!IsCalendarDay(year, month, day)) return false;
  time_.year = static_cast<uint16_t>(year);
  time_.month = static_cast<uint16_t>(month);
  time_.day = static_cast<uint16_t>(day);
  time_.dayOfWeek = static_cast<uint16_t>(DayOfWeek(year, month, day));
  platform::DateTimeChange change;
  change.flags = static_cast<uint32_t>(platform::kGdtValid);
  change.time = time_;
  NotifyParent(change.header, platform::kDtnDateTimeChange);
  return true;
}

void DatePicker::DumpState(Json& entry) const {
  char date[32];
  std::snprintf(date, sizeof date, "%04u-%02u-%02u", time_.year, time_.month, time_.day);
  entry["date"] = date;
}

}  // namespace host::ui
