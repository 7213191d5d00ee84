/*
 * Picks a dialog template by the shape of the screen and runs the dialog modally from it. Both
 * OpenDialog forms end in the same path: classify, find, load, run.
 */
#include "dialogs/screen_layout.h"

#include "platform/ui/resources.h"

ScreenLayout ClassifyScreen() {
  const int width = platform::GetSystemMetrics(platform::kSmCxScreen);
  const int height = platform::GetSystemMetrics(platform::kSmCyScreen);
  // 240 by 320 gives Portrait and 320 by 240 Landscape; 240 by 240 passes both tests and is
  // Square.
  if (width < height) return ScreenLayout::Portrait;
  if (width > height) return ScreenLayout::Landscape;
  return ScreenLayout::Square;
}

uint16_t TemplateForScreen(const TemplateSet& set) {
  if (ClassifyScreen() == ScreenLayout::Square) return set.square;
  if (ClassifyScreen() == ScreenLayout::Portrait) return set.portrait;
  if (ClassifyScreen() == ScreenLayout::Landscape) return set.landscape;
  return 0;
}

intptr_t OpenDialog(platform::ModuleHandle instance, const TemplateSet& set, platform::WindowHandle owner,
                    platform::DialogProcedure procedure, platform::LParam param) {
  const uint16_t number = TemplateForScreen(set);
  const platform::ResourceHandle resource = platform::FindResource(instance, number, platform::ResourceType::Dialog);
  if (!resource) return -1;
  const auto dialogTemplate = platform::LoadResource(instance, resource);
  if (dialogTemplate.empty()) return -1;
  // Returns only once the dialog has ended; param reaches the procedure as the lParam of
  // kWmInitDialog, where the reset dialog picks up its target.
  return platform::DialogBoxIndirectParam(instance, dialogTemplate, owner, procedure, param);
}

intptr_t OpenDialog(const TemplateSet& set, platform::WindowHandle owner, platform::DialogProcedure procedure,
                    platform::LParam param) {
  return OpenDialog(platform::GetDialogModule(owner), set, owner, procedure, param);
}
