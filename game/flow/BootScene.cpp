#include "game/flow/BootScene.h"

#include "scene/Runtime.h"

namespace Rillway {

void BootScene::OnFirstFrame() { platform::Runtime::Current().LoadScene(_nextScene); }

}  // namespace Rillway
