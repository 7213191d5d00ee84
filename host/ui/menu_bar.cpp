#include "host/ui/menu_bar.h"

#include <optional>

#include "base/text.h"
#include "host/ui/dialog.h"
#include "host/ui/resource_reader.h"
#include "host/ui/window_system.h"
#include "platform/ui/resources.h"

namespace host::ui {

namespace {

// The popup position of a key that has no drop-down menu.
constexpr uint16_t kNoPopup = 0xFFFF;

// Nothing comes back both for a missing string and for one that cannot be read; the caller rejects
// the whole bar in either case.
std::optional<std::u16string> StringResource(WindowSystem& system, platform::ModuleHandle module, uint16_t id) {
  const auto bytes = system.Modules().Load(module, id, platform::ResourceType::String);
  if (bytes.empty()) return std::nullopt;
  ResourceReader reader(bytes);
  return reader.Text();
}

// The keys a menu-bar resource describes: the menu it drops down from, then
// per key its command, state, style, text string and popup position.
bool KeysFromMenuBarResource(WindowSystem& system, platform::ModuleHandle module, uint16_t id,
                             std::vector<SoftKey>& keys, std::vector<platform::MenuHandle>& menus) {
  ResourceReader reader(system.Modules().Load(module, id, platform::ResourceType::MenuBar));
  const auto menuId = reader.Word();
  const auto count = reader.Word();
  if (!menuId || !count) return false;
  // Stays empty when the menu id is zero; a key that then names a popup position is refused, as no
  // entries are found for it.
  platform::MenuHandle menu;
  if (*menuId != 0) {
    menu = system.Menus().LoadTemplate(system.Modules().Load(module, *menuId, platform::ResourceType::Menu));
    if (!menu) return false;
    // Recorded before the keys are read, so that the caller can destroy the menu if a later key is
    // bad.
    menus.push_back(menu);
  }
  for (uint16_t i = 0; i < *count; ++i) {
    const auto command = reader.Word();
    const auto state = reader.Word();
    const auto style = reader.Word();
    const auto stringId = reader.Word();
    const auto popup = reader.Word();
    // A key is five words, and a missing one rejects the bar rather than leaving it with fewer
    // keys than the count says.
    if (!command || !state || !style || !stringId || !popup) return false;
    SoftKey key;
    key.command = *command;
    key.state = static_cast<uint8_t>(*state);
    key.style = static_cast<uint8_t>(*style);
    auto text = StringResource(system, module, *stringId);
    if (!text) return false;
    key.text = std::move(*text);
    if (*popup != kNoPopup) {
      const auto* entries = system.Menus().Entries(menu);
      // The position counts first-level entries from zero, separators included, and must land on a
      // popup. With two entries, position 2 is refused, and so is position 1 if that entry is a
      // plain command.
      if (!entries || *popup >= entries->size() || !(*entries)[*popup].popup) return false;
      key.popup = (*entries)[*popup].popup;
    }
    keys.push_back(std::move(key));
  }
  return true;
}

// The keys of a menu's first level: an entry is a key, a popup a drop-down key.
bool KeysFromMenu(WindowSystem& system, platform::ModuleHandle module, uint16_t id, std::vector<SoftKey>& keys,
                  std::vector<platform::MenuHandle>& menus) {
  const auto menu = system.Menus().LoadTemplate(system.Modules().Load(module, id, platform::ResourceType::Menu));
  if (!menu) return false;
  menus.push_back(menu);
  // The menu was just loaded, so its entries exist and the pointer needs no test.
  for (const auto& entry : *system.Menus().Entries(menu)) {
    if (entry.Separator()) continue;
    SoftKey key;
    key.command = entry.command;
    key.text = entry.text;
    // This replaces the default enabled state, so Pressable is false for the key.
    if (entry.Grayed()) key.state = platform::kTbstateIndeterminate;
    if (entry.popup) {
      key.style = platform::kTbstyleDropDown;
      key.popup = entry.popup;
    }
    keys.push_back(std::move(key));
  }
  return true;
}

// Last step of both ways to make a bar; the new window takes over the keys and menus.
platform::WindowHandle Install(WindowSystem& system, platform::WindowHandle owner, std::vector<SoftKey> keys,
                               std::vector<platform::MenuHandle> menus) {
  auto& bar = system.Create<MenuBar>(std::move(keys), std::move(menus));
  const auto screen = system.Screen();
  // The bar spans the full width at the bottom edge: on a 240 by 320 screen its rectangle is 0,
  // 320 minus the bar height, 240, 320.
  bar.SetBounds({0, screen.height - WindowSystem::kMenuBarHeight, screen.width, screen.height});
  bar.SetParent(owner);
  // An owner that is not a dialog still becomes the parent, but is not told about the bar.
  if (auto* dialog = system.FindAs<Dialog>(owner)) dialog->SetMenuBar(bar.Handle());
  system.GetBackend().Invalidate();
  return bar.Handle();
}

}  // namespace

MenuBar::MenuBar(WindowSystem& system, std::vector<SoftKey> keys, std::vector<platform::MenuHandle> menus)
    : Window(system, u"MenuBar"), keys_(std::move(keys)), menus_(std::move(menus)) {}

// Destroying each loaded menu also takes the popups the keys refer to. A menu already destroyed
// through its handle is just not found.
MenuBar::~MenuBar() {
  for (const auto menu : menus_) System().Menus().Destroy(menu);
}

// With duplicate commands the first key wins, as in the button-info messages.
const SoftKey* MenuBar::Key(uint16_t command) const {
  for (const auto& key : keys_) {
    if (key.command == command) return &key;
  }
  return nullptr;
}

platform::MenuHandle MenuBar::DropDownMenu() const {
  for (const auto& key : keys_) {
    if (key.popup) return key.popup;
  }
  return {};
}

platform::LResult MenuBar::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  switch (message) {
    case platform::kShcmbmGetSubMenu: {
      const SoftKey* key = Key(static_cast<uint16_t>(lParam));
      return key ? static_cast<platform::LResult>(key->popup.value) : 0;
    }
    case platform::kTbSetButtonInfo:
    case platform::kTbGetButtonInfo: {
      auto* info = platform::ParamPointer<platform::ToolbarButtonInfo>(lParam);
      if (!info || info->size != platform::kToolbarButtonInfoSize)
        return message == platform::kTbSetButtonInfo ? 0 : -1;
      for (std::size_t i = 0; i < keys_.size(); ++i) {
        SoftKey& key = keys_[i];
        if (key.command != static_cast<uint16_t>(wParam)) continue;
        if (message == platform::kTbSetButtonInfo) {
          if ((info->mask & platform::kTbifState) != 0) key.state = info->state;
          if ((info->mask & platform::kTbifStyle) != 0) key.style = info->style;
          if ((info->mask & platform::kTbifText) != 0) key.text = TextParam(platform::PointerParam(info->text));
          if ((info->mask & platform::kTbifCommand) != 0) key.command = static_cast<uint16_t>(info->command);
          System().GetBackend().Invalidate();
          return 1;
        }
        if ((info->mask & platform::kTbifState) != 0) info->state = key.state;
        if ((info->mask & platform::kTbifStyle) != 0) info->style = key.style;
        if ((info->mask & platform::kTbifText) != 0) CopyText(key.text, info->text, info->textCapacity);
        if ((info->mask & platform::kTbifCommand) != 0) info->command = key.command;
        return static_cast<platform::LResult>(i);
      }
      return message == platform::kTbSetButtonInfo ? 0 : -1;
    }
    default:
      return Window::HandleMessage(message, wParam, lParam);
  }
}

