// A won game through the game's own binary, then the menu that the next start shows on the same data
// folder, booted here with the shipped scenes: the song's row carries the best score and stars the
// game saved.
#include "Registration.h"

#include "songs/DataManager.h"
#include "songs/SongItemUI.h"
#include "songs/SongLoader.h"
#include "songs/SpriteFactory.h"
#include "support/TempAssets.h"

#include "ads/ScriptedAdMediation.h"
#include "assets/AssetDatabase.h"
#include "attribution/RecordingAttribution.h"
#include "framework/events/Messenger.h"
#include "io/DataFolder.h"
#include "io/SongHost.h"
#include "scene/Runtime.h"
#include "ui/Image.h"
#include "ui/Screen.h"
#include "ui/UiText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Two runs share one data folder: the game's binary plays and saves in a process of its own, then
// a runtime in this process boots the menu on what was saved. The score and stars travel only
// through the binary's report, which the row is compared with.
TEST(EndGameRunTest, TheNextStartsMenuRowShowsTheBestScoreAWonGameSaved) {
    RegisterTypes();
    platform::Screen::SetSize(540, 960);
    platform::Screen::ResetSafeArea();
    Halcor::Messenger::Cleanup();
    const testing_support::TempAssets folder;
    const fs::path data = folder.Root() / "data";
    fs::create_directories(data);
    platform::DataFolder::SetPath(data);
    Lyrant::DataManager::Clear();
    Lyrant::SongLoader::Stop();

    const fs::path reportPath = folder.Root() / "report.json";
    // The paths are quoted because the command goes through a shell. The data folder is the one
    // set above for this process, so both runs work on the same progress.
    const std::string command = std::string("\"") + RILLWAY_BINARY + "\" --headless --seed 7 --autoplay=good --seconds 200 --data-dir \"" +
                                data.string() + "\" --report \"" + reportPath.string() + "\" > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(reportPath);
    const nlohmann::json report = nlohmann::json::parse(in);
    // The course is read from the report, as an exit code of 0 alone does not tell a win. The
    // score must be above zero, or a row still showing "0" would pass below.
    ASSERT_EQ(report["end"]["course"], "win");
    const int score = report["score"];
    const int stars = report["stars"];
    ASSERT_GT(score, 0);

    // The next start: the menu reads the song template's progress from the folder the game saved into.
    platform::SongHost::SetBaseAddress(platform::SongHost::FileAddress(RILLWAY_SONGS_DIR));
    // Declared before the runtime, the scripted services are destroyed after it and still stand
    // while it shuts down.
    platform::ScriptedAdMediation ads;
    platform::ScopedAdMediation adsInstalled(ads);
    platform::RecordingAttribution attribution;
    platform::ScopedAttributionSdk attributionInstalled(attribution);
    platform::Runtime runtime(platform::AssetDatabase::At(RILLWAY_ASSETS_DIR));
    InstallStartupHooks(runtime);
    runtime.Boot(0);
    for (int i = 0; i < 2; ++i) runtime.RunFrame(1.0 / 60.0);
    const int selected = Lyrant::DataManager::DataProgress().SongIndex();
    const Lyrant::SongItemUI* row = nullptr;
    // The selected song counts from 0 and a config's index from 1, so selection 0 is the row with
    // index 1. Rows without a config are passed over.
    for (const Lyrant::SongItemUI* item : runtime.FindObjectsOfType<Lyrant::SongItemUI>()) {
        if (item->Config() && item->Config()->Index() - 1 == selected) row = item;
    }
    ASSERT_NE(row, nullptr) << "no row for the song played";
    EXPECT_EQ(row->GetTransform().Find("Score")->Owner().GetComponent<platform::UiText>()->Text(), std::to_string(score));
    // The star objects are named from 1: with 2 stars saved, "Star 1" and "Star 2" are lit and
    // "Star 3" is dark.
    for (int i = 0; i < 3; ++i) {
        const auto* star = row->GetTransform().Find("Stars/Star " + std::to_string(i + 1))->Owner().GetComponent<platform::Image>();
        EXPECT_EQ(star->GetSprite().Get(), i < stars ? Lyrant::SpriteFactory::StarSmallOn() : Lyrant::SpriteFactory::StarSmallOff()) << i;
    }
    Lyrant::SongLoader::Stop();
}

}  // namespace
