#pragma once
// Taking a libFuzzer input apart: single bytes for choices, and texts that end
// at a separator byte, so that the fuzzer can grow and shrink each on its own.

#include <cstddef>
#include <cstdint>
#include <string_view>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_rest(reinterpret_cast<const char*>(data), size) {}

    bool Empty() const { return m_rest.empty(); }

    // The next byte; 0 once the input is used up.
    std::uint8_t Byte()
    {
        if (m_rest.empty())
            return 0;
        const auto byte = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return byte;
    }

    // The bytes up to the next separator (which is skipped), or all that is left.
    std::string_view Text(char separator = '\0')
    {
        const std::size_t end = m_rest.find(separator);
        const std::string_view text = m_rest.substr(0, end);
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        return text;
    }

    std::string_view Rest()
    {
        const std::string_view rest = m_rest;
        m_rest = {};
        return rest;
    }

private:
    std::string_view m_rest;
};

// A failed property: libFuzzer takes the abort for a crash and keeps the input.
#define FUZZ_CHECK(condition)                                                                   \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            __builtin_printf("check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);   \
            __builtin_abort();                                                                  \
        }                                                                                       \
    } while (false)
