/*
 * Loads JSON documents from a temporary assets folder and checks the objects they become, down to
 * nested structs, references and template components. The fixture registers the test types and
 * owns the folder and a runtime; tests write documents, load them through that runtime's database,
 * and inspect either the object or the text of the AssetError. A bad document has to be refused
 * with the file and the path to the field in the message, and must leave nothing half-built
 * behind. A path with no file is a separate case and gives null.
 */
#include "assets/AssetDatabase.h"
#include "assets/DataAsset.h"
#include "assets/Template.h"
#include "assets/TypeRegistry.h"
#include "scene/Runtime.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class Flavour { Plain, Sparkling };
// These are the words a document may use for a Flavour: "Sparkling" loads, while "Still" is
// refused as an unknown value.
constexpr std::pair<Flavour, std::string_view> kFlavourNames[] = {{Flavour::Plain, "Plain"},
                                                                  {Flavour::Sparkling, "Sparkling"}};
// Only the parameter's type matters, as it picks the overload for Flavour. The span points into a
// constexpr table with static storage, so it stays valid after the return.
auto EnumNames(Flavour) { return std::span(kFlavourNames); }

class Tuning : public platform::DataAsset {
    RW_TYPE_NAME("Test.Tuning");

public:
    struct Config {
        float speed = 0.0f;
        std::vector<int> steps;
        // The names given here are the keys a document uses, and they also build error paths: a
        // bad second entry in steps is reported as config.steps[1].
        static void Describe(platform::StructFields<Config>& fields) {
            fields.Field("speed", &Config::speed).Field("steps", &Config::steps);
        }
        void CheckFields(platform::FieldChecks& checks) const { checks.Positive("speed", speed); }
    };

    // enabledCount is left out because it is a counter for the tests, not something a document may
    // set; a key not listed here is an error.
    static void Describe(platform::StructFields<Tuning>& fields) {
        fields.Field("count", &Tuning::_count)
            .Field("name", &Tuning::_name)
            .Field("tint", &Tuning::_tint)
            .Field("flavour", &Tuning::_flavour)
            .Field("config", &Tuning::_config)
            .Field("prefab", &Tuning::_prefab);
    }
    void OnEnabled() override { ++enabledCount; }
    void CheckFields(platform::FieldChecks& checks) const {
        checks.NotNegative("count", static_cast<float>(_count));
        // The default speed is 0, which Config's own check would refuse, so a Tuning without a
        // config skips it. A speed of -2 does go through Nested, and the message then names
        // config.speed.
        if (_config.speed != 0.0f) checks.Nested("config", _config);
    }

    int _count = 0;
    std::string _name;
    platform::Color _tint;
    Flavour _flavour = Flavour::Plain;
    Config _config;
    platform::Ref<platform::SceneObject> _prefab;
    int enabledCount = 0;
};

// A component that counts how many of it are alive.
class Counted : public platform::Component {
    RW_TYPE_NAME("Test.Counted");

public:
    // Counting here and in the destructor exposes a component that was built but never destroyed,
    // because alive then stays above 0.
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    std::string_view RegisteredTypeName() const override { return TypeName; }
    static inline int alive = 0;
};

class AssetDatabaseTest : public ::testing::Test {
protected:
    // A document names its type as a string, so the types have to be registered before a test body
    // loads anything. The registry is global, so this repeats on the same one for every test.
    AssetDatabaseTest() {
        platform::TypeRegistry::Global().Register<Tuning>();
        platform::TypeRegistry::Global().Register<Counted>();
    }

    // Turns a thrown AssetError into its text so that a test can search it. A load that returns,
    // even with null, gives "no error"; other exception types pass through to the test.
    std::string ErrorOf(std::string_view path) {
        try {
            platform::AssetDatabase::Of(runtime).Load(path);
        } catch (const platform::AssetError& error) {
            return error.what();
        }
        return "no error";
    }

    // Has to stay above runtime: members are built in order and the database needs the folder's
    // root. They are destroyed in reverse, so the folder outlives the runtime.
    testing_support::TempAssets assets;
    platform::Runtime runtime{platform::AssetDatabase::At(assets.Root())};
};

