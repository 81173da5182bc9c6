/*
 * SaveFormAsPng renders a fresh picture each call. SaveShot keeps one picture per form, made on
 * its first shot, and repaints only the form's damage before writing.
 */
#include "platform/display/Offscreen.h"

#include "platform/display/Looks.h"
#include "platform/display/Png.h"
#include "platform/display/TerminalPaint.h"

namespace vcl {

void SaveFormAsPng(const TCustomForm& Form, const std::string& FileName, double Scale) {
  WritePng(RenderForm(Form, Scale), FileName);
}

void TOffscreenDisplay::SaveShot(TCustomForm& Form, const std::string& FileName) {
  if (IsCellsShot(FileName)) return SaveFormAsCells(Form, FileName);
  // The scale is set on every shot; a changed scale changes the size, so RepaintForm renders the
  // whole form.
  TFramebuffer& picture = FPictures[&Form];
  picture.SetScale(FScale);
  RepaintForm(Form, picture);
  WritePng(picture, FileName);
}

}  // namespace vcl
