#include "expert/vxWizardText.h"

#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/core/SysUtils.h"

namespace vx {

using namespace vcl;

namespace {

// The unit's head up to the class line; %s: the unit name, then the form name.
constexpr const char* kUnitHead =
    "unit %s;\r\n"
    "\r\n"
    "interface\r\n"
    "\r\n"
    "uses\r\n"
    "  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs,\r\n"
    "  vxWizards, vxWizardsPage, StdCtrls, ExtCtrls;\r\n"
    "\r\n"
    "type\r\n"
    "  T%s = class(TvxWizard)\r\n";

constexpr const char* kUnitTail =
    "  private\r\n"
    "  public\r\n"
    "  end;\r\n"
    "\r\n"
    "implementation\r\n"
    "\r\n"
    "{$R *.DFM}\r\n"
    "\r\n"
    "end.\r\n";

// The form's head up to the opening of Place; given the form name four times,
// of which three are used.
constexpr const char* kFormHead =
    "inherited %s: T%s\r\n"
    "  Caption = '%s'\r\n"
    "  inherited Place: TPanel\r\n";

std::vector<std::string> PageNames(int PageCount, const std::string& PageNameFormat) {
  std::vector<std::string> names;
  for (int i = 1; i <= PageCount; ++i) names.push_back(Format(PageNameFormat, {i}));
  return names;
}

void AppendLine(std::string& Text, std::initializer_list<std::string_view> Pieces) {
  for (std::string_view piece : Pieces) Text += piece;
  Text += "\r\n";
}

std::size_t TotalLength(const std::vector<std::string>& Names) {
  std::size_t length = 0;
  for (const std::string& name : Names) length += name.size();
  return length;
}

std::string UnitText(const std::string& UnitName, const std::string& FormName, const std::vector<std::string>& Pages) {
  std::string text = Format(kUnitHead, {UnitName, FormName});
  text.reserve(text.size() + TotalLength(Pages) + 22 * Pages.size() + std::strlen(kUnitTail));
  for (const std::string& page : Pages) AppendLine(text, {"    ", page, ": TvxWizardPage;"});
  return text += kUnitTail;
}

// Page i (from 0) on Place: its caption, and its links to the pages around it.
void AppendPageObject(std::string& Text, const std::vector<std::string>& Pages, std::size_t i) {
  AppendLine(Text, {"    object ", Pages[i], ": TvxWizardPage"});
  AppendLine(Text, {"      Caption = '", Pages[i], "'"});
  if (i > 0) AppendLine(Text, {"      BackPage = ", Pages[i - 1]});
  if (i + 1 < Pages.size()) AppendLine(Text, {"      NextPage = ", Pages[i + 1]});
  AppendLine(Text, {"    end"});
}

void AppendPageList(std::string& Text, const std::vector<std::string>& Pages) {
  AppendLine(Text, {"  inherited Pages: TvxWizardPageList"});
  // An empty list could never be closed: the property is left out instead.
  if (!Pages.empty()) {
    AppendLine(Text, {"    Components.Strings = ("});
    for (std::size_t i = 0; i < Pages.size(); ++i) AppendLine(Text, {"      '", Pages[i], i + 1 < Pages.size() ? "'" : "')"});
  }
  AppendLine(Text, {"  end"});
}

std::string FormText(const std::string& FormName, const std::vector<std::string>& Pages) {
  std::string text = Format(kFormHead, {FormName, FormName, FormName, FormName});
  text.reserve(text.size() + 5 * TotalLength(Pages) + 120 * Pages.size() + 64);
  for (std::size_t i = 0; i < Pages.size(); ++i) AppendPageObject(text, Pages, i);
  AppendLine(text, {"  end"});
  AppendPageList(text, Pages);
  return text += "end";
}

}  // namespace

TvxWizardText MakeWizardText(const std::string& UnitName, const std::string& FormName, int PageCount,
                             const std::string& PageNameFormat) {
  const std::vector<std::string> pages = PageNames(PageCount, PageNameFormat);
  return {UnitText(UnitName, FormName, pages), FormText(FormName, pages), UnitName + ".pas"};
}

}  // namespace vx
