// The package unit (vxWizards_D5 or vxWizards_D4, after the IDE version the
// package is built for): the package's description and the table of its units
// that the IDE reads through the package entry.
#include "design/vxWizardsReg.h"
#include "expert/vxWizardsExpert.h"
#include "platform/designtime/Packages.h"

#ifndef VX_IDE_VERSION
#error "VX_IDE_VERSION must name the IDE version the package is built for (4 or 5)"
#endif

#define VX_STRINGIFY(x) #x
#define VX_PACKAGE_UNIT_NAME(version) "vxWizards_D" VX_STRINGIFY(version)

namespace {

// In the package's order of units. A unit with something to register gives
// its Register routine; the IDE calls each of them once the package is loaded.
const vcl::TPackageUnit Units[] = {
    {VX_PACKAGE_UNIT_NAME(VX_IDE_VERSION), nullptr},
    {"vxWizardsExpert", &vx::vxWizardsExpert::Register},
    {"vxWizardsReg", &vx::vxWizardsReg::Register},
    {"vxWizardsPage", nullptr},
    {"vxWizards", nullptr},
    {"vxWizardsDesigner", nullptr},
};

}  // namespace

VCL_PACKAGE_ENTRY(VX_IDE_VERSION, VX_PACKAGE_UNIT_NAME(VX_IDE_VERSION), "Vexmora Wizards", Units)
