#pragma once
// The reason an exception that escaped the engine's work gives (memory running
// out, above all), for a message that names the file at hand.

#include <exception>
#include <string>

std::string ReasonOf(std::exception_ptr failure);
