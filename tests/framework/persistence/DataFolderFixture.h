// A persistent data folder of the test's own, set as the program's for the test's duration.
#pragma once

#include "io/DataFolder.h"
#include "support/TempAssets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace persistence_testing {

class DataFolderFixture : public ::testing::Test {
protected:
    // The old path is read in the initializer list, before the body replaces it. The destructor
    // body puts it back while `folder` still exists, because members are destroyed after that body
    // has run.
    DataFolderFixture() : _previous(platform::DataFolder::Path()) { platform::DataFolder::SetPath(folder.Root()); }
    ~DataFolderFixture() override { platform::DataFolder::SetPath(_previous); }

    std::filesystem::path File(const std::string& name) const { return folder.Root() / name; }
    // The stream is a temporary, so it is flushed and closed when the statement ends and the bytes
    // can be read back at once.
    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(File(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(File(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testing_support::TempAssets folder;

private:
    std::filesystem::path _previous;
};

}  // namespace persistence_testing