TEST_F(AssetDatabaseTest, ReadsDescribedFieldsOnceAndKeepsTheAsset) {
    // Written before the load because the prefab below names it, and a reference to a path with no
    // asset is an error, not a null reference.
    assets.Write("Templates/Coin", R"({"root": {"name": "Coin"}})");
    assets.Write("SingletonAssets/Test.Tuning", R"({
        "type": "Test.Tuning", "count": 3, "name": "slide", "tint": "#ff800080", "flavour": "Sparkling",
        "config": {"speed": 2.5, "steps": [1, 2]}, "prefab": {"asset": "Templates/Coin"}})");
    auto* tuning = platform::AssetDatabase::Of(runtime).Load<Tuning>("SingletonAssets/Test.Tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->_count, 3);
    EXPECT_EQ(tuning->_name, "slide");
    // The colour text is red, green, blue, alpha in pairs of hex digits: #ff800080 has 80 for both
    // green and alpha, which is 128 of 255.
    EXPECT_FLOAT_EQ(tuning->_tint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(tuning->_tint.a, 128.0f / 255.0f);
    EXPECT_EQ(tuning->_flavour, Flavour::Sparkling);
    EXPECT_FLOAT_EQ(tuning->_config.speed, 2.5f);
    EXPECT_EQ(tuning->_config.steps, (std::vector<int>{1, 2}));
    ASSERT_TRUE(tuning->_prefab);
    EXPECT_EQ(tuning->_prefab->Name(), "Coin");
    // The second load must return the same object, not a fresh copy, and must not enable it again,
    // hence the count of 1 below.
    EXPECT_EQ(platform::AssetDatabase::Of(runtime).Load<Tuning>("SingletonAssets/Test.Tuning"), tuning);
    EXPECT_EQ(tuning->enabledCount, 1);
}

TEST_F(AssetDatabaseTest, MissingAssetIsNullAndFoundOnceItExists) {
    // The miss must not be remembered: the same path has to load once the file is written.
    EXPECT_EQ(platform::AssetDatabase::Of(runtime).Load("Nothing/Here"), nullptr);
    assets.Write("Nothing/Here", R"({"type": "Test.Tuning"})");
    EXPECT_NE(platform::AssetDatabase::Of(runtime).Load("Nothing/Here"), nullptr);
}

TEST_F(AssetDatabaseTest, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* document;
        // Searched for inside the message, so it may stop before the end of the full text.
        const char* expected;
    };
    // Several numbers sit at type limits. -2147483649 is one below the lowest 32-bit int.
    // 18446744073709551616 is 2 to the 64th, too big for a 64-bit integer, so the parser reads it
    // as floating point and the whole-number message results. 1e308 fits a double but not a float,
    // whose largest value is about 3.4e38; 1e400 does not even fit a double, so parsing itself
    // fails.
    const Case cases[] = {
        {R"({"type": "Test.Tuning", "count": )", "Bad.json: not valid JSON"},
        {R"({"type": "Test.Nope"})", "Bad.json: type: unknown type \"Test.Nope\""},
        {R"({"type": "Test.Tuning", "cuont": 1})", "Bad.json: cuont: unknown field"},
        {R"({"type": "Test.Tuning", "count": "three"})", "Bad.json: count: expected a number, got a string"},
        {R"({"type": "Test.Tuning", "count": 1.5})", "Bad.json: count: expected a whole number"},
        {R"({"type": "Test.Tuning", "config": {"speed": 1, "stepz": []}})", "Bad.json: config.stepz: unknown field"},
        {R"({"type": "Test.Tuning", "config": {"steps": [1, "x"]}})", "Bad.json: config.steps[1]: expected a number"},
        {R"({"type": "Test.Tuning", "flavour": "Still"})", "Bad.json: flavour: unknown value \"Still\""},
        {R"({"type": "Test.Tuning", "prefab": {"asset": "Missing"}})", "Bad.json: prefab: no asset at \"Missing\""},
        {R"({"root": {"name": "X", "components": [{"type": "Test.Tuning"}]}})",
         "Bad.json: root.components[0]: \"Test.Tuning\" is not a component type"},
        {R"({"root": {"name": "X", "colour": 1}})", "Bad.json: root.colour: unknown field"},
        {R"([1, 2])", "Bad.json: a document needs \"type\""},
        // Numbers that do not fit their field are refused, never wrapped or made infinite.
        {R"({"type": "Test.Tuning", "count": 9223372036854775807})", "Bad.json: count: 9223372036854775807 does not fit"},
        {R"({"type": "Test.Tuning", "count": -2147483649})", "Bad.json: count: -2147483649 does not fit"},
        {R"({"type": "Test.Tuning", "count": 18446744073709551616})", "Bad.json: count: expected a whole number"},
        {R"({"type": "Test.Tuning", "config": {"speed": 1e308}})", "Bad.json: config.speed: 1e+308 is out of the range of a float"},
        {R"({"type": "Test.Tuning", "config": {"speed": -1e39}})", "Bad.json: config.speed: -1e+39 is out of the range"},
        {R"({"type": "Test.Tuning", "config": {"speed": 1e400}})", "Bad.json: not valid JSON"},
        {R"({"type": "Test.Tuning", "config": {"speed": null}})", "Bad.json: config.speed: expected a number, got null"},
        {R"({"type": "Test.Tuning", "config": {"steps": [1, 3000000000]}})", "Bad.json: config.steps[1]: 3000000000 does not fit"},
        {R"({"type": "Test.Tuning", "tint": [1, 1e300, 1]})", "Bad.json: tint: 1e+300 is out of the range of a float"},
        {R"({"type": "Test.Tuning", "flavour": 7})", "Bad.json: flavour: 7 is not one of the values"},
        {R"({"type": "Test.Tuning", "flavour": 4294967296})", "Bad.json: flavour: 4294967296 does not fit"},
        {R"({"type": "Test.Tuning", "config": )", "Bad.json: not valid JSON"},
        // Range checks run once the fields are read, naming the field like a reading error.
        {R"({"type": "Test.Tuning", "count": -1})", "Bad.json: count: cannot be negative, got -1"},
        {R"({"type": "Test.Tuning", "config": {"speed": -2}})", "Bad.json: config.speed: must be above 0, got -2"},
    };
    for (const auto& c : cases) {
        // A new folder and runtime per case keep one "Bad" document from influencing the next.
        testing_support::TempAssets fresh;
        platform::Runtime local{platform::AssetDatabase::At(fresh.Root())};
        fresh.Write("Bad", c.document);
        // Stays like this if the document loads, and since no case expects that text, the check
        // below then fails.
        std::string message = "no error";
        try {
            platform::AssetDatabase::Of(local).Load("Bad");
        } catch (const platform::AssetError& error) {
            message = error.what();
        }
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.document << "\n  gave: " << message;
    }
}

