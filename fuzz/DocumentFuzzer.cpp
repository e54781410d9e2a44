// The document loader on any bytes: the input is the document "Fuzz/Input.json" of a resources folder
// that holds the shipped assets beside it (so that it may name their templates and data assets), read
// with every type the game registers, as a data asset or template and as a scene. A template that loads
// is also cloned. Bad content must end in a ContentError (which names the file, and the field where
// there is one); anything else escaping the loader is a finding.
#include "FuzzSupport.h"

#include "Registration.h"

#include "assets/AssetDatabase.h"
#include "assets/Template.h"
#include "core/ContentError.h"
#include "core/Log.h"
#include "scene/Runtime.h"
#include "scene/Scene.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace {

// The shipped resources, each top-level entry linked into a folder of the target's own, and the
// folder the input is written to.
const std::filesystem::path& Root() {
    static const std::filesystem::path root = [] {
        const std::filesystem::path folder = fuzz_support::Scratch() / "assets";
        std::filesystem::create_directories(folder / "Fuzz");
        for (const auto& entry : std::filesystem::directory_iterator(RILLWAY_ASSETS_DIR)) {
            std::filesystem::create_symlink(entry.path(), folder / entry.path().filename());
        }
        return folder;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterTypes();
    Root();
    // The loader's messages would flood the run's output.
    platform::Log::SetSink([](const platform::LogMessage&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::WriteFile(Root() / "Fuzz" / "Input.json", std::span(data, size));
    platform::Runtime runtime(platform::AssetDatabase::At(Root()));
    platform::AssetDatabase& assets = platform::AssetDatabase::Of(runtime);
    // As the runtime reads a scene: nothing is created or enabled while the objects are built, and
    // these scenes are dropped before they could be.
    struct Suspension {
        platform::Runtime& runtime;
        explicit Suspension(platform::Runtime& of) : runtime(of) { runtime.SuspendWake(); }
        ~Suspension() { runtime.ResumeWake(); }
    } suspension(runtime);
    try {
        platform::Object* loaded = assets.Load("Fuzz/Input");
        if (auto* source = dynamic_cast<platform::Template*>(loaded)) {
            platform::Scene scene("Clones", 0, platform::Scene::Kind::Loaded);
            assets.Clone(source->Root(), scene);
        }
    } catch (const platform::ContentError&) {
    }
    try {
        platform::PreparedScene prepared = assets.ReadScene("Fuzz/Input");
        platform::Scene scene(prepared.name, 0, platform::Scene::Kind::Loaded);
        prepared.populate(scene);
    } catch (const platform::ContentError&) {
    }
    return 0;
}
