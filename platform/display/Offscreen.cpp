#include "platform/display/Offscreen.h"

#include "platform/display/Looks.h"
#include "platform/display/Png.h"

namespace vcl {

void SaveFormAsPng(const TCustomForm& Form, const std::string& FileName, double Scale) {
  WritePng(RenderForm(Form, Scale), FileName);
}

void TOffscreenDisplay::SaveShot(TCustomForm& Form, const std::string& FileName) {
  TFramebuffer& picture = FPictures[&Form];
  picture.SetScale(FScale);
  RepaintForm(Form, picture);
  WritePng(picture, FileName);
}

}  // namespace vcl
