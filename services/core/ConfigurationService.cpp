/*
 * Backs the GetConfiguration template with its two steps that need no template: finding an asset
 * by name in the current runtime's database, and logging a failure.
 */
#include "services/core/ConfigurationService.h"

#include "services/core/Development.h"

#include "assets/AssetDatabase.h"
#include "scene/Runtime.h"

namespace Velnora::Orbelkit {

platform::Object* ConfigurationService::Load(const std::string& name) {
    return platform::AssetDatabase::Of(platform::Runtime::Current()).Load(name);
}

void ConfigurationService::ReportMissing(const std::string& name) {
    Development::Log("Could not found " + name + " asset", LogType::Error);
}

}  // namespace Velnora::Orbelkit
