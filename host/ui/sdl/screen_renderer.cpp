/*
 * Paints the device screen from the window system's state and the view's state, changing neither
 * the dialog nor the view. RenderScreen makes a surface and hands a painter on it to PaintScreen,
 * which works from back to front: title bar, controls, soft keys, the open popup, a program's
 * screen, and the message box last. Positions come from the geometry functions in unzoomed device
 * pixels, and controls and their popups paint themselves inside the places they are given.
 */
#include "host/ui/sdl/screen_renderer.h"

#include <algorithm>

#include "base/text.h"
#include "host/ui/controls/control.h"
#include "host/ui/dialog.h"
#include "host/ui/menu_bar.h"
#include "host/ui/sdl/focus.h"
#include "host/ui/sdl/screen_geometry.h"

namespace host::ui::sdl {

namespace {

using platform::Rect;

void PaintTitleBar(Painter& painter, ScreenSize screen, const Dialog* dialog) {
  const Rect bar = TitleBarPlace(screen);
  painter.Fill(bar, palette::kTitleBar);
  if (!dialog) return;
  const bool done = dialog->HasDoneButton();
  const Rect button = DoneButtonPlace(screen);
  // The caption ends 4 pixels before the button when there is one, otherwise 4 pixels before the
  // bar's edge, so a long caption does not run under the "ok".
  painter.Text({bar.left + 6, bar.top, done ? button.left - 4 : bar.right - 4, bar.bottom}, Utf16ToUtf8(dialog->Text()),
               palette::kTitleText, FontStyle::Title);
  if (!done) return;
  // The button is a pill: a disc as wide as the button is high at each end, and a rectangle
  // between the discs' centres. At a height of 18 the radius is 9, so the fill runs from left + 9
  // to right - 9.
  painter.Disc({button.left, button.top, button.left + (button.bottom - button.top), button.bottom},
               palette::kDoneButton);
  painter.Disc({button.right - (button.bottom - button.top), button.top, button.right, button.bottom},
               palette::kDoneButton);
  const int radius = (button.bottom - button.top) / 2;
  painter.Fill({button.left + radius, button.top, button.right - radius, button.bottom}, palette::kDoneButton);
  painter.Text(button, "ok", palette::kTitleText, FontStyle::Bold, Align::Center);
}

void PaintMenuBar(Painter& painter, ScreenSize screen, const MenuBar* bar, const ViewState& view) {
  const Rect place = MenuBarPlace(screen);
  painter.Fill(place, palette::kMenuBar);
  painter.HorizontalLine(place.left, place.right, place.top, palette::kBorder);
  // A null bar still leaves the empty strip and its border painted. PaintScreen relies on this for
  // a dialog that names a menu bar which cannot be found.
  if (!bar) return;
  const auto& keys = bar->Keys();
  // The bar has room for two keys, one in each half; further keys are not drawn.
  for (std::size_t i = 0; i < keys.size() && i < 2; ++i) {
    const Rect key = SoftKeyPlace(screen, i, keys.size());
    const bool open = keys[i].popup && view.popup == Popup::Menu;
    if (open) painter.Fill({key.left, key.top + 1, key.right, key.bottom}, palette::kSelection);
    // Being open wins over being unpressable, so that the text stays readable on the selection
    // colour painted just above.
    const Color color = open                  ? palette::kSelectionText
                        : keys[i].Pressable() ? palette::kMenuBarText
                                              : palette::kGreyText;
    painter.Text(key, Utf16ToUtf8(keys[i].text), color, FontStyle::Bold, Align::Center);
    if (i == 1) painter.VerticalLine(key.left, key.top + 5, key.bottom - 4, palette::kBorder);
  }
}

// Paints the menu of the first soft key that has one, then stops. If that menu's entries cannot be
// found, nothing is painted and later keys are not tried.
void PaintMenuPopup(Painter& painter, WindowSystem& system, ScreenSize screen, const MenuBar& bar,
                    const ViewState& view) {
  const auto& keys = bar.Keys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i].popup) continue;
    const auto* entries = system.Menus().Entries(keys[i].popup);
    if (!entries) return;
    std::vector<std::string> texts;
    std::vector<bool> grayed;
    for (const auto& entry : *entries) {
      // The two lists run parallel to the entries, separators included, because the places and the
      // highlighted index count separators as well. A separator is passed on as an empty text.
      texts.push_back(entry.Separator() ? std::string() : Utf16ToUtf8(entry.text));
      grayed.push_back(entry.Grayed());
    }
    PaintEntries(painter, MenuPopupPlace(painter.Metrics(), screen, *entries, i, keys.size()), texts, grayed,
                 view.popupView.highlighted, -1);
    return;
  }
}

