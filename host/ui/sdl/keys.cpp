/*
 * Translates between SDL key codes with modifier bits and the KeyPress that controls take, using
 * one table for both directions. Where two codes share a meaning, as with the two Enter keys, the
 * order of the rows decides which code comes back.
 */
#include "host/ui/sdl/keys.h"

#include <utility>

namespace host::ui::sdl {

namespace {

// The first code of a key is the one that presses it.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},
    {SDLK_SPACE, Key::Space},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_TAB, Key::Tab},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_F4, Key::F4},
    {SDLK_a, Key::A},
};

}  // namespace

// A code outside the table leaves the key at KeyPress's default, while the modifiers are still
// filled in.
KeyPress KeyPressOf(SDL_Keycode key, uint16_t modifiers) {
  KeyPress press;
  for (const auto& [code, meaning] : kKeys) {
    if (code == key) {
      press.key = meaning;
      break;
    }
  }
  // The combined masks match the left or the right key, so the left-only bits from ModifiersOf
  // read back as the same flags.
  press.shift = (modifiers & KMOD_SHIFT) != 0;
  press.control = (modifiers & KMOD_CTRL) != 0;
  press.alt = (modifiers & KMOD_ALT) != 0;
  return press;
}

SDL_Keycode KeyCodeOf(Key key) {
  for (const auto& [code, meaning] : kKeys) {
    if (meaning == key) return code;
  }
  return SDLK_UNKNOWN;
}

uint16_t ModifiersOf(const KeyPress& key) {
  return static_cast<uint16_t>((key.shift ? KMOD_LSHIFT : 0) | (key.control ? KMOD_LCTRL : 0) |
                               (key.alt ? KMOD_LALT : 0));
}

}  // namespace host::ui::sdl
