#pragma once
// The classic scroll bar, painted from the same parts the model hit-tests:
// arrow buttons, a checkered track and a raised thumb.
#include "platform/display/Painter.h"
#include "platform/ui/ScrollBars.h"

namespace vcl {

void PaintScrollBar(TPainter& Painter, TRect Bar, const TScrollBarModel& Model, bool Enabled = true);

}  // namespace vcl
