#include "songs/GameMaster.h"

#include "songs/AdsManager.h"

#include "scene/Runtime.h"

#include <string>

namespace Lyrant {

void GameMaster::Init() {
    platform::Runtime::Current().CreateObject(std::string(TypeName)).AddComponent<GameMaster>();
}

void GameMaster::OnCreate() {
    platform::Runtime::Current().DontDestroyOnLoad(Owner());
    platform::Time::SetTargetFrameRate(60);
}

void GameMaster::OnFirstFrame() { AdsManager::Init(); }

}  // namespace Lyrant
