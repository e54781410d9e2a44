// The shipped song menu: the first scene lists the catalogue with each song's saved progress, plays the
// selected song's melody, scrolls without clicking, asks for a video before a locked song, and leads a
// picked song through the loading popup to the game.
#include "Registration.h"

#include "songs/DataManager.h"
#include "songs/LoadSongHandler.h"
#include "songs/MainMenu.h"
#include "songs/OwnSongs.h"
#include "songs/RefusedSongUI.h"
#include "songs/SongFactory.h"
#include "songs/SongItemUI.h"
#include "songs/SongLoader.h"
#include "songs/SpriteFactory.h"

#include "framework/events/Messenger.h"
#include "framework/popups/PopupBehaviour.h"
#include "framework/transitions/SceneTransitionManager.h"
#include "services/core/Bootstrap.h"
#include "support/OwnSongFiles.h"
#include "support/TempAssets.h"

#include "ads/ScriptedAdMediation.h"
#include "assets/AssetDatabase.h"
#include "attribution/RecordingAttribution.h"
#include "io/DataFolder.h"
#include "io/SongHost.h"
#include "scene/Runtime.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/ScrollRect.h"
#include "ui/Screen.h"
#include "ui/UiSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Lyrant::DataManager;
using Lyrant::SongItemUI;
using Lyrant::SongLoader;
using Lyrant::SpriteFactory;
using platform::vec2;

