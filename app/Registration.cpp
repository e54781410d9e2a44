#include "Registration.h"

#include "framework/events/Messenger.h"
#include "scene/Runtime.h"

void RegisterTypes() {}

void InstallStartupHooks(platform::Runtime& runtime) {
    // After the code is loaded: the bus empties itself at every scene load.
    runtime.AddStartupHook(platform::StartupStage::AfterCodeLoaded, &Halcor::Messenger::RuntimeInit);
}
