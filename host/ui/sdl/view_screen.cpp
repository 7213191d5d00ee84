/*
 * Answers the controls' questions about places from the active dialog, and records their popups in
 * the shared ViewState by the owner's handle.
 */
#include "host/ui/sdl/view_screen.h"

#include "host/ui/dialog.h"
#include "host/ui/sdl/screen_geometry.h"

namespace host::ui::sdl {

Popup PopupOf(PopupKind kind) { return kind == PopupKind::MonthView ? Popup::MonthView : Popup::ComboList; }

platform::Rect ViewScreen::Place(const Window& control) const {
  const Dialog* dialog = system_.ActiveDialog();
  // With no active dialog, the control's own bounds serve as its place.
  return dialog ? ControlPlace(*dialog, control) : control.Bounds();
}

platform::Rect ViewScreen::Field(const Window& control) const {
  const Dialog* dialog = system_.ActiveDialog();
  return dialog ? FieldPlace(*dialog, Place(control)) : Place(control);
}

void ViewScreen::OpenPopup(const Window& owner, PopupKind kind, const PopupView& view) {
  view_.ClosePopup();
  view_.popup = PopupOf(kind);
  view_.popupOwner = owner.Handle();
  view_.popupView = view;
}

// Unlike OpenPopup, leaves popupView as it is, so the highlight and the month shown survive.
void ViewScreen::KeepPopup(const Window& owner, PopupKind kind) {
  view_.popup = PopupOf(kind);
  view_.popupOwner = owner.Handle();
}

}  // namespace host::ui::sdl
