#pragma once
// The source of a new wizard unit and the text of its form, as the expert
// hands them to the IDE: a form class derived from TvxWizard with one field
// per page, and an inherited form that puts the pages on Place, chains them
// with NextPage and BackPage and lists them, in order, in Pages.
#include <string>

namespace vx {

struct TvxWizardText {
  std::string UnitText;  // every line ends in CR LF, the last ("end.") too
  std::string FormText;  // CR LF between lines, none behind the last ("end")
  std::string FileName;  // the unit name and ".pas"
};

// A pure function of its inputs: names go in exactly as given, unchecked.
// Page i (1 <= i <= PageCount) is named Format(PageNameFormat, i), so a
// pattern that takes no single integer raises EConvertError. With fewer than
// one page the page list's Components are left out, so that the form text
// still reads.
TvxWizardText MakeWizardText(const std::string& UnitName, const std::string& FormName, int PageCount,
                             const std::string& PageNameFormat);

}  // namespace vx
