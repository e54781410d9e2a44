/*
 * Builds the service list in two passes and relays state changes to observers. At creation the
 * switch list is loaded first, because each registered class is checked against it before an
 * instance is made. On the first frame the behaviours found under the bootstrap's object are
 * appended and the start-up classes run. Lookups return the first match, so an injected service
 * comes ahead of a hand-placed one of the same class. The list holds references only; plain
 * services are kept alive by a second, owning list.
 */
#include "services/core/Bootstrap.h"

#include "services/core/Development.h"
#include "services/core/IStartup.h"
#include "services/core/Utils.h"

#include "assets/AssetDatabase.h"
#include "core/RuntimePlatform.h"
#include "scene/Runtime.h"

#include <algorithm>

namespace Velnora::Orbelkit {

void Bootstrap::OnCreate() {
    // The flag makes OnFirstFrame return early should it still run, so a duplicate collects and
    // starts nothing.
    if (Instance()) {
        // A later scene's bootstrap: the first one stays the only one.
        _duplicate = true;
        Owner().SetActive(false);
        platform::Destroy(Owner());
        return;
    }
    // Set before the services are created, so that their code can already reach the bootstrap
    // through Instance().
    _instance = this;
    LoadSwitchList();
    InjectServices();
    auto& runtime = platform::Runtime::Current();
    for (const auto& object : dontDestroyObjects) {
        if (object) runtime.DontDestroyOnLoad(*object);
    }
    runtime.DontDestroyOnLoad(Owner());
}

void Bootstrap::LoadSwitchList() {
    const std::string resource = ServiceConfigurations::kResource;
    // Without the resource the list stays empty, which leaves every package on. Malformed text
    // makes Parse throw, which leaves OnCreate before any service exists.
    auto text = platform::AssetDatabase::Of(platform::Runtime::Current()).ReadText(resource, ".json");
    serviceConfigurations = text ? ServiceConfigurations::Parse(*text, resource + ".json") : ServiceConfigurations{};
}

void Bootstrap::InjectServices() {
    std::vector<const ServiceClass*> types;
    for (const ServiceClass* type : Utils::FindTypesWithAttribute<InjectServiceAttribute>()) types.push_back(type);
    // Classes of equal Order keep the order in which the lookup returned them; DoOnMainThread, at
    // -10000, precedes those left at 0.
    std::stable_sort(types.begin(), types.end(),
                     [](const ServiceClass* a, const ServiceClass* b) { return a->inject->Order < b->inject->Order; });
    // Declared outside the try so that the handler can name the class that failed. Services
    // created before it stay in the list.
    const ServiceClass* current = nullptr;
    try {
        for (const ServiceClass* type : types) {
            current = type;
            Inject(*type);
        }
    } catch (const std::exception& error) {
        // The remaining services are not created.
        Development::Log("Failed inject service " + current->fullName + "\n" + error.what(), LogType::Error);
    }
}

void Bootstrap::Inject(const ServiceClass& type) {
    const InjectServiceAttribute& mark = *type.inject;
    if (!IsServiceEnable(mark.Package) || !mark.Enable) return;
    // A mark with TargetPlatform 7 passes only where PlatformCode() returns 7; -1 skips the
    // comparison.
    if (mark.TargetPlatform != -1 && mark.TargetPlatform != platform::Application::PlatformCode()) return;
    if (!type.isBehaviour) {
        AddService(type);
        return;
    }
    if (!type.attach) throw std::logic_error("the class " + type.fullName + " cannot be created");
    auto& runtime = platform::Runtime::Current();
    platform::SceneObject& host = runtime.CreateObject(type.name);
    if (!mark.SceneObjectName.empty()) host.SetName(std::string(mark.SceneObjectName));
    platform::Object& service = type.attach(host);
    runtime.DontDestroyOnLoad(host);
    m_Services.emplace_back(&service);
    Development::Log("Inject " + type.name);
}

platform::Object& Bootstrap::AddService(const ServiceClass& type) {
    if (!type.create) throw std::logic_error("the class " + type.fullName + " has no parameterless constructor");
    std::unique_ptr<platform::Object> service = type.create();
    // Taken before the move below: the object keeps its address when the unique_ptr changes hands,
    // so this reference and the list entry stay good.
    platform::Object& added = *service;
    m_Services.emplace_back(&added);
    _owned.push_back(std::move(service));
    return added;
}

platform::Object* Bootstrap::GetRequiredService(const ServiceClass& type) const {
    for (const auto& service : m_Services) {
        if (platform::Object* object = service.Get(); object && type.isInstance(*object)) return object;
    }
    return nullptr;
}

void Bootstrap::OnFirstFrame() {
    if (_duplicate) return;
    // The services placed in the scene by hand: every active behaviour under the bootstrap's object.
    std::vector<platform::SceneObject*> pending{&Owner()};
    // Children go to the front of the queue, which makes the walk depth-first: with children A and
    // B, and C under A, the order is owner, A, C, B.
    while (!pending.empty()) {
        platform::SceneObject* object = pending.front();
        pending.erase(pending.begin());
        // Dropped before its children are queued, so the whole subtree of an inactive object is
        // left out.
        if (!object->ActiveInHierarchy()) continue;
        for (const auto& component : object->Components()) {
            auto* behaviour = dynamic_cast<platform::Behaviour*>(component.get());
            if (behaviour && behaviour->IsActiveAndEnabled()) m_Services.emplace_back(behaviour);
        }
        std::vector<platform::SceneObject*> children;
        for (platform::Transform* child : object->GetTransform().Children()) children.push_back(&child->Owner());
        pending.insert(pending.begin(), children.begin(), children.end());
    }
    StartServices();
}

void Bootstrap::StartServices() {
    for (const ServiceClass* type : Utils::FindTypesWithAttribute<StartupServiceAttribute>()) {
        // A class that was never created gives null here, and the cast of null is null, so it is
        // skipped just like one that does not implement IStartup.
        auto* startup = dynamic_cast<IStartup*>(GetRequiredService(*type));
        if (!startup) continue;
        try {
            startup->Startup();
        } catch (const std::exception& error) {
            Development::Log("Failed startup service " + type->fullName + "\n" + error.what(), LogType::Error);
        }
    }
}

void Bootstrap::Subscribe(IServiceObserver& observer) {
    Bootstrap* instance = Instance();
    if (!instance) throw std::logic_error("no Bootstrap exists: the first scene must hold one");
    instance->_serviceObservers.push_back(&observer);
    // A copy, because a callback may add services and the growing vector would invalidate the
    // loop's iterators.
    const auto services = instance->m_Services;
    for (const auto& service : services) {
        if (platform::Object* object = service.Get()) {
            try {
                observer.OnServiceUpdate(*object);
            } catch (const std::exception&) {
                // Dropped: the replay goes on with the next service.
            }
        }
    }
}

void Bootstrap::Unsubscribe(IServiceObserver& observer) {
    // Removes every entry of this observer, even if it subscribed twice; without a live bootstrap
    // it does nothing.
    if (Bootstrap* instance = Instance()) std::erase(instance->_serviceObservers, &observer);
}

void Bootstrap::OnServiceUpdate(platform::Object& service) {
    Bootstrap* instance = Instance();
    if (!instance) return;
    // Copied so that callbacks may subscribe or unsubscribe without disturbing the loop.
    const auto observers = instance->_serviceObservers;
    for (IServiceObserver* observer : observers) {
        try {
            observer->OnServiceUpdate(service);
        } catch (const std::exception& error) {
            Development::Log(error.what(), LogType::Error);
        }
    }
}

}  // namespace Velnora::Orbelkit
