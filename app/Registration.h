// Everything the executable wires together before the first scene: the types that documents may
// name, and the start-up hooks of the layers.
#pragma once

namespace platform {
class Runtime;
}

// Registers every component and data asset type of every layer with the type registry.
void RegisterTypes();

// Installs the layers' start-up hooks on the runtime, in the order they must run.
void InstallStartupHooks(platform::Runtime& runtime);
