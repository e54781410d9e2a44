// Linked into a test program, this keeps the whole program off the player's own saved data: from the
// first test to the last, the data folder is a temporary one.
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TempDataFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override { _folder = std::make_unique<testing_support::TempDataFolder>(); }
    void TearDown() override { _folder.reset(); }

private:
    std::unique_ptr<testing_support::TempDataFolder> _folder;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TempDataFolderEnvironment);

}  // namespace