// Each test calls Boot itself, so it can write saved progress or song folders first and have the
// menu come up on them. Rows, popups and the menu belong to the running scene, so pointers to them
// must not be used once another scene has replaced it.
class MenuContentTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the runtime already exists here, but no
    // scene is booted. What is cleared below is reached through static calls and would otherwise
    // carry over from an earlier test in the same process.
    MenuContentTest() {
        RegisterTypes();
        // Taps, drags and the scrolled-into-view check all work in screen pixels, so the size is
        // pinned before any layout is made.
        platform::Screen::SetSize(540, 960);
        platform::Screen::ResetSafeArea();
        Halcor::Messenger::Cleanup();
        // A fresh data folder for every test; the songs come from the ones the build made.
        platform::DataFolder::SetPath(data.Root());
        // This comes after the data folder is set, so progress touched from here on belongs to
        // this test's own folder.
        DataManager::Clear();
        SongLoader::Stop();
        Lyrant::OwnSongs::Reset();
        platform::SongHost::SetBaseAddress(platform::SongHost::FileAddress(RILLWAY_SONGS_DIR));
        InstallStartupHooks(runtime);
    }
    // A destructor's body runs before its members are destroyed, so the loader is stopped while
    // the runtime and the temporary folder still exist.
    ~MenuContentTest() override {
        SongLoader::Stop();
        Lyrant::OwnSongs::Reset();
    }

    // Each frame advances the game by a fixed sixtieth of a second whatever the real clock says:
    // 240 frames are four seconds of game time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(1.0 / 60.0);
    }
    // Frames until `done`, at most `seconds`; whether it came.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        // A limit of 5.0 seconds gives 300 frames. The condition is asked before each frame, so
        // one that already holds runs no frame at all.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            runtime.RunFrame(1.0 / 60.0);
        }
        // The loop ends on a frame whose outcome has not been looked at yet, so the condition is
        // asked once more.
        return done();
    }
    // The scene index alone is not enough: the transition manager must also be back in its idle
    // state, so a wait on this ends after the change of scene has finished. Without a manager the
    // answer is false.
    bool InTheGame() {
        auto* manager = Halcor::SceneTransitionManager::Instance();
        return runtime.ActiveScene().BuildIndex() == 1 && manager &&
               manager->Machine().CurrentState() == Halcor::SceneTransitionManager::State::Idle;
    }
    // The menu scene's object at `path` (its root object's name, then the names below it).
    platform::Transform* Find(const std::string& path) {
        // "Menu Canvas/Safe Area/Panel" splits into the root "Menu Canvas" and the rest "Safe
        // Area/Panel". Without a slash, find gives npos and substr takes the whole path as the
        // root's name.
        const std::size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (platform::SceneObject* object : runtime.ActiveScene().RootObjects()) {
            if (object->Name() != root) continue;
            // The first root with the right name decides the result; a second root of the same
            // name is not tried.
            return slash == std::string::npos ? &object->GetTransform() : object->GetTransform().Find(path.substr(slash + 1));
        }
        return nullptr;
    }
    // The rows in the list's order.
    std::vector<SongItemUI*> Rows() {
        // Children without a SongItemUI are passed over, so an index here is a song's place and
        // not its child index. Without a list the result is empty, which the size checks report
        // before a row is used.
        std::vector<SongItemUI*> rows;
        platform::Transform* content = Find("Menu Canvas/Safe Area/Panel/View/Content");
        if (!content) return rows;
        for (platform::Transform* child : content->Children()) {
            if (auto* row = child->Owner().GetComponent<SongItemUI>()) rows.push_back(row);
        }
        return rows;
    }
    // The refused song folders' rows, after the songs.
    std::vector<Lyrant::RefusedSongUI*> RefusedRows() {
        std::vector<Lyrant::RefusedSongUI*> rows;
        for (platform::Transform* child : Find("Menu Canvas/Safe Area/Panel/View/Content")->Children()) {
            if (auto* row = child->Owner().GetComponent<Lyrant::RefusedSongUI>()) rows.push_back(row);
        }
        return rows;
    }
    platform::UiSystem& Ui() { return runtime.Extension<platform::UiSystem>(); }
    // A finger down on the middle of `button` and up again, a frame each.
    void Tap(platform::Button& button) {
        // The rectangle read next is only as fresh as the last layout, so the layout is brought up
        // to date before the button's middle is taken.
        Ui().UpdateLayout();
        const vec2 point = button.Owner().GetComponent<platform::RectTransform>()->ScreenRectangle().Center();
        // The touch lands on whatever is at that point of the screen, so a row outside the view
        // has to be scrolled in before it is tapped.
        Ui().InjectPointer(0, point, platform::PointerAction::Down);
        Frames(1);
        Ui().InjectPointer(0, point, platform::PointerAction::Up);
        Frames(1);
    }
    // Sprites are compared by address with those SpriteFactory hands out, which tells the play
    // button from the video button.
    static platform::Sprite* ButtonImage(const SongItemUI& row) {
        return row.PlayButton()->Owner().GetComponent<platform::Image>()->GetSprite().Get();
    }
    static std::vector<platform::Sprite*> Stars(const SongItemUI& row) {
        std::vector<platform::Sprite*> stars;
        for (platform::Transform* star : row.GetTransform().Find("Stars")->Children()) {
            stars.push_back(star->Owner().GetComponent<platform::Image>()->GetSprite().Get());
        }
        return stars;
    }
    // The row's disc spins and its selection mark shows: the row of the selected song.
    static bool Selected(const SongItemUI& row) {
        const bool marked = row.GetTransform().Find("Selected")->Owner().ActiveSelf();
        // The check sits in the helper because a row with only one of the two signs returns false,
        // and a test expecting an unselected row would otherwise accept it.
        EXPECT_EQ(marked, row.DiscPlaying()) << Text(row, "Title") << ": the mark goes with the spinning disc";
        return marked && row.DiscPlaying();
    }
    // `part` names a child of the row, such as "Title", "Artist" or "Score"; that child must exist
    // and carry a UiText.
    static std::string Text(const SongItemUI& row, const char* part) {
        return row.GetTransform().Find(part)->Owner().GetComponent<platform::UiText>()->Text();
    }
    // Null means that no loading popup is in the scene, which is how the tests tell that a tap
    // opened nothing.
    Lyrant::LoadSongHandler* LoadingPopup() const { return runtime.FindObjectOfType<Lyrant::LoadSongHandler>(); }
    // False also when there is no menu at all, so it can be polled while scenes change.
    bool MusicPlaying() const {
        auto* menu = Lyrant::MainMenu::Instance();
        return menu && menu->Background() && menu->Background()->IsPlaying();
    }

    // Members are built in this order and destroyed in reverse. The two scoped installers hold on
    // to the objects declared just before them, and the runtime comes last so that it goes first,
    // while the ads, the attribution and the data folder are still there.
    testing_support::TempAssets data;
    platform::ScriptedAdMediation ads;
    platform::ScopedAdMediation adsInstalled{ads};
    platform::RecordingAttribution attribution;
    platform::ScopedAttributionSdk attributionInstalled{attribution};
    platform::Runtime runtime{platform::AssetDatabase::At(RILLWAY_ASSETS_DIR)};
};