// A component whose "enabled" did not read was made and then dropped without an owner, leaking it
// (the fuzz target found it): a document that fails leaves nothing of itself behind.
TEST_F(AssetDatabaseTest, AComponentThatFailsToReadIsNotLeft) {
    // The values are pasted in as raw JSON, so the first is a string with its quotes. None of the
    // three is true or false.
    for (const char* enabled : {R"("yes")", "1", "null"}) {
        assets.Write("Broken", std::string(R"({"root": {"name": "X", "components": [{"type": "Test.Counted", "enabled": )") +
                                   enabled + "}]}}");
        EXPECT_NE(ErrorOf("Broken").find("Broken.json: root.components[0].enabled: "), std::string::npos) << enabled;
        EXPECT_EQ(Counted::alive, 0) << enabled;
    }
    // Balances the loop above, where a count of 0 would also be seen if no Counted were ever
    // built.
    assets.Write("Whole", R"({"root": {"name": "X", "components": [{"type": "Test.Counted", "enabled": false}]}})");
    ASSERT_NE(platform::AssetDatabase::Of(runtime).LoadTemplate("Whole"), nullptr);
    EXPECT_EQ(Counted::alive, 1) << "a template that loads keeps its component";
}

TEST_F(AssetDatabaseTest, PathsMustStayInsideTheResourcesFolder) {
    // These throw even though no such files were written; a well-formed path without a file would
    // give null instead.
    for (const char* path : {"../secret", "/etc/passwd", "a//b", "a/./b", "a\\b", ""}) {
        EXPECT_THROW(platform::AssetDatabase::Of(runtime).Load(path), platform::AssetError) << path;
    }
}

TEST_F(AssetDatabaseTest, SelfReferenceIsReportedNotRecursed) {
    // The reference leads back to a document that is still being read, so following it without a
    // check would never end.
    assets.Write("Loop", R"({"type": "Test.Tuning", "prefab": {"asset": "Loop"}})");
    EXPECT_NE(ErrorOf("Loop").find("refers to itself"), std::string::npos);
}

}  // namespace
