#pragma once
// RandomText: texts put together at random from a fixed list of pieces, and
// the random choices around them, for the engine's randomized tests. The same
// seed gives the same sequence.

#include <random>
#include <string>
#include <utility>
#include <vector>

class RandomText {
public:
    RandomText(unsigned seed, std::vector<std::string> pieces) : m_random(seed), m_pieces(std::move(pieces)) {}

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool OneIn(int n) { return Between(1, n) == 1; }
    template <typename T>
    const T& Pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
    }

    // From low to high pieces, one after the other.
    std::string Text(int low, int high)
    {
        std::string text;
        for (int i = Between(low, high); i > 0; --i)
            text += Pick(m_pieces);
        return text;
    }

    const std::vector<std::string>& Pieces() const { return m_pieces; }

private:
    std::mt19937 m_random;
    std::vector<std::string> m_pieces;
};