TEST_F(MenuContentTest, TheFirstSceneListsTheCatalogueAndPlaysTheSelectedSongsMelody) {
    runtime.Boot(0);
    EXPECT_EQ(runtime.ActiveScene().Name(), "Menu");
    EXPECT_NE(Velnora::Orbelkit::Bootstrap::Instance(), nullptr) << "the services' bootstrap is in the first scene";
    Frames(1);

    const auto& songs = Lyrant::SongFactory::SongConfigs();
    const std::vector<SongItemUI*> rows = Rows();
    // Stops the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(rows.size(), songs.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(songs[i].Name());
        EXPECT_EQ(Text(*rows[i], "Title"), songs[i].Name());
        EXPECT_EQ(Text(*rows[i], "Artist"), songs[i].Author());
        EXPECT_EQ(Text(*rows[i], "Score"), "0");
        // Nothing is saved in the fresh data folder, so all three stars are off and the score
        // above reads "0".
        EXPECT_EQ(Stars(*rows[i]), std::vector<platform::Sprite*>(3, SpriteFactory::StarSmallOff()));
        EXPECT_EQ(ButtonImage(*rows[i]), songs[i].UnlockMethod() == Lyrant::UnlockType::Ads ? SpriteFactory::SongUnlockAds()
                                                                                           : SpriteFactory::SongPlay());
    }

    // The menu loads the selected song (the first, on a first start) and plays its melody in a loop.
    ASSERT_TRUE(RunUntil([] { return SongLoader::Loaded(); }, 5.0));
    // Gives the menu a frame to act on the finished load before its music is looked at.
    Frames(1);
    ASSERT_TRUE(MusicPlaying());
    EXPECT_TRUE(Lyrant::MainMenu::Instance()->Background()->Loop());
    EXPECT_EQ(Lyrant::MainMenu::Instance()->Background()->Clip(), SongLoader::GetTrack(Lyrant::MainMenu::BackgroundStem));
    // The comparison with i == 0 checks both sides at once: the first row is selected and no other
    // row is.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Selected(*rows[i]), i == 0) << "row " << i;
    EXPECT_EQ(runtime.HookErrorCount(), 0);
}

TEST_F(MenuContentTest, RowsShowTheSavedProgressAndTheSelectedRowIsScrolledIntoView) {
    const int last = static_cast<int>(Lyrant::SongFactory::SongConfigs().size()) - 1;
    // Song 4 is behind a video; played once, it is unlocked with two stars.
    Lyrant::SongData& played = DataManager::DataProgress().GetSongData(3);
    // Two stars out of three: the row must show on, on, off. All of this is written before Boot,
    // so the menu meets it as progress from an earlier session.
    played.SetStar(2);
    played.SetHighscore(12345);
    played.SetUnlocked(true);
    // Selecting the last place makes the list scroll to show it; the first place could be in view
    // without any scrolling.
    DataManager::DataProgress().SetSongIndex(last);
    runtime.Boot(0);
    Frames(2);

    const std::vector<SongItemUI*> rows = Rows();
    // Guards the meaning of the button check below: a free song would show the play image without
    // having been unlocked.
    ASSERT_EQ(Lyrant::SongFactory::SongConfigs()[3].UnlockMethod(), Lyrant::UnlockType::Ads);
    EXPECT_EQ(Stars(*rows[3]), (std::vector<platform::Sprite*>{SpriteFactory::StarSmallOn(), SpriteFactory::StarSmallOn(),
                                                              SpriteFactory::StarSmallOff()}));
    EXPECT_EQ(Text(*rows[3], "Score"), "12345");
    EXPECT_EQ(ButtonImage(*rows[3]), SpriteFactory::SongPlay());
    EXPECT_TRUE(Selected(*rows[last]));
    EXPECT_FALSE(Selected(*rows[0]));

    // The last row is the selected one: the list starts scrolled so that it shows whole.
    Ui().UpdateLayout();
    const platform::ScreenRect view =
        Find("Menu Canvas/Safe Area/Panel/View")->Owner().GetComponent<platform::RectTransform>()->ScreenRectangle();
    const platform::ScreenRect row = rows[last]->Owner().GetComponent<platform::RectTransform>()->ScreenRectangle();
    // The row is whole when both its edges lie inside the view, with half a pixel allowed for
    // rounding: with a view from 100 to 800, a row starting at 99.6 still passes.
    EXPECT_GE(row.min.y, view.min.y - 0.5f);
    EXPECT_LE(row.max.y, view.max.y + 0.5f);
}

