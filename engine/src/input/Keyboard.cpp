// Keyboard state from key events.
#include "input/Keyboard.h"

namespace engine {

void Keyboard::BeginFrame() {
    pressed_.reset();
    released_.reset();
}

void Keyboard::Apply(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    if (event.key.repeat) return;  // held keys repeat after a while; a press is only the first
    const int code = event.key.keysym.scancode;
    if (code <= 0 || code >= SDL_NUM_SCANCODES) return;
    const bool down = event.type == SDL_KEYDOWN;
    if (down == held_[code]) return;  // a lost event left us in step already
    held_[code] = down;
    (down ? pressed_ : released_)[code] = true;
}

bool Keyboard::Test(const Keys& keys, KeyCode key) {
    const int code = static_cast<int>(key);
    return code > 0 && code < SDL_NUM_SCANCODES && keys[code];
}

}  // namespace engine
