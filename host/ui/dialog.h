#pragma once
// Dialogs and the dialog manager: a dialog window calls its procedure and
// falls back to the platform's default handling; dialogs and their controls
// are made from dialog templates, with dialog units turned into pixels by the
// dialog font's base units.

#include <cstdint>
#include <span>
#include <string>

#include "host/ui/window.h"
#include "platform/ui/window.h"

namespace host::ui {

// Pixels per 4 horizontal and per 8 vertical dialog units.
struct BaseUnits {
  int x = 7;
  int y = 14;
};

// The base units of a dialog font of `pointSize` points. At the size every
// template uses (10) they are 7 × 14, so that a portrait template of 137 × 153
// dialog units fills the 240 × 268 pixels between the title bar and the menu
// bar of a 240 × 320 screen.
BaseUnits FontBaseUnits(int pointSize);

class Dialog : public Window {
 public:
  Dialog(WindowSystem& system, platform::DialogProcedure procedure, BaseUnits units, int templateId);
  ~Dialog() override;

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  std::string_view KindName() const override { return "dialog"; }
  bool IsTopLevel() const override { return true; }

  int TemplateId() const { return templateId_; }
  const BaseUnits& Units() const { return units_; }
  platform::Rect MapDialogUnits(const platform::Rect& units) const;

  // The owner window is the dialog's parent.
  platform::WindowHandle Owner() const { return Parent(); }

  // The module the dialog's template was loaded from.
  platform::ModuleHandle Module() const { return module_; }
  void SetModule(platform::ModuleHandle module) { module_ = module; }

  // The value the dialog's procedure keeps with its window; 0 until set.
  platform::LParam UserData() const { return userData_; }
  void SetUserData(platform::LParam value) { userData_ = value; }

  void End(intptr_t result);
  bool Ended() const { return ended_; }
  intptr_t Result() const { return result_; }

  // The frame of SHInitDialog (kShidif* flags).
  void SetFrame(uint32_t flags);
  bool HasDoneButton() const { return doneButton_; }
  bool FullScreen() const { return fullScreen_; }

  platform::WindowHandle MenuBar() const { return menuBar_; }
  // A new menu bar replaces (and destroys) the one before.
  void SetMenuBar(platform::WindowHandle menuBar);

  // A full-screen dialog takes the work area of the screen now. With
  // `notify` a change of size sends WM_SIZE.
  void FitScreen(bool notify);
  // Sends WM_SIZE with the client size now.
  void SendSizeChange();

 private:
  platform::DialogProcedure procedure_;
  BaseUnits units_;
  int templateId_;
  platform::WindowHandle menuBar_;
  platform::ModuleHandle module_;
  platform::LParam userData_ = 0;
  intptr_t result_ = 0;
  bool ended_ = false;
  bool doneButton_ = false;
  bool fullScreen_ = false;
};

// Makes a dialog and its controls from a standard dialog template, without
// sending WM_INITDIALOG. Null when the template is malformed or names a
// control class that does not exist (nothing is left behind then).
Dialog* CreateDialogFromTemplate(WindowSystem& system, platform::ModuleHandle instance,
                                 std::span<const std::byte> dialogTemplate, platform::WindowHandle owner,
                                 platform::DialogProcedure procedure);

// MulDiv: a * b / c rounded to the nearest, halves away from zero.
int MulDiv(int a, int b, int c);

}  // namespace host::ui
