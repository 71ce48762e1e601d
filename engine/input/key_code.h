#pragma once

namespace vantorel {

// Keys the game and its desktop controls use. Escape is the phone's back key.
enum class KeyCode {
    None,
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    W,
    A,
    S,
    D,
    P,
    F1,
    F11,
    F12,
    LeftShift,
    Count
};

// Gamepad buttons in the layout SDL's controller database gives every pad.
enum class GamepadButton { South, East, West, North, Start, Back, Count };

}  // namespace vantorel
