// Broken content and extreme values through the game's own binary: each fixture is a copy of the
// shipped resources with one file broken, and each run ends with exit code 1 and one line that names
// the file and the field, at once, rather than a game that plays on or hangs.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the shipped resources, removed afterwards.
class AssetsCopy {
public:
    AssetsCopy() {
        std::random_device device;
        // Two random numbers keep copies made by tests running side by side apart. Should a name
        // be taken all the same, the copy below throws at the first file already there, as it has
        // no leave to overwrite.
        _root = fs::temp_directory_path() / ("rillway-broken-" + std::to_string(device()) + std::to_string(device()));
        fs::copy(RILLWAY_ASSETS, _root, fs::copy_options::recursive);
    }
    ~AssetsCopy() {
        // The error code keeps a failed removal from throwing, which in a destructor would end the
        // whole test process.
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    // Two objects with one root would both delete it, the first while the second still needs it.
    AssetsCopy(const AssetsCopy&) = delete;
    AssetsCopy& operator=(const AssetsCopy&) = delete;

    const fs::path& Root() const { return _root; }
    fs::path File(const std::string& path) const { return _root / path; }

    // A file that cannot be opened gives an empty string, so Edit on a mistyped path fails in the
    // parser instead of writing a new file.
    std::string Text(const std::string& path) const {
        std::ifstream in(File(path), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the game is started.
    void Write(const std::string& path, const std::string& text) const { std::ofstream(File(path), std::ios::binary) << text; }
    // Reads the document, lets `change` edit it and writes it back.
    void Edit(const std::string& path, const std::function<void(json&)>& change) const {
        json document = json::parse(Text(path));
        change(document);
        // Object keys come back sorted, but arrays keep their order, which the expected paths such
        // as objects[8] rely on.
        Write(path, document.dump(2));
    }

private:
    fs::path _root;
};

struct GameRun {
    // Stays -1 when the game could not be started, which matches neither of the exit codes the
    // tests expect.
    int exitCode = -1;
    std::vector<std::string> errorLines;
    double seconds = 0.0;
};

// The runs' data folder, one per test process: the tests run side by side, and two games that save
// into one folder at the same moment would trip over each other's files.
const fs::path& RunsDataFolder() {
    struct Folder {
        fs::path path = fs::temp_directory_path() / ("rillway-broken-data-" + std::to_string(::getpid()));
        ~Folder() {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    };
    // Made on the first call and removed when the process ends, so the runs of one process share
    // it.
    static const Folder folder;
    return folder.path;
}

// Runs the binary headless on `assets` with `arguments`, the autoplay picking a song in the menu so
// that the game's own content is read too; its standard error, line by line.
GameRun RunGame(const fs::path& assets, const std::string& arguments, const fs::path& report = {}) {
    std::string command = std::string("\"") + RILLWAY_BINARY + "\" --headless --autoplay=good --seconds 60 --data-dir \"" +
                          RunsDataFolder().string() + "\"";
    // An empty path leaves the option out, and the game then uses its own default.
    if (!assets.empty()) command += " --assets \"" + assets.string() + "\"";
    if (!report.empty()) command += " --report \"" + report.string() + "\"";
    // The order of the redirections matters: standard error goes to the pipe first, and only then
    // is standard output dropped. The other way round both would be dropped.
    command += " " + arguments + " 2>&1 >/dev/null";
    GameRun run;
    const auto start = std::chrono::steady_clock::now();
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // A line longer than the buffer arrives in several pieces; they are joined in `output` and
    // split into lines only after the end.
    std::array<char, 4096> buffer{};
    std::string output;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The status is decoded first, as the exit code is only a part of it; a shell ended by a
    // signal has none and gives -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) run.errorLines.push_back(line);
    return run;
}

// The first component of `type` in a scene's document, searched through every object.
json& ComponentOf(json& node, const std::string& type) {
    // Asked before the access, since [] on a missing key would add a null entry to the document,
    // which Edit then writes back.
    if (node.contains("components")) {
        for (json& component : node["components"]) {
            // The reference points into the caller's document, so an assignment through it edits
            // that document. An object's own components are looked at before those of its
            // children, and the first match wins.
            if (component["type"] == type) return component;
        }
    }
    // A scene's document lists its top objects under "objects", and an object lists those below it
    // under "children"; one function walks both.
    for (const char* list : {"objects", "children"}) {
        if (!node.contains(list)) continue;
        for (json& child : node[list]) {
            try {
                // A branch without the component throws, which is caught here so that the search
                // goes on with the next child.
                return ComponentOf(child, type);
            } catch (const std::out_of_range&) {
            }
        }
    }
    // From the outermost call this reaches the test and fails it, so a component that has been
    // renamed or taken out of the scene is noticed.
    throw std::out_of_range("no " + type + " in the document");
}

// Starts each entry on a line of its own, so that it can follow a case's name in a failure
// message; no lines give an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += "\n  " + line;
    return text;
}

// One way to break a fresh copy, with the error it must lead to. `what` only labels the case in
// failure messages.
struct BrokenCase {
    const char* what;
    std::function<void(const AssetsCopy&)> breakIt;
    const char* expected;  // the one line of standard error, or its beginning
};

TEST(BrokenContentTest, EveryBrokenFileEndsTheRunWithOneLineNamingItsFileAndField) {
    const std::string config = "SingletonAssets/Rillway.GameConfig.json";
    const std::string piece = "Tracks/BumpsOne.json";
    // An expected text may stop early where the rest varies, as after "missing from the packaged
    // resources in ", which the copy's random folder follows. Paths with indexes follow the layout
    // of the shipped files and change when objects, components or pieces are reordered.
    const BrokenCase cases[] = {
        {"a wrong type in the config", [&](const AssetsCopy& a) { a.Edit(config, [](json& d) { d["scoreJump"] = "many"; }); },
         "rillway: SingletonAssets/Rillway.GameConfig.json: scoreJump: expected a number, got a string"},
        {"null in the config", [&](const AssetsCopy& a) { a.Edit(config, [](json& d) { d["playerJumpConfig"] = nullptr; }); },
         "rillway: SingletonAssets/Rillway.GameConfig.json: playerJumpConfig: expected an object, got null"},
        {"an unknown field in the config", [&](const AssetsCopy& a) { a.Edit(config, [](json& d) { d["scoreJumpp"] = 1; }); },
         "rillway: SingletonAssets/Rillway.GameConfig.json: scoreJumpp: unknown field"},
        {"a truncated config", [&](const AssetsCopy& a) { a.Write(config, a.Text(config).substr(0, 400)); },
         "rillway: SingletonAssets/Rillway.GameConfig.json: not valid JSON"},
        {"a missing config", [&](const AssetsCopy& a) { fs::remove(a.File(config)); },
         "rillway: SingletonAssets/Rillway.GameConfig.json: missing from the packaged resources in "},
        {"an integer beyond its type", [&](const AssetsCopy& a) {
             // The largest signed 64-bit integer: still a valid JSON number, so the refusal comes
             // from the field's own range.
             a.Edit(config, [](json& d) { d["scoreJump"] = 9223372036854775807LL; }); },
         "rillway: SingletonAssets/Rillway.GameConfig.json: scoreJump: 9223372036854775807 does not fit the field"},
        {"a float beyond the float range", [&](const AssetsCopy& a) {
             // 1e308 fits a double, whose limit is about 1.8e308, but not a float, which ends near
             // 3.4e38. The error names the field as a whole, without the index [1].
             a.Edit(config, [](json& d) { d["playerMovementConfig"]["speed"][1] = 1e308; }); },
         "rillway: SingletonAssets/Rillway.GameConfig.json: playerMovementConfig.speed: 1e+308 is out of the range of a float"},
        {"a negative speed", [&](const AssetsCopy& a) {
             // The type is right here and only the value is wrong; this error does carry the
             // index, speed[0].
             a.Edit(config, [](json& d) { d["playerMovementConfig"]["speed"][0] = -12; }); },
         "rillway: SingletonAssets/Rillway.GameConfig.json: playerMovementConfig.speed[0]: must be above 0, got -12"},
        {"a strike that pushes up", [&](const AssetsCopy& a) {
             a.Edit(config, [](json& d) { d["playerJumpConfig"]["strikeForce"] = 60; }); },
         "rillway: SingletonAssets/Rillway.GameConfig.json: playerJumpConfig.strikeForce: must be below 0"},
        {"no end pieces", [&](const AssetsCopy& a) { a.Edit(config, [](json& d) { d["trackEnds"] = json::array(); }); },
         "rillway: SingletonAssets/Rillway.GameConfig.json: trackEnds: cannot be empty"},
        {"a missing track piece", [&](const AssetsCopy& a) { fs::remove(a.File("Tracks/FunDrop.json")); },
         "rillway: SingletonAssets/Rillway.GameConfig.json: trackFuns[1]: no asset at \"Tracks/FunDrop\""},
        {"a wrong type in a piece", [&](const AssetsCopy& a) {
             a.Edit(piece, [](json& d) { d["controlPoints"][1]["position"] = "up"; }); },
         "rillway: Tracks/BumpsOne.json: controlPoints[1].position: expected an array of 3 numbers"},
        {"a truncated piece", [&](const AssetsCopy& a) { a.Write(piece, a.Text(piece).substr(0, 300)); },
         "rillway: Tracks/BumpsOne.json: not valid JSON"},
        {"a piece of one point", [&](const AssetsCopy& a) {
             // Keeps the first point alone, still inside an array, so that the count is what fails
             // ("got 1") and not the type.
             a.Edit(piece, [](json& d) { d["controlPoints"] = json::array({d["controlPoints"][0]}); }); },
         "rillway: Tracks/BumpsOne.json: controlPoints: a slide piece needs at least two control points, got 1"},
        {"a missing material", [&](const AssetsCopy& a) { fs::remove(a.File("Materials/Track.json")); },
         "rillway: SingletonAssets/Rillway.MaterialFactory.json: track: no asset at \"Materials/Track\""},
        {"a missing template", [&](const AssetsCopy& a) { fs::remove(a.File("Templates/Rival.json")); },
         "rillway: Scenes/Game.json: objects[8].components[0](Rillway.TrackEnemySpawner).objEnemy: no asset at "
         "\"Templates/Rival\""},
        {"a truncated popup template", [&](const AssetsCopy& a) {
             const std::string popup = "Templates/Popups/PopupTutorial.json";
             // The cut has to fall inside the document: a file of 500 bytes or fewer would stay
             // whole and nothing would be broken. The same holds for the cuts at 400 and 300
             // above.
             a.Write(popup, a.Text(popup).substr(0, 500)); },
         "rillway: Templates/Popups/PopupTutorial.json: not valid JSON"},
        {"clouds without a gap", [&](const AssetsCopy& a) {
             // Only the scene's top objects are searched. A spawner moved below another object
             // would be left as it is, and the case would fail for want of an error.
             a.Edit("Scenes/Game.json", [](json& d) {
                  for (json& object : d["objects"]) {
                     if (!object.contains("components")) continue;
                     for (json& component : object["components"]) {
                         // Both ends are above 0 and in rising order, so what is left to refuse is
                         // how close together the clouds would stand.
                         if (component["type"] == "Rillway.CloudSpawner") component["zRange"] = {0.0001, 0.0002};
                     }
                 }
             }); },
         "rillway: Scenes/Game.json: Track Generator(Rillway.CloudSpawner).zRange: clouds at least 0.0001 apart"},
        {"a song row without its row behaviour", [&](const AssetsCopy& a) {
             // Index 1 is the row behaviour's place on the template's root. The template is the
             // broken file, yet the error names Menu.json, the scene whose list uses it.
             a.Edit("Templates/UI/SongItemUI.json", [](json& d) { d["root"]["components"].erase(1); }); },
         "rillway: Scenes/Menu.json: Content(Lyrant.SongListUI).content: the song row's template \"SongItemUI\" has no "
         "Lyrant.SongItemUI on its root"},
        {"a song row without its button", [&](const AssetsCopy& a) {
             // Here the behaviour stays and only its button reference goes, so the error comes
             // from the row and no longer from the list.
             a.Edit("Templates/UI/SongItemUI.json", [](json& d) { d["root"]["components"][1].erase("btnPlay"); }); },
         "rillway: Scenes/Menu.json: SongItemUI(Lyrant.SongItemUI).btnPlay: the row's template must set it"},
        {"a menu image that is not set", [&](const AssetsCopy& a) {
             // Taking the key out leaves the reference empty, which SpriteFactory::CheckFields
             // reports.
             a.Edit("SingletonAssets/Lyrant.SpriteFactory.json", [](json& d) { d.erase("songUnlockAds"); }); },
         "rillway: SingletonAssets/Lyrant.SpriteFactory.json: songUnlockAds: must name an image"},
        {"a scroll view whose content lies elsewhere", [&](const AssetsCopy& a) {
             a.Edit("Scenes/Menu.json", [](json& d) {
                 // The double braces make a JSON object with the one key "object". The panel it
                 // names does exist, but not directly inside the scroll view.
                 ComponentOf(d, "platform.ScrollRect")["content"] = {{"object", "Menu Canvas/Safe Area/Panel"}};
             }); },
         "rillway: Scenes/Menu.json: View(platform.ScrollRect).content: \"Panel\" must be a rectangle directly inside the "
         "scroll view \"View\""},
        {"a scroll view that never stops", [&](const AssetsCopy& a) {
             // The allowed range is from 0 up to but not including 1, and 1.5 lies above it.
             a.Edit("Scenes/Menu.json", [](json& d) { ComponentOf(d, "platform.ScrollRect")["decelerationRate"] = 1.5; }); },
         "rillway: Scenes/Menu.json: objects[2].children[6].children[2].children[5].components[3](platform.ScrollRect)."
         "decelerationRate: must be from 0 up to (not including) 1, got 1.5"},
    };
    for (const BrokenCase& c : cases) {
        // A new copy for each case, so that one case's damage cannot cause or hide the error of
        // the next.
        AssetsCopy assets;
        c.breakIt(assets);
        // Lies inside the copy and so is removed with it.
        const fs::path report = assets.Root() / "report.json";
        GameRun run = RunGame(assets.Root(), "", report);
        EXPECT_EQ(run.exitCode, 1) << c.what << Joined(run.errorLines);
        // ASSERT rather than EXPECT, because errorLines[0] is read below and must exist. A failure
        // here ends the test, and the cases after it do not run.
        ASSERT_EQ(run.errorLines.size(), 1u) << c.what << Joined(run.errorLines);
        // Searching backwards from position 0 can match only at the very start, so this means
        // "begins with".
        EXPECT_EQ(run.errorLines[0].rfind(c.expected, 0), 0u) << c.what << Joined(run.errorLines);
        // The report says what went wrong rather than a game still running.
        std::ifstream in(report);
        // With exceptions off, text that is not JSON gives a discarded value in place of a parse
        // error.
        json written = json::parse(in, nullptr, false);
        // The report holds the same message without the program's name: "rillway: a.json: x" on
        // standard error is "a.json: x" in the report.
        EXPECT_EQ(written.value("error", ""), run.errorLines[0].substr(std::string("rillway: ").size())) << c.what;
    }
}

// Values that would make the slide without end stop at once with an error: the huge speed as a
// content error (1), the song length as a bad command-line value (2).
TEST(BrokenContentTest, AHugeSpeedOrSongLengthEndsPromptlyWithAnError) {
    AssetsCopy assets;
    assets.Edit("SingletonAssets/Rillway.GameConfig.json",
                [](json& d) { d["playerMovementConfig"]["speed"] = {900, 1000}; });
    // 3600 is the longest song the command line accepts, so the option passes and the speeds are
    // what fails, with exit code 1. At 900 to 1000 a second the slide would be some 3.2 to 3.6
    // million long.
    GameRun huge = RunGame(assets.Root(), "--song-seconds 3600");
    EXPECT_EQ(huge.exitCode, 1) << Joined(huge.errorLines);
    ASSERT_EQ(huge.errorLines.size(), 1u) << Joined(huge.errorLines);
    EXPECT_EQ(huge.errorLines[0].rfind("rillway: SingletonAssets/Rillway.GameConfig.json: playerMovementConfig.speed: a song "
                                       "of 3600 s at these speeds makes a slide of ",
                                       0),
              0u)
        << huge.errorLines[0];

    // Two values far beyond the limit, written with exponents, and 3601, the first whole number
    // past it.
    for (const char* seconds : {"1e30", "1e5", "3601"}) {
        GameRun run = RunGame({}, std::string("--song-seconds ") + seconds);
        EXPECT_EQ(run.exitCode, 2) << seconds << Joined(run.errorLines);
        ASSERT_EQ(run.errorLines.size(), 1u) << seconds << Joined(run.errorLines);
        // Compared as a whole, since the message does not repeat the value given.
        EXPECT_EQ(run.errorLines[0], "rillway: --song-seconds can be at most 3600 (an hour)");
    }
}

// The command line's folders and scene are checked before the game starts: exit 2 and the reason.
TEST(BrokenContentTest, BadPathsAndScenesOnTheCommandLineFailAtStart) {
    // Nothing in this copy is broken; it serves as a folder of the test's own for a plain file and
    // an empty folder.
    AssetsCopy assets;
    const fs::path file = assets.Root() / "a-file";
    std::ofstream(file) << "x";
    const fs::path empty = assets.Root() / "Empty";
    fs::create_directories(empty);
    struct Case {
        std::string arguments;
        std::string expected;
    };
    // Each path fails in its own way: a missing parent, a folder in place of a file, a file in
    // place of a folder, or /proc, where no ordinary file or folder can be made. The two /proc
    // texts stop before the system's own reason.
    const Case cases[] = {
        {"--scene 2", "rillway: --scene 2: the build list has 2 scenes (0 to 1)"},
        {"--report \"" + (assets.Root() / "missing/r.json").string() + "\"",
         "rillway: --report " + (assets.Root() / "missing/r.json").string() + ": the folder " +
             (assets.Root() / "missing").string() + " does not exist"},
        {"--report /proc/r.json", "rillway: --report /proc/r.json: cannot write in /proc: "},
        {"--report \"" + empty.string() + "\"", "rillway: --report " + empty.string() + " is a folder, not a file"},
        {"--data-dir \"" + file.string() + "\"", "rillway: --data-dir " + file.string() + " is a file, not a folder"},
        {"--data-dir /proc/rillway", "rillway: --data-dir /proc/rillway: cannot make the folder: "},
        {"--assets \"" + empty.string() + "\"", "rillway: --assets " + empty.string() + ": no build list in " +
                                                    empty.string() + " (looked for " + (empty / "Scenes/BuildList.json").string() + ")"},
    };
    for (const Case& c : cases) {
        // --data-dir and --assets given later on the command line win over the defaults of RunGame.
        GameRun run = RunGame({}, c.arguments);
        // Exit code 2 stands for a bad command line, as against 1 for broken content.
        EXPECT_EQ(run.exitCode, 2) << c.arguments << Joined(run.errorLines);
        ASSERT_EQ(run.errorLines.size(), 1u) << c.arguments << Joined(run.errorLines);
        EXPECT_EQ(run.errorLines[0].rfind(c.expected, 0), 0u) << c.arguments << Joined(run.errorLines);
    }
}

}  // namespace
