// The service container, one per process, held by the first scene. At its creation it reads the
// switch list and creates every registered service that is switched on and meant for the running
// platform, in order; on its first frame it adds the services placed under it by hand and starts
// those with a start-up mark. Game code asks it for a service by class or interface.
#pragma once

#include "services/core/IServiceObserver.h"
#include "services/core/ServiceConfigurations.h"
#include "services/core/ServiceRegistry.h"

#include "assets/FieldCodec.h"
#include "core/TypeName.h"
#include "scene/Behaviour.h"
#include "scene/Object.h"

#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Velnora::Orbelkit {

class Bootstrap : public platform::Behaviour {
    RW_TYPE_NAME("Velnora.Orbelkit.Bootstrap");

public:
    std::string_view RegisteredTypeName() const override { return TypeName; }

    // The live bootstrap, or null.
    static Bootstrap* Instance() { return _instance.Get(); }

    // The first service that is a T, or null. Throws std::logic_error when there is no bootstrap.
    template <typename T>
    static T* GetService() {
        Bootstrap* instance = Instance();
        if (!instance) throw std::logic_error("no Bootstrap exists: the first scene must hold one");
        return instance->GetRequiredService<T>();
    }

    template <typename T>
    T* GetRequiredService() const {
        for (const auto& service : m_Services) {
            if (platform::Object* object = service.Get()) {
                if (auto* typed = dynamic_cast<T*>(object)) return typed;
            }
        }
        return nullptr;
    }
    // The first service that is an instance of `type` or of a class derived from it, or null.
    platform::Object* GetRequiredService(const ServiceClass& type) const;

    // A new instance of a plain class, appended to the services.
    template <typename T>
    T& AddService() {
        auto service = std::make_unique<T>();
        T& added = *service;
        m_Services.emplace_back(&added);
        _owned.push_back(std::move(service));
        return added;
    }
    platform::Object& AddService(const ServiceClass& type);

    bool IsServiceEnable(std::string_view serviceName) const { return serviceConfigurations.IsEnable(serviceName); }

    // Adds an observer and tells it at once about every service there is.
    static void Subscribe(IServiceObserver& observer);
    static void Unsubscribe(IServiceObserver& observer);
    // Called by a service whose state changed; tells every observer.
    static void OnServiceUpdate(platform::Object& service);

    const std::vector<platform::Ref<platform::Object>>& Services() const { return m_Services; }
    const ServiceConfigurations& GetServiceConfigurations() const { return serviceConfigurations; }
    const std::vector<IServiceObserver*>& ServiceObservers() const { return _serviceObservers; }

    static void Describe(platform::StructFields<Bootstrap>& fields) {
        fields.Field("dontDestroyObjects", &Bootstrap::dontDestroyObjects);
    }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void LoadSwitchList();
    void InjectServices();
    void Inject(const ServiceClass& type);
    void StartServices();

    static inline platform::Ref<Bootstrap> _instance;

    std::vector<platform::Ref<platform::Object>> m_Services;
    std::vector<std::unique_ptr<platform::Object>> _owned;  // the plain services
    std::vector<platform::Ref<platform::SceneObject>> dontDestroyObjects;
    ServiceConfigurations serviceConfigurations;
    std::vector<IServiceObserver*> _serviceObservers;
    bool _duplicate = false;
};

}  // namespace Velnora::Orbelkit
