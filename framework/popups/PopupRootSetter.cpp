/*
 * Registers its own transform with PopupHelper on creation, replacing any earlier root.
 */
#include "framework/popups/PopupRootSetter.h"

#include "framework/popups/PopupHelper.h"

namespace Halcor {

void PopupRootSetter::OnCreate() { PopupHelper::SetPopupRoot(GetTransform()); }

}  // namespace Halcor