TEST_F(MenuContentTest, APickedSongIsSelectedLoadedInThePopupAndLeadsToTheGameStoppingTheMusic) {
    runtime.Boot(0);
    // The music has to be heard first, or finding it silent later would prove nothing.
    ASSERT_TRUE(RunUntil([this] { return MusicPlaying(); }, 5.0));
    std::vector<SongItemUI*> rows = Rows();
    ASSERT_EQ(Lyrant::SongFactory::SongConfigs()[1].UnlockMethod(), Lyrant::UnlockType::Free);
    // Being free and being marked as unlocked are separate: the saved mark is still off here, and
    // the tap sets it.
    EXPECT_FALSE(DataManager::DataProgress().GetSongData(1).Unlocked());

    Tap(*rows[1]->PlayButton());
    EXPECT_EQ(DataManager::DataProgress().SongIndex(), 1);
    EXPECT_TRUE(DataManager::DataProgress().GetSongData(1).Unlocked()) << "playing a song unlocks it";
    ASSERT_NE(LoadingPopup(), nullptr);
    EXPECT_EQ(Halcor::PopupBehaviour::PopupStack().size(), 1u);

    // Its load completes: the music stops, and the discs follow the new selection.
    ASSERT_TRUE(RunUntil([] { return SongLoader::Loaded() && SongLoader::LoadingIndex() == 1; }, 5.0));
    EXPECT_FALSE(MusicPlaying());
    EXPECT_TRUE(Selected(*rows[1]));
    EXPECT_FALSE(Selected(*rows[0]));

    ASSERT_TRUE(RunUntil([this] { return InTheGame(); }, 5.0));
    // The menu went with its scene, so `rows` must not be touched from here on.
    EXPECT_EQ(Lyrant::MainMenu::Instance(), nullptr);
    EXPECT_EQ(runtime.HookErrorCount(), 0);
}

TEST_F(MenuContentTest, ALockedSongAsksForAVideoAndOpensOnlyWhenTheVideoIsWatched) {
    runtime.Boot(0);
    Frames(2);
    const int locked = 3;
    ASSERT_EQ(Lyrant::SongFactory::SongConfigs()[locked].UnlockMethod(), Lyrant::UnlockType::Ads);
    SongItemUI& row = *Rows()[locked];
    // The callback below captures this variable by reference, so changing it later changes how the
    // next video ends.
    enum class Viewer { Skips, Watches } viewer = Viewer::Skips;
    // Plays the part of the video player: the closing event comes in both cases, and the reward,
    // when there is one, comes before it. A menu that unlocked on closing alone would fail the
    // second tap.
    ads.onShowRewardedVideo = [&](const std::string&) {
        if (viewer == Viewer::Watches) ads.events.rewarded.Raise({"DefaultRewardedVideo", "Unlock", 1});
        ads.events.rewardedClosed.Raise();
    };

    // No video to be had: nothing opens and the song stays locked.
    Tap(*row.PlayButton());
    // Not even a request to show a video was made, so the tap was stopped at the question of
    // availability.
    EXPECT_EQ(ads.CountOf("ShowRewardedVideo"), 0);
    EXPECT_EQ(LoadingPopup(), nullptr);
    EXPECT_FALSE(DataManager::DataProgress().GetSongData(locked).Unlocked());

    // A video closed before its reward: the same.
    ads.rewardedAvailable = true;
    ads.events.rewardedAvailabilityChanged.Raise(true);
    Tap(*row.PlayButton());
    // The count runs over the whole test: the first tap added nothing, so 1 means that this tap
    // asked once.
    EXPECT_EQ(ads.CountOf("ShowRewardedVideo"), 1);
    EXPECT_EQ(LoadingPopup(), nullptr);
    EXPECT_FALSE(DataManager::DataProgress().GetSongData(locked).Unlocked());
    EXPECT_EQ(DataManager::DataProgress().SongIndex(), 0);

    // Watched to its reward: unlocked, selected, and on its way.
    viewer = Viewer::Watches;
    Tap(*row.PlayButton());
    EXPECT_TRUE(DataManager::DataProgress().GetSongData(locked).Unlocked());
    EXPECT_EQ(DataManager::DataProgress().SongIndex(), locked);
    EXPECT_NE(LoadingPopup(), nullptr);
}

