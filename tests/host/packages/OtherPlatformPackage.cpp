// A package built against a platform version other than the running one.
#include "platform/designtime/Packages.h"

namespace {

const vcl::TPackageUnit Units[] = {{"OtherPlatform", nullptr}};

}  // namespace

extern "C" __attribute__((visibility("default"))) const vcl::TPackageInfo* vclPackageInfo() {
  static const vcl::TPackageInfo info{vcl::PlatformVersion + 1, 5, "OtherPlatform", "Built elsewhere", Units, 1};
  return &info;
}
