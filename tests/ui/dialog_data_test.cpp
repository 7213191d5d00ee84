// What a dialog keeps with its window for its procedure: the value it sets
// from its creation parameter, and the module its template came from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/window_system.h"
#include "platform/ui/resources.h"
#include "platform/ui/window.h"
#include "resources/compiler/resource_compiler.h"
#include "tests/ui/recording_backend.h"

namespace {

using platform::LParam;
using platform::WindowHandle;

constexpr char kTwoDialogs[] = R"(
dialog 1 137 153
  label 10 "Outer" 4 4 60 8
end
dialog 2 137 153
  label 20 "Inner" 4 4 60 8
end
)";

constexpr uint32_t kOpenInner = platform::kWmUser;
constexpr uint32_t kReport = platform::kWmUser + 1;

// What one dialog saw, read back after the creation message.
struct Seen {
  LParam userData = 0;
  platform::ModuleHandle module;
  LParam onControl = -1;
};

// Set by the test: the module both templates are in, and what each dialog saw.
platform::ModuleHandle testModule;
Seen outerSeen;
Seen innerSeen;

std::span<const std::byte> Template(uint16_t id) {
  const auto resource = platform::FindResource(testModule, id, platform::ResourceType::Dialog);
  return platform::LoadResource(testModule, resource);
}

void Record(WindowHandle dialog, int controlId, Seen& seen) {
  seen.userData = platform::GetDialogUserData(dialog);
  seen.module = platform::GetDialogModule(dialog);
  // A control is no dialog: it keeps nothing.
  const WindowHandle control = platform::GetDlgItem(dialog, controlId);
  platform::SetDialogUserData(control, 99);
  seen.onControl = platform::GetDialogUserData(control);
}

bool InnerProcedure(WindowHandle dialog, uint32_t message, platform::WParam, LParam lParam) {
  if (message == platform::kWmInitDialog) {
    platform::SetDialogUserData(dialog, lParam);
    Record(dialog, 20, innerSeen);
    platform::EndDialog(dialog, 2);
    return true;
  }
  return false;
}

bool OuterProcedure(WindowHandle dialog, uint32_t message, platform::WParam, LParam lParam) {
  switch (message) {
    case platform::kWmInitDialog:
      EXPECT_EQ(platform::SetDialogUserData(dialog, lParam), 0);
      platform::SendMessage(dialog, kOpenInner, 0, 0);
      platform::SendMessage(dialog, kReport, 0, 0);
      platform::EndDialog(dialog, 1);
      return true;
    case kOpenInner:
      EXPECT_EQ(platform::DialogBoxIndirectParam(testModule, Template(2), dialog, InnerProcedure, 222), 2);
      return true;
    case kReport:
      Record(dialog, 10, outerSeen);
      return true;
    default:
      return false;
  }
}

TEST(DialogData, EachDialogKeepsItsOwnValueAndModuleUntilItEnds) {
  ui_tests::RecordingBackend backend;
  host::ui::WindowSystem system{backend, {240, 320}};
  host::ui::ScopedWindowSystem current{system};
  std::vector<resource_compiler::CompiledResource> compiled;
  std::string error;
  ASSERT_TRUE(resource_compiler::Compile(kTwoDialogs, "test.vfr", {}, "finder", compiled, error)) << error;
  std::vector<platform::ResourceEntry> entries;
  for (const auto& resource : compiled)
    entries.push_back({resource.type, resource.id, resource.bytes.data(), resource.bytes.size()});
  // A first module that holds nothing, so that the one in use is not the first handle.
  system.Modules().Register({});
  testModule = system.Modules().Register(entries);

  EXPECT_EQ(platform::DialogBoxIndirectParam(testModule, Template(1), {}, OuterProcedure, 111), 1);
  // The outer dialog's value outlived the inner dialog, which kept its own.
  EXPECT_EQ(outerSeen.userData, 111);
  EXPECT_EQ(innerSeen.userData, 222);
  EXPECT_EQ(outerSeen.module, testModule);
  EXPECT_EQ(innerSeen.module, testModule);
  EXPECT_EQ(outerSeen.onControl, 0);
  EXPECT_EQ(innerSeen.onControl, 0);
}

TEST(DialogData, AWindowThatIsNoDialogAnswersNothing) {
  ui_tests::RecordingBackend backend;
  host::ui::WindowSystem system{backend, {240, 320}};
  host::ui::ScopedWindowSystem current{system};
  EXPECT_EQ(platform::SetDialogUserData(WindowHandle{}, 5), 0);
  EXPECT_EQ(platform::GetDialogUserData(WindowHandle{}), 0);
  EXPECT_FALSE(platform::GetDialogModule(WindowHandle{}));
}

}  // namespace