TEST_F(MenuContentTest, ADragThatBeginsOnAButtonScrollsTheListAndOpensNothing) {
    runtime.Boot(0);
    Frames(2);
    platform::Transform* content = Find("Menu Canvas/Safe Area/Panel/View/Content");
    auto* rect = content->Owner().GetComponent<platform::RectTransform>();
    Ui().UpdateLayout();
    const vec2 start = Rows()[2]->PlayButton()->Owner().GetComponent<platform::RectTransform>()->ScreenRectangle().Center();
    Ui().InjectPointer(0, start, platform::PointerAction::Down);
    Frames(1);
    // Eight moves of 25 pixels, a frame each, carry the finger through 25, 50, 75 and so on up to
    // 200, as a drag rather than a single jump.
    for (int step = 1; step <= 8; ++step) {
        Ui().InjectPointer(0, start + vec2(0.0f, 25.0f * static_cast<float>(step)), platform::PointerAction::Move);
        Frames(1);
    }
    // The finger lifts where the last move left it, 8 times 25 being 200, so the release adds no
    // movement of its own.
    Ui().InjectPointer(0, start + vec2(0.0f, 200.0f), platform::PointerAction::Up);
    Frames(1);
    // The bound is loose: the finger went 200 pixels, and the list need only have moved by more
    // than 100 in its own units.
    EXPECT_GT(rect->AnchoredPosition().y, 100.0f) << "the list followed the finger up";
    EXPECT_EQ(LoadingPopup(), nullptr);
    EXPECT_TRUE(Halcor::PopupBehaviour::PopupStack().empty());
    // It coasts on and comes to rest within its ends.
    Frames(240);
    const float rest = rect->AnchoredPosition().y;
    // Ten more frames must leave the position unchanged, which tells a list at rest from one still
    // creeping.
    Frames(10);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, rest);
    // The content's parent is the view that carries the ScrollRect; zero overshoot means the list
    // did not stop beyond either end.
    EXPECT_EQ(content->Parent()->Owner().GetComponent<platform::ScrollRect>()->Overshoot(), vec2(0.0f));
}

}  // namespace

