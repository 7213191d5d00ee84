/*
 * Builds a dialog and its controls from template bytes, and gives the dialog its default message
 * handling and its fit to the screen. CreateDialogFromTemplate parses the bytes, picks the base
 * units and creates the dialog first, because each control is placed through that dialog's
 * MapDialogUnits. Messages then go to the dialog procedure, and the defaults here act when it
 * returns zero. SetFrame and SetMenuBar both finish with FitScreen, which gives a full-screen
 * dialog the work area and reports a new size with WM_SIZE.
 */
#include "host/ui/dialog.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "host/ui/controls/button.h"
#include "host/ui/controls/combo_box.h"
#include "host/ui/controls/date_picker.h"
#include "host/ui/controls/edit_box.h"
#include "host/ui/controls/list_box.h"
#include "host/ui/controls/list_view.h"
#include "host/ui/controls/static_control.h"
#include "host/ui/dialog_template.h"
#include "host/ui/menu_bar.h"
#include "host/ui/window_system.h"
#include "platform/ui/controls.h"
#include "platform/ui/shell.h"

namespace host::ui {

namespace {

// Folds only the letters A to Z, so other characters must match exactly; names of different length
// are never equal.
bool SameClassName(std::u16string_view a, std::u16string_view b) {
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  return std::ranges::equal(a, b, [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

// The control of a template entry's class; null for a class that does not exist here.
Window* MakeControl(WindowSystem& system, const NumberOrText& windowClass) {
  // A class comes as a number or as a name. Names with a number are turned into it so that both
  // forms share the switch below, while the list view and the date picker are known by name alone
  // and return at once. An unknown name leaves 0 and ends in the default case as null.
  uint16_t atom = 0;
  if (const auto* number = std::get_if<uint16_t>(&windowClass)) {
    atom = *number;
  } else {
    const auto& name = std::get<std::u16string>(windowClass);
    if (SameClassName(name, u"Button"))
      atom = platform::kClassButton;
    else if (SameClassName(name, u"Edit"))
      atom = platform::kClassEdit;
    else if (SameClassName(name, u"Static"))
      atom = platform::kClassStatic;
    else if (SameClassName(name, u"ListBox"))
      atom = platform::kClassListBox;
    else if (SameClassName(name, u"ComboBox"))
      atom = platform::kClassComboBox;
    else if (SameClassName(name, platform::kClassListView))
      return &system.Create<ListView>();
    else if (SameClassName(name, platform::kClassDatePicker))
      return &system.Create<DatePicker>();
  }
  switch (atom) {
    case platform::kClassButton:
      return &system.Create<Button>();
    case platform::kClassEdit:
      return &system.Create<EditBox>();
    case platform::kClassStatic:
      return &system.Create<StaticControl>();
    case platform::kClassListBox:
      return &system.Create<ListBox>();
    case platform::kClassComboBox:
      return &system.Create<ComboBox>();
    default:
      return nullptr;
  }
}

// A static whose title is a number shows the icon or bitmap of that number.
void LoadTitlePicture(WindowSystem& system, platform::ModuleHandle instance, Window& control, uint16_t number) {
  auto* picture = ControlOf<StaticControl>(&control);
  if (!picture) return;
  const uint32_t style = control.Style();
  // Icon and bitmap are values of several bits that can overlap with other static types, so all
  // bits of the value must be present; a test for any common bit would mix them up.
  const bool icon = (style & platform::kSsIcon) == platform::kSsIcon;
  const bool bitmap = (style & platform::kSsBitmap) == platform::kSsBitmap;
  const auto type = icon ? platform::ResourceType::Icon : platform::ResourceType::Bitmap;
  if ((!icon && !bitmap) || !system.Modules().Find(instance, number, type)) return;
  picture->SetImage(system.Images().Create(icon ? ImageKind::Icon : ImageKind::Bitmap, number));
}

}  // namespace

// The product is taken in 64 bits so that it cannot overflow before the division. Rounding works
// on magnitudes and the sign is put back last: -2 * 7 / 4 is -3.5, computed as (14 + 2) / 4 = 4
// and returned as -4. A zero divisor answers -1.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  const long long half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

// The added 5 rounds the tenths to the nearest pixel: 8 points give 61 / 10 = 6 by 117 / 10 = 11.
// A size of zero or less falls back to the default units.
BaseUnits FontBaseUnits(int pointSize) {
  if (pointSize <= 0) return {};
  return {std::max(1, (pointSize * 7 + 5) / 10), std::max(1, (pointSize * 14 + 5) / 10)};
}

Dialog::Dialog(WindowSystem& system, platform::DialogProcedure procedure, BaseUnits units, int templateId)
    : Window(system, u"Dialog"), procedure_(procedure), units_(units), templateId_(templateId) {}

Dialog::~Dialog() = default;

platform::LResult Dialog::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  // A nonzero answer from the procedure ends the handling, and the sender gets 1 rather than the
  // procedure's own value.
  if (procedure_ && procedure_(Handle(), message, wParam, lParam)) return 1;
  switch (message) {
    case platform::kWmClose:
      // Left to the platform, a close is the cancel command.
      System().Send(Handle(), platform::kWmCommand, platform::MakeWParam(platform::kIdCancel, 0), 0);
      return 0;
    case platform::kWmSetText:
    case platform::kWmGetText:
    case platform::kWmGetTextLength:
      return Window::HandleMessage(message, wParam, lParam);
    default:
      return 0;
  }
}

// Edges are mapped, not widths, so controls that touch in dialog units also touch in pixels: at 7
// pixels per 4 units, an edge at 5 becomes 9 for both neighbours.
platform::Rect Dialog::MapDialogUnits(const platform::Rect& units) const {
  return {MulDiv(units.left, units_.x, 4), MulDiv(units.top, units_.y, 8), MulDiv(units.right, units_.x, 4),
          MulDiv(units.bottom, units_.y, 8)};
}

// Only records the result and the end; the window itself is not destroyed here.
void Dialog::End(intptr_t result) {
  result_ = result;
  ended_ = true;
}

// The done button and full-screen states are overwritten on each call, so leaving out a flag
// clears its state. FitScreen comes last because it reads fullScreen_ and the work area, after the
// input panel and menu bar steps.
void Dialog::SetFrame(uint32_t flags) {
  doneButton_ = (flags & platform::kShidifDoneButton) != 0;
  fullScreen_ = (flags & platform::kShidifSizeDialogFullScreen) != 0;
  if ((flags & platform::kShidifSipDown) != 0) System().SetSip(false);
  if ((flags & platform::kShidifEmptyMenu) != 0) CreateEmptyMenuBar(System(), Handle());
  FitScreen(true);
}

void Dialog::SetMenuBar(platform::WindowHandle menuBar) {
  // Setting the bar that is already in place must not destroy it, hence the comparison.
  if (menuBar_ && menuBar_ != menuBar) System().Destroy(menuBar_);
  menuBar_ = menuBar;
  FitScreen(true);
}

void Dialog::FitScreen(bool notify) {
  if (!fullScreen_) return;
  const platform::Rect area = System().WorkArea(static_cast<bool>(menuBar_));
  // A copy, because SetBounds below replaces the bounds that the size check still needs. A dialog
  // that merely moves is redrawn but gets no WM_SIZE.
  const platform::Rect before = Bounds();
  if (area == before) return;
  SetBounds(area);
  System().GetBackend().Invalidate();
  const bool resized =
      area.right - area.left != before.right - before.left || area.bottom - area.top != before.bottom - before.top;
  if (notify && resized) SendSizeChange();
}

void Dialog::SendSizeChange() {
  const platform::Rect& bounds = Bounds();
  System().Send(Handle(), platform::kWmSize, 0,
                platform::MakeLParam(static_cast<uint16_t>(bounds.right - bounds.left),
                                     static_cast<uint16_t>(bounds.bottom - bounds.top)));
}

Dialog* CreateDialogFromTemplate(WindowSystem& system, platform::ModuleHandle instance,
                                 std::span<const std::byte> dialogTemplate, platform::WindowHandle owner,
                                 platform::DialogProcedure procedure) {
  const auto parsed = ParseDialogTemplate(dialogTemplate);
  if (!parsed) return nullptr;
  // The point size has a meaning only with the font style bit; without it the default units apply.
  const BaseUnits units = (parsed->style & platform::kDsSetFont) != 0 ? FontBaseUnits(parsed->pointSize) : BaseUnits{};
  const auto key = system.Modules().Identify(dialogTemplate);
  const int templateId = key && key->type == platform::ResourceType::Dialog ? key->id : 0;

  auto& dialog = system.Create<Dialog>(procedure, units, templateId);
  dialog.SetModule(instance);
  dialog.SetStyle(parsed->style);
  dialog.SetExStyle(parsed->exStyle);
  dialog.InitText(parsed->title);
  dialog.SetParent(owner);
  const platform::Rect area = system.WorkArea(false);
  const platform::Rect place =
      dialog.MapDialogUnits({parsed->x, parsed->y, parsed->x + parsed->cx, parsed->y + parsed->cy});
  // The template's position counts from the corner of the work area, not of the screen, so the
  // area's offset is added to each edge.
  dialog.SetBounds({area.left + place.left, area.top + place.top, area.left + place.right, area.top + place.bottom});

  for (const auto& entry : parsed->controls) {
    Window* control = MakeControl(system, entry.windowClass);
    if (!control) {
      // Controls made so far are already children of the dialog, so it is destroyed as a whole
      // instead of being returned half built.
      system.Destroy(dialog.Handle());
      return nullptr;
    }
    control->SetId(entry.id);
    // The style has to be set before the title is handled, since LoadTitlePicture reads it to
    // choose between icon and bitmap.
    control->SetStyle(entry.style);
    control->SetExStyle(entry.exStyle);
    control->SetVisible((entry.style & platform::kWsVisible) != 0);
    control->SetEnabled((entry.style & platform::kWsDisabled) == 0);
    control->SetParent(dialog.Handle());
    dialog.AddChild(control->Handle());
    control->SetBounds(dialog.MapDialogUnits({entry.x, entry.y, entry.x + entry.cx, entry.y + entry.cy}));
    if (const auto* title = std::get_if<std::u16string>(&entry.title)) {
      control->InitText(*title);
    } else {
      LoadTitlePicture(system, instance, *control, std::get<uint16_t>(entry.title));
    }
  }
  return &dialog;
}

}  // namespace host::ui
