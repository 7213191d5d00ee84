/*
 * Picks the dialog template that suits the current screen shape and opens a modal dialog from it.
 * The shape is measured afresh on each request, so a rotated screen is noticed without any stored
 * state.
 */
#include "dialogs/screen_layout.h"

#include "platform/ui/resources.h"
#include "dialogs/program_instance.h"

ScreenLayout ClassifyScreen() {
  const int width = platform::GetSystemMetrics(platform::kSmCxScreen);
  const int height = platform::GetSystemMetrics(platform::kSmCyScreen);
  // 240 by 320 is Portrait, 320 by 240 Landscape; equal sides fall through to Square.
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

intptr_t OpenDialog(const TemplateSet& set, platform::WindowHandle owner, platform::DialogProcedure procedure) {
  const uint16_t number = TemplateForScreen(set);
  const platform::ResourceHandle resource =
      platform::FindResource(programInstance, number, platform::ResourceType::Dialog);
  // -1 is also what the dialog call below returns on failure, so callers test a single value.
  if (!resource) return -1;
  const auto dialogTemplate = platform::LoadResource(programInstance, resource);
  if (dialogTemplate.empty()) return -1;
  return platform::DialogBoxIndirectParam(programInstance, dialogTemplate, owner, procedure, 0);
}
