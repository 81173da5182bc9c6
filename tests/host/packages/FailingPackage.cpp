// A package whose second unit fails while it registers.
#include "platform/designtime/Packages.h"
#include "platform/designtime/Registration.h"
#include "platform/ui/ExtCtrls.h"

namespace {

void RegisterGood() { vcl::RegisterComponents("Good", {vcl::TPanel::StaticClass()}); }
void RegisterBad() { throw vcl::Exception("the bad unit is broken"); }

const vcl::TPackageUnit Units[] = {{"GoodUnit", &RegisterGood}, {"BadUnit", &RegisterBad}};

}  // namespace

VCL_PACKAGE_ENTRY(5, "FailingPackage", "Fails to register", Units)