// A control of the active dialog, as the control paints itself.
void PaintControl(Painter& painter, const Dialog& dialog, const Window& window, const ViewState& view, bool focused) {
  // Child windows that are not controls, and hidden ones, are left out.
  const Control* control = window.AsControl();
  if (!control || !window.Visible()) return;
  ControlLook look;
  look.place = ControlPlace(dialog, window);
  // An empty or inverted rectangle has nothing to show, so the control's own painting can count on
  // a width and height of at least one pixel.
  if (look.place.right <= look.place.left || look.place.bottom <= look.place.top) return;
  look.field = FieldPlace(dialog, look.place);
  look.focused = focused;
  // The scroll position belongs to the view and is looked up by window handle; the control gets it
  // afresh with each painting.
  look.scrollTop = view.ListTop(window.Handle());
  control->Paint(painter, look);
}

// The popup a control keeps open: a combo box's list, a date picker's month.
void PaintControlPopup(Painter& painter, const Dialog& dialog, ScreenSize screen, const ViewState& view,
                       WindowSystem& system) {
  // The view holds only the owner's handle, so it is looked up at each painting; when the window
  // has gone, the popup is simply not painted.
  const Window* owner = system.Find(view.popupOwner);
  const Control* control = owner ? owner->AsControl() : nullptr;
  if (!control) return;
  control->PaintPopup(painter, {screen, FieldPlace(dialog, ControlPlace(dialog, *owner)), view.popupView});
}

void PaintWindowMenu(Painter& painter, ScreenSize screen, const ViewState& view) {
  const auto& texts = WindowMenuEntries();
  // No entry of this menu is ever greyed, but PaintEntries takes one flag for each text.
  const std::vector<bool> grayed(texts.size(), false);
  PaintEntries(painter, WindowMenuPlace(painter.Metrics(), screen, view.menuX, view.menuY, texts), texts, grayed,
               view.popupView.highlighted, -1);
}

void PaintIcon(Painter& painter, const Rect& place, uint32_t type) {
  // The type also carries bits outside the icon's, so these are masked off first: 0x31 becomes
  // 0x30. Any value other than the error and exclamation icons, zero included, is drawn as the "i"
  // mark.
  const uint32_t icon = type & 0xF0;
  const Color color = icon == platform::kMbIconError         ? Color{196, 32, 32}
                      : icon == platform::kMbIconExclamation ? Color{224, 160, 0}
                                                             : palette::kSelection;
  painter.Disc(place, color);
  const char* mark = icon == platform::kMbIconError ? "x" : icon == platform::kMbIconExclamation ? "!" : "i";
  painter.Text(place, mark, palette::kWhite, FontStyle::Title, Align::Center);
}

void PaintMessageBox(Painter& painter, ScreenSize screen, const MessageBoxRequest& request) {
  const MessageBoxPlace place = PlaceMessageBox(painter.Metrics(), screen, Utf16ToUtf8(request.text));
  PaintPopupFrame(painter, place.frame);
  painter.Fill(place.caption, palette::kTitleBar);
  painter.Text({place.caption.left + 6, place.caption.top, place.caption.right - 4, place.caption.bottom},
               Utf16ToUtf8(request.caption), palette::kTitleText, FontStyle::Bold);
  PaintIcon(painter, place.icon, request.type);
  // This must be the same line height that PlaceMessageBox measured with. The text rectangle was
  // sized as line count times this height, or the icon's height if larger, so the lines end within
  // it.
  const int lineHeight = painter.Metrics().LineHeight(FontStyle::Normal);
  int y = place.text.top;
  for (const auto& line : place.lines) {
    painter.TextAt(place.text.left, y, place.text, line, palette::kText);
    y += lineHeight;
  }
  painter.Fill(place.okButton, palette::kFace);
  painter.Frame(place.okButton, palette::kText);
  painter.Text(place.okButton, "OK", palette::kText, FontStyle::Bold, Align::Center);
}

