// A program whose form names a handler that no source defines: linking it
// fails, naming the handler.
#include <memory>

#include "MissingHandler.h"

int main() {
  std::unique_ptr<build_faults::TMissingHandlerForm> form(
      vcl::TCustomForm::Create<build_faults::TMissingHandlerForm>(nullptr));
  return form->Button1 ? 0 : 1;
}
