// The relayout's template reader on any bytes: a live dialog with a control
// of each kind is relaid to a template made of the input. Whatever the
// template holds (counts past its end, texts without an end, extra data
// larger than the template), the relayout reads only inside it and answers.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dialogs/relayout_dialog.h"
#include "host/ui/backend.h"
#include "host/ui/dialog.h"
#include "host/ui/window_system.h"
#include "platform/ui/resources.h"
#include "platform/ui/window.h"
#include "resources/compiler/resource_compiler.h"

namespace {

// No user, every message box answered OK, nothing kept.
class QuietBackend : public host::ui::Backend {
 public:
  bool RunNextInput(host::ui::WindowSystem&) override { return false; }
  int ShowMessageBox(const host::ui::MessageBoxRequest&) override { return platform::kIdOk; }
  void Report(const nlohmann::ordered_json&) override {}
};

constexpr char kDialog[] = R"(
dialog 1 137 153
  label      10 "Label"  4  4  60  8
  checkbox   11 "Check"  4 14  60 10
  edit       12 ""       4 26 100 12
  droplist   13 ""       4 40 100 40
  listbox    14 ""       4 54 100 30
  listview   15 ""       4 86 100 30 report
  datepicker 16 ""       4 120 100 12
end
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<resource_compiler::CompiledResource> compiled = [] {
    std::vector<resource_compiler::CompiledResource> resources;
    std::string error;
    if (!resource_compiler::Compile(kDialog, "fuzz.vfr", {}, "finder", resources, error)) std::abort();
    return resources;
  }();
  // The input is template 2; a copy, so that a read past it is seen.
  const std::vector<uint8_t> input(data, data + size);
  std::vector<platform::ResourceEntry> entries;
  for (const auto& resource : compiled)
    entries.push_back({resource.type, resource.id, resource.bytes.data(), resource.bytes.size()});
  entries.push_back({platform::ResourceType::Dialog, 2, input.data(), input.size()});

  QuietBackend backend;
  host::ui::WindowSystem system{backend, {240, 320}};
  host::ui::ScopedWindowSystem current{system};
  const platform::ModuleHandle instance = system.Modules().Register(entries);
  const auto bytes = system.Modules().Load(instance, 1, platform::ResourceType::Dialog);
  host::ui::Dialog* dialog = host::ui::CreateDialogFromTemplate(system, instance, bytes, {}, nullptr);
  if (dialog == nullptr) std::abort();
  RelayoutDialog(instance, dialog->Handle(), 2);
  return 0;
}