TEST_F(MenuContentTest, ThePlayersSongsFollowTheCatalogueWithTheirProgressAndRefusedFoldersSayWhy) {
    testing_support::WriteOwnSong(data.Root(), "my song", "Tea Time", "The Kettles");
    const auto broken = testing_support::WriteOwnSong(data.Root(), "half done", "Half", "Done");
    // Taking one of the five stems away is what gets the folder refused; the reason checked below
    // names this very file.
    std::filesystem::remove(broken / "4.mp3");
    Lyrant::DataProgress& progress = DataManager::DataProgress();
    // A player's song keeps its progress under its folder's name, "my song", and not under its
    // title or its place in the list.
    progress.GetOwnSongData("my song").SetStar(1);
    progress.GetOwnSongData("my song").SetHighscore(4321);
    // Places count from zero, so the catalogue's size is the first place after it: with ten
    // catalogue songs, places 0 to 9 are theirs and the player's song is at 10.
    const int own = static_cast<int>(Lyrant::SongFactory::SongConfigs().size());
    runtime.Boot(0);
    Frames(1);

    const std::vector<SongItemUI*> rows = Rows();
    // One more than the catalogue, though two folders were written: the refused one gets a row of
    // another type, which Rows passes over.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(own) + 1);
    EXPECT_EQ(Text(*rows[own], "Title"), "Tea Time");
    EXPECT_EQ(Text(*rows[own], "Artist"), "The Kettles");
    EXPECT_EQ(Text(*rows[own], "Score"), "4321");
    EXPECT_EQ(Stars(*rows[own]), (std::vector<platform::Sprite*>{SpriteFactory::StarSmallOn(), SpriteFactory::StarSmallOff(),
                                                                SpriteFactory::StarSmallOff()}));
    EXPECT_EQ(ButtonImage(*rows[own]), SpriteFactory::SongPlay());
    // The refused folder's row comes last, says which file and why, and has nothing to press.
    const auto refused = RefusedRows();
    ASSERT_EQ(refused.size(), 1u);
    // Compared with the last child of the whole list, so the refused row is shown to follow the
    // songs and not merely to exist.
    EXPECT_EQ(refused[0]->GetTransform().Parent()->Children().back(), &refused[0]->GetTransform());
    EXPECT_EQ(refused[0]->GetTransform().Find("Folder")->Owner().GetComponent<platform::UiText>()->Text(), "half done");
    EXPECT_EQ(refused[0]->GetTransform().Find("Reason")->Owner().GetComponent<platform::UiText>()->Text(),
              "has 4 of its 5 stems: 4.mp3 is missing");
    EXPECT_EQ(refused[0]->Owner().GetComponentInChildren<platform::Button>(), nullptr);

    // Picked, the own song is selected by its place, its melody plays in the menu once it is the
    // selection, and it leads to the game like any song.
    ASSERT_TRUE(RunUntil([this] { return MusicPlaying(); }, 5.0));
    // The row comes after the entire catalogue and may lie below the view, where a tap at its
    // middle would miss it.
    Find("Menu Canvas/Safe Area/Panel/View")->Owner().GetComponent<platform::ScrollRect>()->ScrollIntoView(
        *rows[own]->Owner().GetComponent<platform::RectTransform>());
    Frames(1);
    Tap(*rows[own]->PlayButton());
    EXPECT_EQ(progress.SongIndex(), own);
    EXPECT_TRUE(progress.GetOwnSongData("my song").Unlocked());
    // Progress for this place must go to the store kept by folder name; an entry under the number
    // would belong to whichever catalogue song took that place later.
    EXPECT_EQ(progress.SongDatas().count(own), 0u) << "no catalogue slot was made for it";
    ASSERT_TRUE(RunUntil([own] { return SongLoader::Loaded() && SongLoader::LoadingIndex() == own; }, 5.0));
    EXPECT_TRUE(Selected(*rows[own]));
    EXPECT_FALSE(Selected(*rows[0]));
    ASSERT_TRUE(RunUntil([this] { return InTheGame(); }, 5.0));
    // The track is read straight from the player's folder, under its own file name, and not from a
    // copy elsewhere.
    EXPECT_EQ(SongLoader::GetTrack(0)->File(), (data.Root() / "songs" / "my song" / "0.mp3").string());
    EXPECT_EQ(runtime.HookErrorCount(), 0);

    // Back in the menu with the own song selected, the menu plays its melody.
    runtime.LoadScene(0);
    ASSERT_TRUE(RunUntil([this] { return MusicPlaying(); }, 5.0));
    // The menu's melody is the stem in 4.mp3, the same one whose absence got the other folder
    // refused.
    EXPECT_EQ(Lyrant::MainMenu::Instance()->Background()->Clip()->File(), (data.Root() / "songs" / "my song" / "4.mp3").string());
    EXPECT_EQ(runtime.HookErrorCount(), 0);
}
