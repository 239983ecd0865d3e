/*
 * Gives each new canvas its creation number, taken from the world's UiSystem.
 */
#include "platform/ui/canvas.h"

#include "platform/ui/ui_system.h"

namespace gh {

void Canvas::OnCreate() { creationOrder_ = world().System<UiSystem>().OnCanvasCreated(); }

}  // namespace gh

using gh::Canvas;
GH_COMPONENT(Canvas);
