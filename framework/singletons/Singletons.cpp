// The singleton bases are templates; this unit checks that their headers stand on their own.
#include "framework/singletons/CachedBehaviour.h"
#include "framework/singletons/Singleton.h"
#include "framework/singletons/SingletonAsset.h"
