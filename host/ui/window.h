#pragma once
// A window of the host's window system: the part every dialog, control and
// menu bar shares (handle, parent, identifier, styles, text, place, enabled
// and visible state) and the boundary where a raw message turns into a call.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/window.h"

namespace host::ui {

class WindowSystem;
class Control;

// Dumps and events keep their keys in the order they are written.
using Json = nlohmann::ordered_json;

class Window {
 public:
  Window(WindowSystem& system, std::u16string className);
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The raw message, turned into the window's own operations. The base
  // answers the text messages and leaves everything else at 0.
  virtual platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam);

  // The class name of scripts and state dumps ("static", "checkbox", ...).
  virtual std::string_view KindName() const { return "window"; }
  // Adds the window's own state to its dump entry.
  virtual void DumpState(Json& /*entry*/) const {}
  // True for the top-level windows FindWindow looks at.
  virtual bool IsTopLevel() const { return false; }
  // Called after a top-level window came to the front (SetForegroundWindow).
  virtual void BroughtForward() {}
  // The window as a control of a dialog, which paints itself and takes the
  // user's input; none for dialogs, menu bars and other windows.
  virtual Control* AsControl() { return nullptr; }
  virtual const Control* AsControl() const { return nullptr; }

  platform::WindowHandle Handle() const { return handle_; }
  void SetHandle(platform::WindowHandle handle) { handle_ = handle; }
  const std::u16string& ClassName() const { return className_; }

  platform::WindowHandle Parent() const { return parent_; }
  void SetParent(platform::WindowHandle parent) { parent_ = parent; }
  // Children in creation order, which is also their z-order.
  const std::vector<platform::WindowHandle>& Children() const { return children_; }
  void AddChild(platform::WindowHandle child) { children_.push_back(child); }
  void RemoveChild(platform::WindowHandle child);

  uint16_t Id() const { return id_; }
  void SetId(uint16_t id) { id_ = id; }

  // The style word without the visible and disabled bits, which are state.
  uint32_t Style() const { return style_; }
  void SetStyle(uint32_t style) { style_ = style & ~(platform::kWsVisible | platform::kWsDisabled); }
  uint32_t ExStyle() const { return exStyle_; }
  void SetExStyle(uint32_t exStyle) { exStyle_ = exStyle; }
  // GWL_STYLE as the platform reports it, state bits included.
  uint32_t FullStyle() const;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  const std::u16string& Text() const { return text_; }
  // The text a window is made with; nobody is told.
  void InitText(std::u16string text) { text_ = std::move(text); }
  // Replaces the text; controls that notify on a change override it.
  virtual void SetText(std::u16string text) { text_ = std::move(text); }

  // Place in pixels: relative to the parent's client area for a child, to the
  // screen for a top-level window.
  const platform::Rect& Bounds() const { return bounds_; }
  virtual void SetBounds(const platform::Rect& bounds) { bounds_ = bounds; }

 protected:
  WindowSystem& System() const { return system_; }
  // Sends WM_COMMAND with this control's id and `code` to the parent.
  void NotifyCommand(uint16_t code);
  // Sends WM_NOTIFY with `header` (filled in here) to the parent.
  platform::LResult NotifyParent(platform::NotifyHeader& header, int32_t code);

  std::u16string text_;

 private:
  WindowSystem& system_;
  std::u16string className_;
  platform::WindowHandle handle_;
  platform::WindowHandle parent_;
  std::vector<platform::WindowHandle> children_;
  uint16_t id_ = 0;
  uint32_t style_ = 0;
  uint32_t exStyle_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  platform::Rect bounds_;
};

// Copies `text` into a caller's buffer of `capacity` units, cut and
// terminated; the number of units copied.
int CopyText(std::u16string_view text, char16_t* buffer, int capacity);

// A zero-terminated text read from a message parameter, bounded.
std::u16string TextParam(platform::LParam param);

}  // namespace host::ui
