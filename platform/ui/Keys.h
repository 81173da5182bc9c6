#pragma once
// Keys, shift states, shortcuts and the '&' accelerators of captions.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Set.h"

namespace vcl {

// The platform's virtual key codes; letters and digits are their upper-case
// ASCII codes ('A', '7').
using TKeyCode = std::uint16_t;
inline constexpr TKeyCode VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_MENU = 18, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33,
                          VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
                          VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112, VK_F10 = 121, VK_F12 = 123;

enum class TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using enum TShiftStateFlag;
using TShiftState = TSet<TShiftStateFlag>;

// A key with its shift state in one number, as menu items store it.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;
TShortCut ShortCut(TKeyCode Key, TShiftState Shift);
void ShortCutToKey(TShortCut ShortCut, TKeyCode& Key, TShiftState& Shift);

// Key names: Enter, Escape (Esc), Alt (the Alt key alone), Tab, Space, Backspace (BkSp), Delete (Del),
// Insert (Ins), Home, End, PgUp, PgDn, Up, Down, Left, Right, F1..F12, a
// letter or a digit; with any of the prefixes Shift+, Ctrl+, Alt+. Names are
// compared without regard to case. False for a name that is none of these.
bool TextToKey(std::string_view Text, TKeyCode& Key, TShiftState& Shift);
std::string KeyToText(TKeyCode Key, TShiftState Shift);
// A shortcut in the same notation; "" for none.
std::string ShortCutToText(TShortCut ShortCut);
TShortCut TextToShortCut(std::string_view Text);  // scNone when the text names no key

// The accelerator of a caption: the character after a single '&' ("&&" is a
// literal ampersand), upper-cased; '\0' when there is none.
char GetAccelChar(std::string_view Caption);
// Whether Key (a letter or digit code) is the accelerator of Caption.
bool IsAccel(TKeyCode Key, std::string_view Caption);
// The caption as shown: single '&' removed, "&&" shown as '&'.
std::string StripHotkey(std::string_view Caption);

}  // namespace vcl
