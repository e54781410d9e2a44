/*
 * Makes the program's classes known to the global type registry and attaches the layers'
 * initialisers to the runtime. The first half is a set of explicit lists: each type is a template
 * argument of RegisterAll, which passes it on to the registry, so a class joins by having its
 * header included here and its name added to a list. The second half gives the runtime three
 * function addresses, each for its own start-up stage. Both public functions return nothing; their
 * effect stays behind in the registry, the service modules and the runtime.
 */
#include "Registration.h"

#include "game/flow/AutoPlayer.h"
#include "game/flow/ComboCounterDriver.h"
#include "game/flow/ComboManager.h"
#include "game/flow/CountDownScript.h"
#include "game/flow/EndGameHandler.h"
#include "game/flow/EndGameUI.h"
#include "game/flow/LoseGameUI.h"
#include "game/flow/ReviveManager.h"
#include "game/flow/WinGameUI.h"
#include "game/flow/ButtonPause.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameMaster.h"
#include "game/flow/InputManager.h"
#include "game/flow/MenuAutoPlayer.h"
#include "game/flow/MusicManager.h"
#include "game/flow/TouchPanel.h"
#include "game/flow/ScoreManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraStick.h"
#include "game/presentation/BlinkTextScript.h"
#include "game/presentation/ButtonScale.h"
#include "game/presentation/SettingToggles.h"
#include "game/presentation/ComboNotification.h"
#include "game/presentation/ComboUI.h"
#include "game/presentation/LastJumpDistanceUI.h"
#include "game/presentation/ScoreUI.h"
#include "game/presentation/StarBarUI.h"
#include "game/presentation/ValueBar.h"
#include "game/slider/CoinScript.h"
#include "game/slider/SliderEnemy.h"
#include "game/slider/SliderJumping.h"
#include "game/slider/SliderLastFall.h"
#include "game/slider/SliderLookFoward.h"
#include "game/slider/SliderMovement.h"
#include "game/slider/SliderPilot.h"
#include "game/slider/SliderPlayer.h"
#include "game/slider/SliderTrackingNode.h"
#include "game/track/CameraSimpleCulling.h"
#include "game/track/Catalogues.h"
#include "game/track/CloudSpawner.h"
#include "game/track/GameConfig.h"
#include "game/track/TrackCoinSpawner.h"
#include "game/track/TrackData.h"
#include "game/track/TrackEnemySpawner.h"
#include "game/track/TrackGenerator.h"
#include "game/track/TrackMarkers.h"

#include "services/ServiceModules.h"
#include "services/ads/AdNetworkConfiguration.h"
#include "services/ads/AdNetworkService.h"
#include "services/ads/BannerAdUnit.h"
#include "services/ads/InterstitialAdUnit.h"
#include "services/ads/RewardedVideoAdUnit.h"
#include "services/attribution/AttributionAndroidService.h"
#include "services/attribution/AttributionConfiguration.h"
#include "services/attribution/AttributionIosService.h"
#include "services/attribution/AttributionLinuxService.h"
#include "services/attribution/AttributionMacService.h"
#include "services/attribution/AttributionWindowsService.h"
#include "services/core/Bootstrap.h"
#include "services/core/DoOnMainThread.h"
#include "songs/ButtonWatchAds.h"
#include "songs/GameMaster.h"
#include "songs/BlueprintFactory.h"
#include "songs/LoadSongHandler.h"
#include "songs/MainMenu.h"
#include "songs/RefusedSongUI.h"
#include "songs/SongFactory.h"
#include "songs/SongItemUI.h"
#include "songs/SongListUI.h"
#include "songs/SpriteFactory.h"
#include "songs/TextSongName.h"

#include "ads/HouseAdCatalog.h"
#include "anim/Animation.h"
#include "anim/AnimationClip.h"
#include "anim/Animator.h"
#include "anim/AnimatorController.h"
#include "assets/TypeRegistry.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "framework/behaviours/AutoDestructObject.h"
#include "framework/behaviours/AutoTransform.h"
#include "framework/behaviours/ButtonBase.h"
#include "framework/behaviours/ButtonLoadScene.h"
#include "framework/behaviours/ButtonOpenPopup.h"
#include "framework/behaviours/ButtonOpenURL.h"
#include "framework/behaviours/CustomGravityScale.h"
#include "framework/behaviours/HRoutineRunner.h"
#include "framework/behaviours/SafeArea.h"
#include "framework/events/Messenger.h"
#include "framework/popups/PopupConfig.h"
#include "framework/popups/PopupConfirm.h"
#include "framework/popups/PopupMessage.h"
#include "framework/popups/PopupRootSetter.h"
#include "framework/popups/PopupTransitionBackground.h"
#include "framework/popups/PopupTransitionFade.h"
#include "framework/popups/PopupTransitionMove.h"
#include "framework/popups/PopupTransitionScale.h"
#include "framework/transitions/SceneTransitionConfig.h"
#include "framework/transitions/SceneTransitionManager.h"
#include "songs/AudioFactory.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsSettings.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderEnvironment.h"
#include "render/Sprite.h"
#include "render/SpriteVisual.h"
#include "render/TextLabel.h"
#include "scene/Runtime.h"
#include "spline/SplineFollower.h"
#include "spline/SplinePath.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectMask.h"
#include "ui/RectTransform.h"
#include "ui/RoundedImage.h"
#include "ui/ScrollRect.h"
#include "ui/ShapeSprite.h"
#include "ui/UiGroup.h"
#include "ui/UiText.h"
#include "ui/VerticalLayout.h"

