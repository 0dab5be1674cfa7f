#pragma once

#include "toolkit/colorref.h"

// Every colour the screens give their windows and controls, named by what it
// marks, so that a kind of button looks the same on every screen. The system
// colours (button face, highlight text) are the toolkit's.
namespace palette {

using toolkit::ColorRef;

// Pale green: the buttons that move the pupil on — "Начнем, пожалуй =)",
// "На главную страницу" and the board's "Результат".
inline constexpr ColorRef kGoButton = 0x00C0FFC0u;
// Light green: "На главную страницу" of the processor and memory screens.
inline constexpr ColorRef kTopicHomeButton = 0x0080FF80u;
// Pink: "Выход".
inline constexpr ColorRef kExitButton = 0x008080FFu;
// Light orange: the buttons that open information — the blocks of the main
// menu's diagram and the devices of the category menus.
inline constexpr ColorRef kInfoButton = 0x0080C0FFu;
// Pale blue: the tests' buttons — "Тест 1", "Тест 2" and the questionnaire's
// "Результат".
inline constexpr ColorRef kTestButton = 0x00FFC0C0u;
// Light yellow: "Назад" of the device screens.
inline constexpr ColorRef kBackButton = 0x0080FFFFu;
// Dark green: the name of a device kind on an information screen.
inline constexpr ColorRef kDeviceKindText = 0x00008000u;
// Light orange: the registration window.
inline constexpr ColorRef kRegistrationBackground = 0x0080C0FFu;
// White on black: the result screens.
inline constexpr ColorRef kResultBackground = 0x00000000u;
inline constexpr ColorRef kResultText = 0x00FFFFFFu;

} // namespace palette
