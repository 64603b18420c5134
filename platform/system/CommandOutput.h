#pragma once
// Runs a program for a short query of the system (such as xdg-settings) and
// returns what it wrote to its standard output. The program is looked up in
// PATH and started directly, never through a shell; its standard input and
// error are /dev/null. A program that has not ended within the time limit is
// killed.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// nullopt when the program could not be started, did not end with status 0,
// or ran over the limit.
std::optional<std::string> CommandOutput(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

}  // namespace platform