// A device program's read-only screen: its name, then each field's label
// above its text.
void PaintProgramScreen(Painter& painter, ScreenSize screen, const ProgramScreen& program) {
  // Covers the whole screen, so the dialog, the soft keys and any popup painted earlier disappear
  // behind the program.
  painter.Fill({0, 0, screen.width, screen.height}, palette::kWhite);
  const Rect bar = TitleBarPlace(screen);
  painter.Fill(bar, palette::kTitleBar);
  const Rect button = DoneButtonPlace(screen);
  painter.Text({bar.left + 6, bar.top, button.left - 4, bar.bottom}, program.title, palette::kTitleText,
               FontStyle::Title);
  painter.Fill(button, palette::kDoneButton);
  painter.Text(button, "ok", palette::kTitleText, FontStyle::Bold, Align::Center);
  const int lineHeight = painter.Metrics().LineHeight(FontStyle::Normal);
  const Rect body{8, bar.bottom + 6, screen.width - 8, screen.height - 4};
  int y = body.top;
  for (const auto& [label, text] : program.fields) {
    // A field without a label takes no line for it, and its text starts where the label would have
    // been.
    if (!label.empty()) {
      painter.TextAt(body.left, y, body, label, palette::kGreyText, FontStyle::Bold);
      y += lineHeight;
    }
    // The text wraps at the body's width, which is the screen's less 8 pixels on each side: 224 on
    // a 240 wide screen.
    for (const auto& line : WrapText(painter.Metrics(), text, body.right - body.left, FontStyle::Normal)) {
      painter.TextAt(body.left, y, body, line, palette::kText);
      y += lineHeight;
    }
    y += 4;
  }
}

}  // namespace

void PaintScreen(Painter& painter, WindowSystem& system, const ViewState& view) {
  const ScreenSize screen = system.Screen();
  painter.Fill({0, 0, screen.width, screen.height}, palette::kWhite);
  const Dialog* dialog = system.ActiveDialog();
  PaintTitleBar(painter, screen, dialog);
  const MenuBar* bar = dialog ? system.FindAs<MenuBar>(dialog->MenuBar()) : nullptr;
  if (dialog) {
    const Window* focused = FocusedControl(system, view);
    // Keeps controls from painting outside the dialog. The clip lives only in this block, so the
    // soft keys and popups painted afterwards are not cut off by it.
    const Painter::ClipScope clip(painter, dialog->Bounds());
    for (const auto child : dialog->Children()) {
      if (Window* control = system.Find(child)) PaintControl(painter, *dialog, *control, view, control == focused);
    }
  }
  // The strip appears when the dialog names a menu bar, even if the bar itself is not found; a
  // dialog without one keeps its bottom rows free.
  if (bar || (dialog && dialog->MenuBar())) PaintMenuBar(painter, screen, bar, view);
  switch (view.popup) {
    case Popup::Menu:
      if (bar) PaintMenuPopup(painter, system, screen, *bar, view);
      break;
    case Popup::ComboList:
    case Popup::MonthView:
      if (dialog) PaintControlPopup(painter, *dialog, screen, view, system);
      break;
    case Popup::WindowMenu:
      PaintWindowMenu(painter, screen, view);
      break;
    case Popup::None:
      break;
  }
  // These two are outside the switch because either can be showing together with a popup. The
  // message box comes last and so lies over a program's screen.
  if (view.program) PaintProgramScreen(painter, screen, *view.program);
  if (view.messageBox) PaintMessageBox(painter, screen, *view.messageBox);
}

SurfacePtr RenderScreen(WindowSystem& system, const ViewState& view, const FontSet& fonts, std::string& error) {
  const ScreenSize screen = system.Screen();
  // The surface is in zoomed pixels: a 240x320 screen at zoom 2 gives 480x640. The same font set
  // goes to the painter, so that its zoom matches the surface.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, screen.width * fonts.Zoom(), screen.height * fonts.Zoom(), 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    error = std::string("cannot make the screen's picture: ") + SDL_GetError();
    return nullptr;
  }
  SurfacePainter painter(*surface, fonts);
  PaintScreen(painter, system, view);
  return surface;
}

}  // namespace host::ui::sdl
