// The settings store loading an arbitrary file as its database: it never
// crashes, a read-only store never changes the file, and a store that may
// write either leaves the file as it was or moves it aside whole.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "FuzzInput.h"
#include "settings/store/RegStore.h"

namespace fs = std::filesystem;

namespace {

// One folder for the whole fuzzing process, removed at its end. The path is
// a global made before the removal is registered, so that it still exists
// when the removal runs.
fs::path g_folder;

void RemoveFolder()
{
    std::error_code ignored;
    fs::remove_all(g_folder, ignored);
}

const fs::path& Folder()
{
    if (g_folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "lodestrel-fuzz-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        g_folder = pattern;
        std::atexit(RemoveFolder);
    }
    return g_folder;
}

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<CRegStore> Load(const fs::path& store, StoreAccess access)
{
    auto loaded = std::make_unique<CRegStore>(store, access);
    JobSettings job;
    SearchList list;
    loaded->Load(job, list);
    FUZZ_CHECK(list.Count() <= SearchList::MaxCount);
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder()))
        fs::remove_all(entry.path());
    const fs::path store = Folder() / "registry.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(store, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    FUZZ_CHECK(Load(store, StoreAccess::ReadOnly)->MovedAsideTo().empty());
    FUZZ_CHECK(Bytes(store) == bytes);

    const std::unique_ptr<CRegStore> loaded = Load(store, StoreAccess::ReadWrite);
    if (loaded->MovedAsideTo().empty()) {
        // A load writes nothing (SQLite may only drop a journal it found).
        FUZZ_CHECK(fs::exists(store));
    } else {
        FUZZ_CHECK(Bytes(loaded->MovedAsideTo()) == bytes);
        FUZZ_CHECK(!fs::exists(store));
    }
    return 0;
}
