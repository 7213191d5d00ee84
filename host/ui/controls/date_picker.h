#pragma once
// A date picker: one day (with a time of day), the current one when it is made.
// On the screen Up and Down step a day, Page Up and Page Down a month; a
// tap, Enter, Space or F4 open the month view to pick a day from.

#include "host/ui/controls/control.h"
#include "platform/time.h"
#include "platform/ui/controls.h"

namespace host::ui {

class DatePicker : public Control {
 public:
  static constexpr ControlKind kKind = ControlKind::DatePicker;

  explicit DatePicker(WindowSystem& system);

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  ControlKind Kind() const override { return kKind; }
  std::string_view KindName() const override { return "datepicker"; }
  void DumpState(Json& entry) const override;

  void Paint(Painter& painter, const ControlLook& look) const override;
  void PaintPopup(Painter& painter, const PopupLook& look) const override;
  bool TakesFocus() const override { return true; }
  // Only the field takes taps.
  platform::Rect TapPlace(const platform::Rect& /*place*/, const platform::Rect& field) const override { return field; }
  void OnTap(int x, int y, ControlScreen& screen) override;
  void OnKey(const KeyPress& key, ControlScreen& screen) override;
  void OnPopupTap(int x, int y, ControlScreen& screen) override;
  void OnPopupKey(const KeyPress& key, ControlScreen& screen) override;
  std::optional<Gestures> GesturesFor(const UserAction& action, ControlScreen& screen) override;

  const SystemTime& Time() const { return time_; }

  // The user picks a day; the time of day stays. The dialog hears
  // DTN_DATETIMECHANGE. False when it is not a day of the calendar.
  bool UserSetDate(int year, int month, int day);

 private:
  void OpenMonthView(ControlScreen& screen);
  // Steps the day by `days`, or by `months` when they are not 0.
  void StepDate(int days, int months);

  SystemTime time_;
};

// True for a day of the proleptic Gregorian calendar from 1601 to 9999.
bool IsCalendarDay(int year, int month, int day);
// 0 = Sunday.
int DayOfWeek(int year, int month, int day);

}  // namespace host::ui
