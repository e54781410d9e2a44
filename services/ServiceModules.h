// The SDK's code modules, loaded in this order: the core ("Velnora.Core": logging, the main-thread
// queue, configuration, analytics and the ad context), attribution ("Velnora.Vantrace") and the ad
// network ("Velnora.Admesh"), each listing its service classes in declaration order. The game's own
// module ("Rillway") would come after them; it registers no services.
#pragma once

namespace Velnora::Orbelkit {

// Fills the process's registry once; later calls do nothing.
void LoadServiceModules();

}  // namespace Velnora::Orbelkit
