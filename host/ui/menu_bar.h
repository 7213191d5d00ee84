#pragma once
// The soft-key menu bar at the bottom of the screen: its keys (command, text,
// button state, a drop-down popup) and its making from a menu-bar resource
// or from a menu whose first level gives the keys.

#include <cstdint>
#include <string>
#include <vector>

#include "host/ui/window.h"
#include "platform/ui/menus.h"
#include "platform/ui/shell.h"

namespace host::ui {

struct SoftKey {
  uint16_t command = 0;
  std::u16string text;
  uint8_t state = platform::kTbstateEnabled;
  uint8_t style = platform::kTbstyleButton;
  platform::MenuHandle popup;  // for a drop-down key

  bool Pressable() const {
    return (state & platform::kTbstateEnabled) != 0 && (state & platform::kTbstateIndeterminate) == 0;
  }
};

class MenuBar : public Window {
 public:
  // The bar owns `menus` (destroyed with it).
  MenuBar(WindowSystem& system, std::vector<SoftKey> keys, std::vector<platform::MenuHandle> menus);
  ~MenuBar() override;

  platform::LResult HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
  std::string_view KindName() const override { return "menubar"; }
  bool IsTopLevel() const override { return true; }

  const std::vector<SoftKey>& Keys() const { return keys_; }
  const SoftKey* Key(uint16_t command) const;
  // The popup of the first drop-down key; none when there is no such key.
  platform::MenuHandle DropDownMenu() const;

  // {"keys": [...], "popup": [...]} for state dumps.
  Json Dump() const;

 private:
  std::vector<SoftKey> keys_;
  std::vector<platform::MenuHandle> menus_;
};

// SHCreateMenuBar: the menu bar window, or none when the description is bad
// or its resource is missing or malformed.
platform::WindowHandle CreateMenuBar(WindowSystem& system, const platform::ShMenuBarInfo& info);

// A menu bar without keys for `owner` (SHInitDialog with kShidifEmptyMenu).
platform::WindowHandle CreateEmptyMenuBar(WindowSystem& system, platform::WindowHandle owner);

}  // namespace host::ui