Json MenuBar::Dump() const {
  Json keys = Json::array();
  for (const auto& key : keys_) {
    Json entry;
    entry["id"] = key.command;
    entry["text"] = Utf16ToUtf8(key.text);
    entry["enabled"] = key.Pressable();
    keys.push_back(std::move(entry));
  }
  Json bar;
  bar["keys"] = std::move(keys);
  // Without a drop-down key the handle is empty and no entries are found, so the dump has no
  // "popup" member.
  if (const auto* entries = System().Menus().Entries(DropDownMenu())) {
    Json popup = Json::array();
    for (const auto& item : *entries) {
      Json entry;
      if (item.Separator()) {
        entry["separator"] = true;
      } else {
        // A nested popup has no command of its own, so it is listed without an id.
        if (!item.popup) entry["id"] = item.command;
        entry["text"] = Utf16ToUtf8(item.text);
        entry["grayed"] = item.Grayed();
      }
      popup.push_back(std::move(entry));
    }
    bar["popup"] = std::move(popup);
  }
  return bar;
}

platform::WindowHandle CreateMenuBar(WindowSystem& system, const platform::ShMenuBarInfo& info) {
  if (info.size != platform::kShMenuBarInfoSize || !system.Find(info.owner)) return {};
  std::vector<SoftKey> keys;
  std::vector<platform::MenuHandle> menus;
  // An empty bar needs no resource and goes straight to Install with no keys.
  bool made = true;
  if ((info.flags & platform::kShcmbfEmptyBar) == 0) {
    made = (info.flags & platform::kShcmbfHMenu) != 0
               ? KeysFromMenu(system, info.resourceInstance, info.resourceId, keys, menus)
               : KeysFromMenuBarResource(system, info.resourceInstance, info.resourceId, keys, menus);
  }
  if (!made) {
    // No bar exists yet to own the menus loaded so far, so they are destroyed here.
    for (const auto menu : menus) system.Menus().Destroy(menu);
    return {};
  }
  return Install(system, info.owner, std::move(keys), std::move(menus));
}

platform::WindowHandle CreateEmptyMenuBar(WindowSystem& system, platform::WindowHandle owner) {
  return Install(system, owner, {}, {});
}

}  // namespace host::ui
