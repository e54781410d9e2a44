/*
 * Finds or makes the parent for new popups and fills in the two ready-made ones. Creating a popup
 * first asks for the remembered root, and a canvas is built only when none is alive; the text and
 * the callback are set once the clone exists.
 */
#include "framework/popups/PopupHelper.h"

#include "core/Log.h"
#include "framework/popups/PopupBehaviour.h"
#include "framework/popups/PopupConfig.h"
#include "framework/popups/PopupConfirm.h"
#include "framework/popups/PopupMessage.h"
#include "framework/popups/PopupRootSetter.h"
#include "scene/Runtime.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace Halcor {

namespace {

// A Ref rather than a raw pointer: it reads as null once the root's object is gone, and the next
// creation then makes a new root.
platform::Ref<platform::SceneObject> popupRoot;

// Above the game's other UI.
constexpr int kFallbackRootSortOrder = 100;

}  // namespace

platform::Transform* PopupHelper::PopupRoot() {
    platform::SceneObject* root = popupRoot.Get();
    return root ? &root->GetTransform() : nullptr;
}

void PopupHelper::SetPopupRoot(platform::Transform& root) { popupRoot = &root.Owner(); }

const platform::SceneObject& PopupHelper::Template(const platform::SceneObject* templ) {
    // A template left unset in PopupConfig arrives here as null.
    if (!templ) throw std::invalid_argument("no popup template to create a popup from");
    return *templ;
}

platform::Transform& PopupHelper::EnsurePopupRoot() {
    if (platform::Transform* root = PopupRoot()) return *root;
    platform::Log::Info("popups", "the scene has no popup root: popups go on a canvas of their own");
    platform::SceneObject& object = platform::Runtime::Current().CreateObject("Popup Root");
    object.AddComponent<platform::RectTransform>();
    object.AddComponent<platform::Canvas>().SetSortOrder(kFallbackRootSortOrder);
    // Its OnCreate registers this object as the root, so later popups reuse the canvas instead of
    // building another.
    object.AddComponent<PopupRootSetter>();
    return object.GetTransform();
}

PopupBehaviour& PopupHelper::Create(const platform::SceneObject* templ) { return Create<PopupBehaviour>(templ); }

PopupConfirm& PopupHelper::CreateConfirm(const std::string& msg, Callback<bool> onConfirm) {
    PopupConfirm& popup = Create<PopupConfirm>(PopupConfig::PopupConfirm());
    popup.Construct(msg, std::move(onConfirm));
    return popup;
}

PopupMessage& PopupHelper::CreateMessage(const std::string& msg) {
    PopupMessage& popup = Create<PopupMessage>(PopupConfig::PopupMessage());
    popup.Construct(msg);
    return popup;
}

}  // namespace Halcor
