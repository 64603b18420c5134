#pragma once
// The messages about the settings store that the application shows at start
// and at the end: a store moved aside as damaged, one that could not be read
// or is of a newer format, and a save that did not succeed. Each names the
// store file; all are code page 932.

#include <filesystem>
#include <string>
#include <string_view>

#include "settings/store/RegStore.h"

// Loading found the store damaged and moved it to movedTo.
std::string StoreMovedAsideMessage(const std::filesystem::path& storeFile, const std::filesystem::path& movedTo);
// Loading found the store locked by another program.
std::string StoreInUseMessage(const std::filesystem::path& storeFile);
// Loading could not read the store for reason (the system's or SQLite's words).
std::string StoreUnreadMessage(const std::filesystem::path& storeFile, std::string_view reason);
// Loading found a store of a newer format: it is neither read nor written.
std::string StoreNewerMessage(const std::filesystem::path& storeFile);
// The question at the end when the store could not be read at start.
std::string SaveOverUnreadQuestion(const std::filesystem::path& storeFile);
// The question after a save that failed as failure says, for the reason
// problem (the system's or SQLite's words): try again?
std::string SaveFailedQuestion(const std::filesystem::path& storeFile, SaveFailure failure, std::string_view problem);
// A save refused because the store had become one of a newer format.
std::string SaveRefusedNewerMessage(const std::filesystem::path& storeFile);
