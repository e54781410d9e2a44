// A behaviour that writes every hook it receives into a shared journal, for lifecycle tests.
#pragma once

#include "assets/TypeRegistry.h"
#include "scene/Runtime.h"

#include <string>
#include <vector>

namespace testing_support {

// Keeps one process-wide list of strings to which recorders append their hook calls as
// "label.hook", so its order is the order in which hooks ran across objects. TakeJournal hands the
// entries over and leaves the list empty. The list outlives a test, so a test that compares it has
// to drop earlier entries first.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public platform::Behaviour {
    RW_TYPE_NAME("Test.Recorder");

public:
    std::string label = "r";
    platform::Ref<platform::SceneObject> other;
    platform::Ref<Recorder> partner;
    int value = 0;
    bool notePhysics = false;
    // Stays -1 until OnCreate copies value, which tells a hook that has not run from one that saw
    // the default 0.
    int valueSeenAtCreation = -1;
    int partnerValueSeenAtCreation = -1;

    static void Describe(platform::StructFields<Recorder>& fields) {
        fields.Field("label", &Recorder::label)
            .Field("other", &Recorder::other)
            .Field("partner", &Recorder::partner)
            .Field("value", &Recorder::value);
    }

protected:
    void Note(const char* hook) { Journal().push_back(label + "." + hook); }
    void OnCreate() override {
        valueSeenAtCreation = value;
        // With no partner at creation the -1 stays.
        if (partner) partnerValueSeenAtCreation = partner->value;
        Note("create");
    }
    void OnEnabled() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnPhysicsStep() override {
        if (notePhysics) Note("physics");
    }
    void OnDisabled() override { Note("disable"); }
    void OnDestroyed() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }
};

inline std::vector<std::string> TakeJournal() {
    // A moved-from vector has no guaranteed content, hence the clear that follows.
    std::vector<std::string> taken = std::move(Journal());
    Journal().clear();
    return taken;
}

}  // namespace testing_support
