#pragma once
// The screen as the controls' input sees it, over the window system and the
// window's view: places in the active dialog, the view's scrolling and popup.

#include "host/ui/controls/control.h"
#include "host/ui/sdl/fonts.h"
#include "host/ui/sdl/view_state.h"
#include "host/ui/window_system.h"

namespace host::ui::sdl {

class ViewScreen : public ControlScreen {
 public:
  ViewScreen(WindowSystem& system, ViewState& view, const FontSet& fonts)
      : system_(system), view_(view), fonts_(fonts) {}

  ScreenSize Size() const override { return system_.Screen(); }
  const TextMetrics& Metrics() const override { return fonts_; }
  platform::Rect Place(const Window& control) const override;
  platform::Rect Field(const Window& control) const override;
  int ScrollTop(const Window& control) const override { return view_.ListTop(control.Handle()); }
  void SetScrollTop(const Window& control, int top) override { view_.listTop[control.Handle().value] = top; }
  void OpenPopup(const Window& owner, PopupKind kind, const PopupView& view) override;
  void KeepPopup(const Window& owner, PopupKind kind) override;
  void ClosePopup() override { view_.ClosePopup(); }
  PopupView& Popup() override { return view_.popupView; }

 private:
  WindowSystem& system_;
  ViewState& view_;
  const FontSet& fonts_;
};

// The view's popup of a control's popup kind.
Popup PopupOf(PopupKind kind);

}  // namespace host::ui::sdl
