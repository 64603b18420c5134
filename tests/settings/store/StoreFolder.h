#pragma once
// A test fixture with a fresh temporary folder for a store, removed afterwards,
// so that no test touches the user's own settings; and the bytes of a file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The bytes of a file, to check that it did not change.
inline std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoreFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lodestrel-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    // Where the store would be for a configuration folder inside the temporary one.
    std::filesystem::path StorePath() const { return m_folder / "Orvik" / "Lodestrel" / "registry.db"; }

    std::filesystem::path m_folder;
};
