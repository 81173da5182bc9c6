// Writes the unit and the form the new-wizard expert hands the IDE, as vxide
// saves them: DIR/UNIT.pas and DIR/UNIT.dfm, for the build to generate the
// form's class from. Usage: MakeExpertWizard DIR UNIT FORM PAGES
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "expert/vxWizardText.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: MakeExpertWizard DIR UNIT FORM PAGES\n";
    return 2;
  }
  const std::string dir = argv[1];
  const vx::TvxWizardText text = vx::MakeWizardText(argv[2], argv[3], std::atoi(argv[4]), "vxWizardPage%d");
  for (const auto& [path, content] : {std::pair{dir + "/" + argv[2] + ".pas", text.UnitText},
                                      std::pair{dir + "/" + argv[2] + ".dfm", text.FormText}}) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out.flush()) {
      std::cerr << path << ": cannot write\n";
      return 1;
    }
  }
  return 0;
}
