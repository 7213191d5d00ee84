#pragma once
// Lines of text as the screen breaks them: at blanks to fit a width, and at
// every kind of line end.

#include <string>
#include <string_view>
#include <vector>

#include "host/ui/controls/painter.h"

namespace host::ui {

// Breaks UTF-8 `text` into lines no wider than `width` device pixels at
// blanks (and at line breaks: CR LF, CR or LF); a word wider than a line stays whole and is
// cut where it is drawn.
std::vector<std::string> WrapText(const TextMetrics& metrics, std::string_view text, int width, FontStyle style);

}  // namespace host::ui
