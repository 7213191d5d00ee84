#include "host/ui/window.h"

#include <algorithm>

#include "host/ui/window_system.h"

namespace host::ui {

namespace {

// No text of a message parameter is longer; a longer one is cut.
constexpr std::size_t kMaxParamText = 1 << 20;

}  // namespace

Window::Window(WindowSystem& system, std::u16string className) : system_(system), className_(std::move(className)) {}

platform::LResult Window::HandleMessage(uint32_t message, platform::WParam wParam, platform::LParam lParam) {
  switch (message) {
    case platform::kWmSetText:
      // SetText is virtual, so a class that overrides it also sees texts set by message.
      SetText(TextParam(lParam));
      return 1;
    case platform::kWmGetText:
      return CopyText(text_, platform::ParamPointer<char16_t>(lParam), static_cast<int>(wParam));
    case platform::kWmGetTextLength:
      return static_cast<platform::LResult>(text_.size());
    default:
      return 0;
  }
}

void Window::RemoveChild(platform::WindowHandle child) { std::erase(children_, child); }

uint32_t Window::FullStyle() const {
  // The two bits run opposite ways: visible sets one, enabled leaves the other out.
  return style_ | (visible_ ? platform::kWsVisible : 0u) | (enabled_ ? 0u : platform::kWsDisabled);
}

void Window::NotifyCommand(uint16_t code) {
  system_.Send(parent_, platform::kWmCommand, platform::MakeWParam(id_, code),
               static_cast<platform::LParam>(handle_.value));
}

platform::LResult Window::NotifyParent(platform::NotifyHeader& header, int32_t code) {
  // Whatever the caller put in these three fields is overwritten.
  header.from = handle_;
  header.idFrom = id_;
  header.code = code;
  return system_.Send(parent_, platform::kWmNotify, id_, platform::PointerParam(&header));
}

int CopyText(std::u16string_view text, char16_t* buffer, int capacity) {
  if (buffer == nullptr || capacity <= 0) return 0;
  // One unit is kept for the terminator: "hello" with capacity 4 gives "hel" and returns 3. The
  // check above keeps capacity - 1 from going negative.
  const std::size_t count = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
  std::copy_n(text.data(), count, buffer);
  buffer[count] = 0;
  return static_cast<int>(count);
}

std::u16string TextParam(platform::LParam param) {
  const char16_t* text = platform::ParamPointer<const char16_t>(param);
  std::u16string result;
  if (text == nullptr) return result;
  while (result.size() < kMaxParamText && text[result.size()] != 0) result.push_back(text[result.size()]);
  return result;
}

}  // namespace host::ui
