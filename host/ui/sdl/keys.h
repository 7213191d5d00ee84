#pragma once
// SDL's key codes and modifiers, and the keys controls take.

#include <SDL.h>

#include "host/ui/controls/control_input.h"

namespace host::ui::sdl {

KeyPress KeyPressOf(SDL_Keycode key, uint16_t modifiers);
// The key code and the modifiers that press `key` (the left Shift, Ctrl and Alt).
SDL_Keycode KeyCodeOf(Key key);
uint16_t ModifiersOf(const KeyPress& key);

}  // namespace host::ui::sdl
