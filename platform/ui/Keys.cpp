/*
 * Converts between key codes with shift states, the single number a menu item stores as its
 * shortcut, and text such as "Ctrl+Shift+F5", and reads the '&' accelerators of captions.
 * TextToKey strips modifier prefixes and hands the rest to NameToKey, which tries the name table,
 * then a single letter or digit, then F1..F12. KeyToText checks the same sources in the same order
 * to go back. The shortcut text functions join these two to ShortCut and ShortCutToKey.
 */
#include "platform/ui/Keys.h"

#include <array>

#include "platform/core/SysUtils.h"

namespace vcl {

namespace {

struct TKeyName {
  TKeyCode key;
  const char* name;
};

// The first name of a key is the one written.
constexpr TKeyName kKeyNames[] = {
    {VK_RETURN, "Enter"},   {VK_ESCAPE, "Escape"}, {VK_ESCAPE, "Esc"},    {VK_TAB, "Tab"},     {VK_SPACE, "Space"},
    {VK_BACK, "Backspace"}, {VK_BACK, "BkSp"},     {VK_DELETE, "Delete"}, {VK_DELETE, "Del"},  {VK_INSERT, "Insert"},
    {VK_INSERT, "Ins"},     {VK_HOME, "Home"},     {VK_END, "End"},       {VK_PRIOR, "PgUp"},  {VK_NEXT, "PgDn"},
    {VK_UP, "Up"},          {VK_DOWN, "Down"},     {VK_LEFT, "Left"},     {VK_RIGHT, "Right"},
    {VK_MENU, "Alt"},
};

struct TModifier {
  TShiftStateFlag flag;
  std::string_view prefix;
};
// This order is the order KeyToText writes prefixes in, so "Ctrl+Shift+A" reads back as
// "Shift+Ctrl+A".
constexpr std::array<TModifier, 3> kModifiers = {{{ssShift, "Shift+"}, {ssCtrl, "Ctrl+"}, {ssAlt, "Alt+"}}};

bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Text is never empty here, because TextToKey checks that first. A lone "F" is taken as the letter
// before the F-key rule runs. "F12" gives VK_F1 + 11, which is VK_F12, while "F0", "F13" and "F1x"
// fail.
bool NameToKey(std::string_view name, TKeyCode& key) {
  for (const TKeyName& k : kKeyNames)
    if (SameText(k.name, name)) {
      key = k.key;
      return true;
    }
  if (name.size() == 1) {
    char c = UpperCase(name)[0];
    if (!IsLetterOrDigit(c)) return false;
    key = static_cast<TKeyCode>(c);
    return true;
  }
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    if (n < 1 || n > 12) return false;
    key = static_cast<TKeyCode>(VK_F1 + n - 1);
    return true;
  }
  return false;
}

}  // namespace

TShortCut ShortCut(TKeyCode Key, TShiftState Shift) {
  // The modifier flags take the top bits, so only a key in the low byte fits; Ctrl+S is 0x53 |
  // 0x4000 = 0x4053.
  if (Key & 0xFF00) return scNone;
  TShortCut result = Key;
  if (Shift.Contains(ssShift)) result |= scShift;
  if (Shift.Contains(ssCtrl)) result |= scCtrl;
  if (Shift.Contains(ssAlt)) result |= scAlt;
  return result;
}

void ShortCutToKey(TShortCut Value, TKeyCode& Key, TShiftState& Shift) {
  Key = Value & 0xFF;
  Shift = {};
  if (Value & scShift) Shift.Include(ssShift);
  if (Value & scCtrl) Shift.Include(ssCtrl);
  if (Value & scAlt) Shift.Include(ssAlt);
}

bool TextToKey(std::string_view Text, TKeyCode& Key, TShiftState& Shift) {
  TShiftState shift;
  // Repeats until a pass strips nothing, so prefixes may come in any order. A prefix must leave
  // text after it, so "Alt" alone stays whole and names the Alt key.
  for (bool found = true; found;) {
    found = false;
    for (const TModifier& m : kModifiers)
      if (Text.size() > m.prefix.size() && SameText(Text.substr(0, m.prefix.size()), m.prefix)) {
        shift.Include(m.flag);
        Text.remove_prefix(m.prefix.size());
        found = true;
      }
  }
  if (Text.empty() || !NameToKey(Text, Key)) return false;
  Shift = shift;
  return true;
}

std::string KeyToText(TKeyCode Key, TShiftState Shift) {
  std::string text;
  for (const TModifier& m : kModifiers)
    if (Shift.Contains(m.flag)) text += m.prefix;
  // The first matching table name wins, so VK_ESCAPE is written "Escape", never "Esc".
  for (const TKeyName& k : kKeyNames)
    if (k.key == Key) return text + k.name;
  if (Key >= VK_F1 && Key <= VK_F12) return text + "F" + std::to_string(Key - VK_F1 + 1);
  if (Key < 0x80 && IsLetterOrDigit(static_cast<char>(Key))) return text + static_cast<char>(Key);
  // A key with no name gives "", dropping any prefixes gathered above.
  return "";
}

std::string ShortCutToText(TShortCut Value) {
  if (Value == scNone) return "";
  TKeyCode key;
  TShiftState shift;
  ShortCutToKey(Value, key, shift);
  return KeyToText(key, shift);
}

TShortCut TextToShortCut(std::string_view Text) {
  TKeyCode key;
  TShiftState shift;
  return TextToKey(Text, key, shift) ? ShortCut(key, shift) : scNone;
}

char GetAccelChar(std::string_view Caption) {
  // Stops one short of the end, so a trailing '&' has nothing after it and is no accelerator;
  // "Save &As" gives 'A', "R&&D" gives '\0'.
  for (std::size_t i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] != '&') continue;
    if (Caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return UpperCase(Caption.substr(i + 1, 1))[0];
  }
  return '\0';
}

bool IsAccel(TKeyCode Key, std::string_view Caption) {
  char accel = GetAccelChar(Caption);
  return accel != '\0' && static_cast<TKeyCode>(static_cast<unsigned char>(accel)) == Key;
}

std::string StripHotkey(std::string_view Caption) {
  std::string result;
  for (std::size_t i = 0; i < Caption.size(); ++i) {
    // A '&' is replaced by the character after it, so "&&" yields one '&', and a '&' at the very
    // end is kept.
    if (Caption[i] == '&' && i + 1 < Caption.size()) ++i;
    result += Caption[i];
  }
  return result;
}

}  // namespace vcl
