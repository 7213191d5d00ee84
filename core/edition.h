#pragma once
// Everything that differs between the two editions, stated once.
//
// `finder` is the full edition (phone kinds, the platform's message display);
// `finder-legacy` has no phone kinds and a message viewer of its own. The build
// defines FINDER_EDITION_LEGACY for the latter; nothing else looks at it.

#include <cstddef>
#include <string_view>

#include "core/search_options_layout.h"

enum class EditionKind { Finder, Legacy };

template <EditionKind>
struct EditionTraits;

template <>
struct EditionTraits<EditionKind::Finder> {
  static constexpr std::string_view programName = "finder";
  using SearchOptions = SearchOptionsFinder;
  // Width of the `name` field of the file result tables (units, terminator included).
  static constexpr std::size_t fileNameWidth = 100;
  // The phone kinds (SMS, Phone Call), the phone test and the platform's message display.
  static constexpr bool hasPhoneKinds = true;
  // Characters the phone-number match leaves out of a stored number.
  static constexpr std::u16string_view phoneSeparators = u"()-+ <>";
  // Units of the stripped copy of a stored number, terminator included.
  static constexpr std::size_t phoneStripWidth = 50;
  // The main dialog writes option.dat at once after loading it.
  static constexpr bool savesOptionsAtStartup = true;
  // Email is shown by the program's own viewer (which keeps EmailViewRecord).
  static constexpr bool hasMessageViewer = false;
};

template <>
struct EditionTraits<EditionKind::Legacy> {
  static constexpr std::string_view programName = "finder-legacy";
  using SearchOptions = SearchOptionsLegacy;
  static constexpr std::size_t fileNameWidth = 50;
  static constexpr bool hasPhoneKinds = false;
  static constexpr std::u16string_view phoneSeparators = u"()-+ ";
  static constexpr std::size_t phoneStripWidth = 20;
  static constexpr bool savesOptionsAtStartup = false;
  static constexpr bool hasMessageViewer = true;
};

#if defined(FINDER_EDITION_LEGACY)
inline constexpr EditionKind kEditionKind = EditionKind::Legacy;
#else
inline constexpr EditionKind kEditionKind = EditionKind::Finder;
#endif

using Edition = EditionTraits<kEditionKind>;
using SearchOptions = Edition::SearchOptions;
