/*
 * Builds the JSON for a dialog's state and for a message box. DumpDialog walks the dialog's child
 * handles, looks each one up in the window system and lets the control add its own state between
 * the common fields.
 */
#include "host/ui/state_dump.h"

#include "base/text.h"
#include "host/ui/menu_bar.h"
#include "platform/ui/controls.h"

namespace host::ui {

Json DumpDialog(const WindowSystem& system, const Dialog& dialog) {
  Json dump;
  dump["type"] = "dump";
  dump["dialog"] = dialog.TemplateId();
  dump["layout"] = LayoutName(system.Screen());
  dump["caption"] = Utf16ToUtf8(dialog.Text());
  Json controls = Json::array();
  for (const auto child : dialog.Children()) {
    const Window* control = system.Find(child);
    // A handle the window system does not find is left out of the list.
    if (!control) continue;
    Json entry;
    entry["id"] = control->Id() == platform::kNoControlId ? -1 : static_cast<int>(control->Id());
    entry["class"] = control->KindName();
    control->DumpState(entry);
    entry["enabled"] = control->Enabled();
    entry["visible"] = control->Visible();
    const auto& r = control->Bounds();
    // Written as left, top, width, height: edges 10, 20, 50, 32 give 10, 20, 40, 12.
    entry["rect"] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    controls.push_back(std::move(entry));
  }
  dump["controls"] = std::move(controls);
  const auto* bar = system.FindAs<MenuBar>(dialog.MenuBar());
  // Without a menu bar the key stays, with null as its value.
  dump["menubar"] = bar ? bar->Dump() : Json();
  dump["sip"] = system.SipUp() ? "up" : "down";
  return dump;
}

Json MessageBoxEvent(const MessageBoxRequest& request) {
  Json event;
  event["type"] = "event";
  event["event"] = "messagebox";
  event["text"] = Utf16ToUtf8(request.text);
  event["caption"] = Utf16ToUtf8(request.caption);
  event["style"] = request.type;
  event["owner"] = request.ownerTemplate;
  return event;
}

}  // namespace host::ui
