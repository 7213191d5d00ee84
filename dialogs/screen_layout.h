#pragma once
// Screen layouts and the three dialog templates of every dialog.
//
// The layout is never stored: every dialog classifies the screen when it
// opens and again at every size change.

#include <cstdint>

#include "platform/ui/window.h"
#include "resources/resource_ids.h"

enum class ScreenLayout : int { Portrait = 1, Landscape = -1, Square = 0 };

// The layout of the screen now, from its width and height read anew.
ScreenLayout ClassifyScreen();

// The numbers of a dialog's three templates.
struct TemplateSet {
  uint16_t square;
  uint16_t portrait;
  uint16_t landscape;
};

inline constexpr TemplateSet kMainSearchTemplates{kTemplateMainSquare, kTemplateMainPortrait, kTemplateMainLandscape};
inline constexpr TemplateSet kAboutTemplates{kTemplateAboutSquare, kTemplateAboutPortrait, kTemplateAboutLandscape};
inline constexpr TemplateSet kResetTemplates{kTemplateResetSquare, kTemplateResetPortrait, kTemplateResetLandscape};
inline constexpr TemplateSet kFileOptionsTemplates{kTemplateFileOptionsSquare, kTemplateFileOptionsPortrait,
                                                   kTemplateFileOptionsLandscape};
inline constexpr TemplateSet kTaskOptionsTemplates{kTemplateTaskOptionsSquare, kTemplateTaskOptionsPortrait,
                                                   kTemplateTaskOptionsLandscape};
inline constexpr TemplateSet kAppointmentOptionsTemplates{
    kTemplateAppointmentOptionsSquare, kTemplateAppointmentOptionsPortrait, kTemplateAppointmentOptionsLandscape};
inline constexpr TemplateSet kContactOptionsTemplates{kTemplateContactOptionsSquare, kTemplateContactOptionsPortrait,
                                                      kTemplateContactOptionsLandscape};
inline constexpr TemplateSet kEmailOptionsTemplates{kTemplateEmailOptionsSquare, kTemplateEmailOptionsPortrait,
                                                    kTemplateEmailOptionsLandscape};
// finder only.
inline constexpr TemplateSet kSmsOptionsTemplates{kTemplateSmsOptionsSquare, kTemplateSmsOptionsPortrait,
                                                  kTemplateSmsOptionsLandscape};
inline constexpr TemplateSet kCallOptionsTemplates{kTemplateCallOptionsSquare, kTemplateCallOptionsPortrait,
                                                   kTemplateCallOptionsLandscape};
// finder-legacy only.
inline constexpr TemplateSet kViewerTemplates{kTemplateViewerSquare, kTemplateViewerPortrait, kTemplateViewerLandscape};

// The template of `set` for the screen now. The layouts are tested in the
// order square, portrait, landscape, each on a fresh reading of the screen;
// 0 when none holds (the screen changed between the readings).
uint16_t TemplateForScreen(const TemplateSet& set);

// Opens a dialog by its TemplateSet: the template of the screen now, loaded
// from `instance` and run as a modal dialog with `owner`, `procedure` and the
// creation parameter `param`. Answers the dialog's result, or -1 when the
// template cannot be found or loaded (the dialog is not opened).
intptr_t OpenDialog(platform::ModuleHandle instance, const TemplateSet& set, platform::WindowHandle owner,
                    platform::DialogProcedure procedure, platform::LParam param = 0);

// The same over the dialog `owner`, from the module `owner` was made from:
// every dialog of the program but the first is opened this way.
intptr_t OpenDialog(const TemplateSet& set, platform::WindowHandle owner, platform::DialogProcedure procedure,
                    platform::LParam param = 0);
