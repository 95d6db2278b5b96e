/*
 * Translates SDL window events into pointer, key and text events and pushes them to an Input.
 * Mouse and touch drive the same pointer, both converted to drawable pixels first. The finger in
 * charge is remembered between calls in a variable of this file, so it is shared by whichever
 * Inputs are fed.
 */
#include "platform/input/SdlInput.h"

#include <SDL2/SDL.h>

#include <optional>

#include "platform/input/Input.h"

namespace platform {
namespace {

std::optional<Key> KeyOf(SDL_Keycode code) {
    // SDL's letter and digit codes are consecutive, and the Key enum must keep A to Z and Num0 to
    // Num9 consecutive too. SDLK_c is SDLK_a + 2, which gives Key::A + 2, or Key::C.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // the device's back key
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return std::nullopt;
    }
}

// The finger that drives the pointer: the first one down, until it lifts.
std::optional<SDL_FingerID> activeFinger;

}  // namespace

void SdlInput::Feed(const SDL_Event& event, Vec2 drawableSize, float pixelsPerPoint, Input& input) {
    // With pixelsPerPoint 2, a mouse at (100, 50) becomes (200, 100).
    auto mouseAt = [&](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)} * pixelsPerPoint; };
    // On a 1000 by 2000 drawable, a touch at (0.5, 0.25) becomes (500, 500).
    auto touchAt = [&](const SDL_TouchFingerEvent& t) { return Vec2{t.x * drawableSize.x, t.y * drawableSize.y}; };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches arrive as their own events; SDL's copies of them as mouse events are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            input.Push(InputEvent::PointerDown(mouseAt(event.button.x, event.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            input.Push(InputEvent::PointerUp(mouseAt(event.button.x, event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            input.Push(InputEvent::PointerMove(mouseAt(event.motion.x, event.motion.y)));
            break;
        case SDL_FINGERDOWN:
            // Later fingers are ignored while one is active. One that is still down when the
            // active finger lifts does not take over; it has to touch down again.
            if (activeFinger) return;
            activeFinger = event.tfinger.fingerId;
            input.Push(InputEvent::PointerDown(touchAt(event.tfinger)));
            break;
        case SDL_FINGERMOTION:
            // An empty activeFinger also compares unequal, so motion with no finger in charge is
            // dropped.
            if (activeFinger != event.tfinger.fingerId) return;
            input.Push(InputEvent::PointerMove(touchAt(event.tfinger)));
            break;
        case SDL_FINGERUP:
            if (activeFinger != event.tfinger.fingerId) return;
            // Lets the next finger that touches down drive the pointer.
            activeFinger.reset();
            input.Push(InputEvent::PointerUp(touchAt(event.tfinger)));
            break;
        case SDL_KEYDOWN:
            // Repeats of a held key are passed on as well; Input::Push ignores a down for a key
            // already held. Keys that KeyOf does not map are dropped.
            if (const auto key = KeyOf(event.key.keysym.sym)) input.Push(InputEvent::KeyDown(*key));
            break;
        case SDL_KEYUP:
            if (const auto key = KeyOf(event.key.keysym.sym)) input.Push(InputEvent::KeyUp(*key));
            break;
        case SDL_TEXTINPUT:
            // Typed text arrives apart from key events, so one keystroke can push both a KeyDown
            // and a Text.
            input.Push(InputEvent::Text(event.text.text));
            break;
        default:
            break;
    }
}

}  // namespace platform
