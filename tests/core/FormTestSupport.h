#pragma once
// Helpers shared by the form streaming tests: readable failure output and
// byte strings written the way the format's fact sheet writes them.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/FormDescription.h"
#include "platform/core/FormText.h"

namespace vcl {

// GoogleTest prints a mismatching form as its text, or says why it cannot.
inline void PrintTo(const TFormObject& object, std::ostream* out) {
  try {
    *out << '\n' << FormToText(object);
  } catch (const Exception& e) {
    *out << "<form not writable as text: " << e.Message() << '>';
  }
}

inline void PrintTo(const TFormValue& value, std::ostream* out) {
  TFormObject holder;
  holder.className = "TValue";
  holder.properties.push_back({"Value", value, 0});
  PrintTo(holder, out);
}

}  // namespace vcl

namespace formtest {

// "54 50 46 30 'TPF0' 0A": hex bytes, and quoted text for its bytes.
inline std::vector<std::uint8_t> Bytes(std::string_view notation) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < notation.size();) {
    const char c = notation[i];
    if (c == ' ' || c == '\n') {
      ++i;
    } else if (c == '\'') {
      const std::size_t end = notation.find('\'', i + 1);
      bytes.insert(bytes.end(), notation.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                   notation.begin() + static_cast<std::ptrdiff_t>(end));
      i = end + 1;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(notation.substr(i, 2)), nullptr, 16)));
      i += 2;
    }
  }
  return bytes;
}

inline std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The form of the wizard with one page, as the IDE writes it.
inline constexpr std::string_view WizardFormText = R"(inherited vxWizard2: TvxWizard2
  Caption = 'vxWizard2'
  inherited Place: TPanel
    object vxWizardPage1: TvxWizardPage
      Left = 0
      Top = 0
      Width = 426
      Height = 256
      Align = alClient
      BevelOuter = bvNone
      Caption = 'vxWizardPage1'
      TabOrder = 0
      NextPage = vxWizardPage2
    end
  end
  inherited Pages: TvxWizardPageList
    Components.Strings = (
      'vxWizardPage1'
      'vxWizardPage2')
  end
end
)";

// A form with every kind of value and header, in the layout FormToText writes.
inline constexpr std::string_view AllValueKindsFormText =
    "object Form1: TForm1 [1]\n"
    "  Left = -12\n"
    "  Color = clBtnFace\n"
    "  Anchors = [akLeft, akTop]\n"
    "  Options = []\n"
    "  Ratio = 1.5\n"
    "  Enabled = False\n"
    "  Visible = True\n"
    "  PopupMenu = nil\n"
    "  OnClick = Form2.Button1Click\n"
    "  Hint = 'It''s'#13#10'here'\n"
    "  Memo = '0123456789012345678901234567890123456789012345678901234567890123' +\n"
    "    '456789'#9'x'\n"
    "  Lines.Strings = (\n"
    "    'first'\n"
    "    (\n"
    "      1\n"
    "      2)\n"
    "    ''\n"
    "    'abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijkl' +\n"
    "      'tail')\n"
    "  Empty = ()\n"
    "  Data = {\n"
    "    000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
    "    20FF}\n"
    "  NoData = {}\n"
    "  Items = <\n"
    "    item\n"
    "      Width = 50\n"
    "      Sub = (\n"
    "        'a')\n"
    "    end\n"
    "    item\n"
    "    end>\n"
    "  NoItems = <>\n"
    "  inherited Place: TPanel\n"
    "  end\n"
    "  inline Frame: TFrame1 [0]\n"
    "    object TLabel\n"
    "      Caption = 'x'\n"
    "    end\n"
    "  end\n"
    "end\n";

}  // namespace formtest
