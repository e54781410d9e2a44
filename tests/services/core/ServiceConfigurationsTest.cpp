/*
 * Checks the parser of the list that switches service packages on and off, without a runtime or a
 * bootstrap. Text goes through ServiceConfigurations::Parse, and the result is asked about one
 * package with IsEnable. The first table holds accepted lists, where a package that is not
 * mentioned stays on; the second holds rejected ones, where the message has to lead to the faulty
 * field.
 */
#include "services/core/ServiceConfigurations.h"

#include "assets/AssetError.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Velnora::Orbelkit::ServiceConfigurations;

TEST(ServiceConfigurationsTest, ThePackagesThatAListSwitchesOnAndOff) {
    struct Case {
        const char* text;
        const char* package;
        bool enabled;
    };
    // Leaving out an entry and leaving out "enable" have opposite effects: without an entry the
    // package is on, with an entry that lacks the field it is off.
    const std::vector<Case> cases = {
        {"", "VelnoraAdmesh", true},                                                // empty resource
        {"  \n ", "VelnoraAdmesh", true},                                           // blank resource
        {"{}", "VelnoraAdmesh", true},                                              // no configs
        {R"({"configs": null})", "VelnoraAdmesh", true},
        {R"({"configs": []})", "VelnoraAdmesh", true},
        {R"({"configs": [{"name": "VelnoraAdmesh", "enable": false}]})", "VelnoraAdmesh", false},
        {R"({"configs": [{"name": "VELNORAadmesh", "enable": false}]})", "velnoraAdMesh", false},  // any case
        {R"({"configs": [{"name": "VelnoraAdmesh"}]})", "VelnoraAdmesh", false},    // no "enable": off
        {R"({"configs": [{"name": "VelnoraAdmesh", "enable": true}, {"name": "velnoraadmesh", "enable": false}]})",
         "VelnoraAdmesh", true},                                                    // the first decides
        {R"({"configs": [{"name": "VelnoraVantraces", "enable": false}]})", "VelnoraAdmesh", true},  // not named
        {R"({"configs": [{"name": "VelnoraAdmesh", "enable": false}]})", "", true},  // no package: always on
        {R"({"configs": [{"name": "VelnoraAdmesh", "enable": false}]})", "VelnoraAdmeshX", true},  // only the whole name matches
    };
    for (const auto& c : cases) {
        ServiceConfigurations list = ServiceConfigurations::Parse(c.text, "ServiceConfigurations.json");
        // The text and the package are printed on failure, since the rows share this one line and
        // could not be told apart otherwise.
        EXPECT_EQ(list.IsEnable(c.package), c.enabled) << c.text << " / " << c.package;
    }
}

TEST(ServiceConfigurationsTest, AListOfTheWrongShapeIsAnErrorNamingTheFileAndTheField) {
    // The misspelt "enabled" has to be an error. If it were ignored, the entry would count as one
    // without "enable" and switch the package off unnoticed.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"{\"configs\": [", "ServiceConfigurations.json: not valid JSON"},
        {"[1, 2]", "ServiceConfigurations.json: expected an object"},
        {R"({"configs": {}})", "ServiceConfigurations.json: configs: expected an array"},
        {R"({"configs": [3]})", "configs[0]: expected an object"},
        {R"({"configs": [{"name": 4, "enable": true}]})", "configs[0].name: expected a string"},
        {R"({"configs": [{"name": "A", "enable": true}, {"name": "B", "enable": "no"}]})",
         "configs[1].enable: expected true or false"},
        {R"({"configs": [{"name": "A", "enabled": true}]})", "configs[0].enabled: unknown field"},
        {R"({"configs": [{"enable": true}]})", "configs[0].name: an entry needs a name"},
        {R"({"config": []})", "config: unknown field"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ServiceConfigurations::Parse(text, "ServiceConfigurations.json");
            // Reached when Parse did not throw. ADD_FAILURE lets the loop go on, so one run
            // reports every row that was wrongly accepted.
            ADD_FAILURE() << text << " was accepted";
        } catch (const platform::AssetError& error) {
            // A search within the message, so a row may give just the field path; entries are
            // counted from zero, and configs[1] is the second one.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
