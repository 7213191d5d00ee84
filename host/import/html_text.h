#pragma once
// The text of an HTML body, for a message that brings no plain-text part.

#include <string>
#include <string_view>

namespace host {

// `html` (UTF-8) without its tags, scripts and styles, the common entities
// resolved, blocks on lines of their own and runs of blanks made one.
std::string HtmlToText(std::string_view html);

}  // namespace host
