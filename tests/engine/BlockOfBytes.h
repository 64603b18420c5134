#pragma once
// A block of records for the tests, as the survey keeps one: a copy of bytes.

#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/files/RecordBlock.h"

inline platform::RecordBlock BlockOfBytes(std::string_view bytes)
{
    auto data = std::make_unique<char[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.get());
    return platform::RecordBlock(std::move(data), bytes.size());
}
