// Writes a small settings store to the path given, as the seed of the settings
// store target: a few job values and conditions, each kind of value once, so
// that the file stays a few pages long.

#include <string>

#include "settings/store/RegistryFile.h"

namespace {

std::string Dword(int value)
{
    std::string data(4, '\0');
    for (int i = 0; i < 4; ++i)
        data[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    return data;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::unique_ptr<RegistryFile> file;
    std::string problem;
    if (RegistryFile::Open(argv[1], RegistryFile::OpenMode::CreateIfMissing, file, problem) !=
            RegistryFile::OpenResult::Opened ||
        !file->EnsureTable() || !file->Begin(RegistryFile::TransactionKind::Write))
        return 1;
    const std::string key = "SOFTWARE\\Orvik\\Lodestrel";
    const auto string = [&](const char* name, const char* text) {
        return file->Write(key, name, RegValueType::String, text);
    };
    const auto dword = [&](const char* name, int value) {
        return file->Write(key, name, RegValueType::Dword, Dword(value));
    };
    const bool written = dword("DirMode", 0) && string("SearchFile", "*.csv") && dword("PickMode", 1) &&
                         dword("SearchKind", 1) && string("SearchCol", "1,3") && dword("FileSaveRest", 1) &&
                         dword("SearchNotUse0", 0) && dword("WildMode0", 1) && string("SearchString0", "abc") &&
                         dword("SkipUse0", 1) && string("SkipStr0", "abcd,x") && string("SearchString1", "*x?") &&
                         string("SearchString2", "") && string("File1", "/data/source.csv") &&
                         string("File3", "/data/result.txt") && dword("KeyCol", 0x12345);
    return written && file->Commit() ? 0 : 1;
}
