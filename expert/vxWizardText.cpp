#include "expert/vxWizardText.h"

#include <vector>

#include "platform/core/SysUtils.h"

namespace vx {

using namespace vcl;

namespace {

constexpr const char* kCRLF = "\r\n";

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

std::string UnitText(const std::string& UnitName, const std::string& FormName, const std::vector<std::string>& Pages) {
  std::string text = Format(kUnitHead, {UnitName, FormName});
  for (const std::string& page : Pages) text += "    " + page + ": TvxWizardPage;" + kCRLF;
  return text + kUnitTail;
}

std::string PageObject(const std::vector<std::string>& Pages, std::size_t i) {
  std::string text = "    object " + Pages[i] + ": TvxWizardPage" + kCRLF;
  text += "      Caption = '" + Pages[i] + "'" + kCRLF;
  if (i > 0) text += "      BackPage = " + Pages[i - 1] + kCRLF;
  if (i + 1 < Pages.size()) text += "      NextPage = " + Pages[i + 1] + kCRLF;
  return text + "    end" + kCRLF;
}

std::string PageList(const std::vector<std::string>& Pages) {
  std::string text = std::string("  inherited Pages: TvxWizardPageList") + kCRLF;
  // An empty list could never be closed: the property is left out instead.
  if (!Pages.empty()) {
    text += std::string("    Components.Strings = (") + kCRLF;
    for (std::size_t i = 0; i < Pages.size(); ++i) {
      text += "      '" + Pages[i] + "'";
      text += i + 1 < Pages.size() ? kCRLF : ")\r\n";
    }
  }
  return text + "  end" + kCRLF;
}

std::string FormText(const std::string& FormName, const std::vector<std::string>& Pages) {
  std::string text = Format(kFormHead, {FormName, FormName, FormName, FormName});
  for (std::size_t i = 0; i < Pages.size(); ++i) text += PageObject(Pages, i);
  text += std::string("  end") + kCRLF;
  return text + PageList(Pages) + "end";
}

}  // namespace

TvxWizardText MakeWizardText(const std::string& UnitName, const std::string& FormName, int PageCount,
                             const std::string& PageNameFormat) {
  const std::vector<std::string> pages = PageNames(PageCount, PageNameFormat);
  return {UnitText(UnitName, FormName, pages), FormText(FormName, pages), UnitName + ".pas"};
}

}  // namespace vx