namespace {

// Expands to one Register call for each type in the pack, joined by the comma operator, so the
// calls run one after the other from left to right: RegisterAll<A, B>() becomes Register<A>() and
// then Register<B>(). The types are template arguments only; this template creates and passes no
// object of them. An empty pack is valid for a comma fold and does nothing. If one call throws,
// the types after it in the list, and the lists that follow, stay unregistered.
template <typename... Types>
void RegisterAll() {
    (platform::TypeRegistry::Global().Register<Types>(), ...);
}

}  // namespace

// The lists run in the order written, and splitting one or joining two neighbours gives the same
// sequence of Register calls. Names must keep their namespace: AudioFactory, BlueprintFactory and
// SpriteFactory exist in both Lyrant and Rillway and are separate types, each registered in its
// own right. GameMaster also exists in both, but only Lyrant's is registered here, while
// InstallStartupHooks uses the Init of both. This function compiles just as well with a type left
// out, so the compiler does not point to a forgotten entry.
void RegisterTypes() {
    // platform
    RegisterAll<platform::AudioClip, platform::AudioSource, platform::Animator, platform::AnimatorController, platform::Camera,
                platform::Material, platform::MeshRenderer, platform::Sprite, platform::SpriteVisual,
                platform::TextLabel, platform::SplineFollower, platform::SplinePath, platform::Image,
                platform::RectTransform, platform::ParticleSystem, platform::Rigidbody, platform::SphereCollider,
                platform::BoxCollider, platform::CapsuleCollider, platform::PhysicsSettings, platform::Canvas, platform::UiText,
                platform::Button, platform::UiGroup,
                platform::RenderEnvironment>();
    // A list of one type expands to a single Register call. Standing apart changes nothing in the
    // sequence: RoundedImage is registered right after RenderEnvironment and right before
    // RectMask, as it would be at the end of the list above.
    RegisterAll<platform::RoundedImage>();
    // platform: scrolling lists
    RegisterAll<platform::RectMask, platform::ScrollRect, platform::VerticalLayout>();
    // platform: animation clips and the legacy animation player
    RegisterAll<platform::AnimationClip, platform::Animation>();
    // framework: scene transitions
    RegisterAll<Halcor::SceneTransitionConfig, Halcor::SceneTransitionManager>();
    // framework: stock behaviours
    RegisterAll<Halcor::AutoDestructObject, Halcor::CustomGravityScale>();
    // Goes with the stock behaviours above: it is registered directly after CustomGravityScale and
    // could end that list with the same result.
    RegisterAll<Halcor::AutoTransform>();
    // framework: buttons, the safe area and the routine runner
    RegisterAll<Halcor::ButtonBase, Halcor::ButtonLoadScene, Halcor::ButtonReloadScene, Halcor::ButtonOpenPopup,
                Halcor::ButtonOpenURL, Halcor::SafeArea, Halcor::HRoutineRunner>();
    // framework: popups
    RegisterAll<Halcor::PopupBehaviour, Halcor::PopupConfirm, Halcor::PopupMessage, Halcor::PopupTransitionBackground,
                Halcor::PopupTransitionFade, Halcor::PopupTransitionMove, Halcor::PopupTransitionScale,
                Halcor::PopupRootSetter, Halcor::PopupConfig>();
    // songs: the song template's catalogues
    RegisterAll<Lyrant::AudioFactory, Lyrant::SongFactory>();
    // songs: the song-loading popup and the song's name on labels
    RegisterAll<Lyrant::LoadSongHandler, Lyrant::TextSongName, Lyrant::TextSongNameFull>();
    // songs: the song menu and its templates and images
    RegisterAll<Lyrant::MainMenu, Lyrant::SongListUI, Lyrant::SongItemUI, Lyrant::RefusedSongUI, Lyrant::BlueprintFactory, Lyrant::SpriteFactory>();
    // game: the slide
    RegisterAll<Rillway::CameraSimpleCulling, Rillway::CloudSpawner, Rillway::GameConfig, Rillway::TrackCoinSpawner,
                Rillway::TrackData, Rillway::TrackEnemySpawner, Rillway::TrackGenerator, Rillway::LastJumpGround,
                Rillway::DecorObject, Rillway::FinishLine, Rillway::EffectFactory, Rillway::MaterialFactory,
                Rillway::BlueprintFactory, Rillway::SpriteFactory, Rillway::AudioFactory>();
    // game: the riders
    RegisterAll<Rillway::SliderMovement, Rillway::SliderTrackingNode, Rillway::SliderJumping, Rillway::SliderLookFoward,
                Rillway::SliderPilot, Rillway::SliderPlayer, Rillway::SliderLastFall, Rillway::LastFallObjectSpawner,
                Rillway::SliderEnemy, Rillway::CoinScript>();
    // game: the flow and the presentation
    RegisterAll<Rillway::AutoPlayer, Rillway::MenuAutoPlayer, Rillway::TouchPanel, Rillway::InputManager, Rillway::GameManager, Rillway::MusicManager, Rillway::ButtonPause, Rillway::ComboManager, Rillway::ComboCounter, Rillway::ScoreManager, Rillway::CameraStick, Rillway::CameraManager, Rillway::CameraZoom,
                Rillway::CameraShake, Rillway::SkyScript, Rillway::ObjLookAtCamera, Rillway::AutoRotate, Rillway::ParticlePlayer,
                Rillway::WaterBob, Rillway::CameraDepthTextureMode, Rillway::NormalsReplacementShader>();
    // game: the heads-up display
    RegisterAll<Rillway::ComboCounterDriver, Rillway::ScoreUI, Rillway::StarBarUI, Rillway::ComboNotification,
                Rillway::ComboUI, Rillway::LastJumpDistanceUI, Rillway::BlinkTextScript, Rillway::ButtonScale,
                Rillway::ValueBar>();
    // game: the end of a game, the revive offer, its countdown and the end popups
    RegisterAll<Rillway::EndGameHandler, Rillway::ReviveManager, Rillway::CountDownScript, Rillway::WinGameUI, Rillway::LoseGameUI,
                Rillway::EndGameUI>();
    // game: the settings' switches
    RegisterAll<Rillway::ButtonToggleMusic, Rillway::ButtonToggleSound, Rillway::ButtonToggleVibration>();
    // A platform type that follows the game's lists. The qualified name in the argument decides
    // which class is registered, not the position, so RegisterAll does not need it beside the
    // other platform types.
    RegisterAll<platform::ShapeSprite>();
    // platform: the house-ad network's catalogue
    RegisterAll<platform::HouseAdCatalog>();
    // services: the container, the behaviour services and the configuration assets, and the code
    // modules the container discovers its services in
    RegisterAll<Velnora::Orbelkit::Bootstrap, Velnora::Orbelkit::DoOnMainThread, Velnora::Orbelkit::InterstitialAdUnit,
                Velnora::Orbelkit::RewardedVideoAdUnit, Velnora::Orbelkit::BannerAdUnit, Velnora::Orbelkit::AdNetworkService,
                Velnora::Orbelkit::AttributionAndroidService, Velnora::Orbelkit::AttributionIosService,
                Velnora::Orbelkit::AttributionMacService, Velnora::Orbelkit::AttributionWindowsService,
                Velnora::Orbelkit::AttributionLinuxService, Velnora::Orbelkit::AdNetworkConfiguration,
                Velnora::Orbelkit::AttributionConfiguration>();
    // An ordinary function call between the lists: it names no type and no result of it is used,
    // so a failure could reach this function only as an exception, and the two Lyrant types below
    // would then stay unregistered. Position matters when editing: a type listed above is already
    // registered when the modules load, and one listed below is not yet.
    Velnora::Orbelkit::LoadServiceModules();
    // songs: the ad gateway's button and the template's start-up object
    RegisterAll<Lyrant::ButtonWatchAds, Lyrant::GameMaster>();
}

// Nothing here calls the three initialisers: their addresses are passed on, each with the stage it
// belongs to. No object goes with an address, so an initialiser has to find its state by itself.
// Each stage is used once here, so these three do not depend on an order within a stage; a second
// hook on the same stage would. The two GameMaster classes are different types: Lyrant's is tied
// to the stage before the first scene and Rillway's to the one after it, so mixing up the
// namespaces moves the wrong set-up.
void InstallStartupHooks(platform::Runtime& runtime) {
    // After the code is loaded: the bus empties itself at every scene load.
    runtime.AddStartupHook(platform::StartupStage::AfterCodeLoaded, &Halcor::Messenger::RuntimeInit);
    // Before the first scene: the song template's start-up object (it hooks the ad gateway).
    runtime.AddStartupHook(platform::StartupStage::BeforeFirstScene, &Lyrant::GameMaster::Init);
    // After the first scene has loaded: the game's own settings, which win over any applied before.
    runtime.AddStartupHook(platform::StartupStage::AfterFirstScene, &Rillway::GameMaster::Init);
}
