#include "engine/WildMatch.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <vector>

#include "Sjis.h"
#include "platform/text/LeadByte.h"

namespace {

// The definition, rendered directly: "*" takes nothing or one more byte, "?"
// takes one byte, any other byte must equal the text's.
bool DefinitionMatch(std::string_view pattern, std::string_view text)
{
    if (pattern.empty())
        return text.empty();
    if (pattern[0] == '*')
        return DefinitionMatch(pattern.substr(1), text) || (!text.empty() && DefinitionMatch(pattern, text.substr(1)));
    if (text.empty())
        return false;
    return (pattern[0] == '?' || pattern[0] == text[0]) && DefinitionMatch(pattern.substr(1), text.substr(1));
}

// The same over characters: split both into code page 932 characters first.
std::vector<std::string_view> Characters(std::string_view text)
{
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = cp932::CharLength(text, at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

bool DefinitionMatchCharacters(std::span<const std::string_view> pattern, std::span<const std::string_view> text)
{
    if (pattern.empty())
        return text.empty();
    if (pattern[0] == "*")
        return DefinitionMatchCharacters(pattern.subspan(1), text)
               || (!text.empty() && DefinitionMatchCharacters(pattern, text.subspan(1)));
    if (text.empty())
        return false;
    return (pattern[0] == "?" || pattern[0] == text[0]) && DefinitionMatchCharacters(pattern.subspan(1), text.subspan(1));
}

}  // namespace

TEST(WildMatchCharacters, QuestionMarksAndStarsTakeWholeCharacters)
{
    const struct {
        std::string pattern;
        std::string text;
        bool match;
    } cases[] = {
        {"?", Sjis("あ"), true},
        {"??", Sjis("あ"), false},
        {"?" + Sjis("い"), Sjis("あい"), true},
        {"*A", Sjis("ア"), false},  // ア is 0x83 0x41: A is no character of it
        {"*A", Sjis("アA"), true},
        {"a*b", "ab", true},
        {"*", "", true},
        {"?", "", false},
        {"a?c", "abc", true},
        {Sjis("*ガ"), Sjis("xガ"), true},
        {"\x82", "\x82", true},    // a lone lead byte at the end is a character of its own
        {"?", "\x82", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildMatchCharacters(c.pattern, c.text), c.match) << '"' << c.pattern << "\" on \"" << c.text << '"';
}

TEST(WildMatchCharacters, AgreesWithTheDefinitionOnRandomPatternsAndTexts)
{
    const std::vector<std::string> alphabet = {"a", "b", "A", "*", "?", "\x82\xA0", "\x83\x41", "\x82", "\xB6"};
    std::mt19937 random(20261213);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    auto randomString = [&](int maxLength) {
        std::string s;
        for (int n = std::uniform_int_distribution<int>(0, maxLength)(random); n > 0; --n)
            s += alphabet[pick(random)];
        return s;
    };
    int matches = 0;
    for (int i = 0; i < 100000; ++i) {
        const std::string pattern = randomString(6);
        const std::string text = randomString(8);
        const std::vector<std::string_view> patternCharacters = Characters(pattern);
        const std::vector<std::string_view> textCharacters = Characters(text);
        const bool expected = DefinitionMatchCharacters(patternCharacters, textCharacters);
        ASSERT_EQ(WildMatchCharacters(pattern, text), expected) << '"' << pattern << "\" on \"" << text << '"';
        matches += expected;
    }
    EXPECT_GT(matches, 1000);
}

TEST(WildMatch, PatternsCoverTheWholeTextByteByByte)
{
    const struct {
        std::string pattern;
        std::string text;
        bool match;
    } cases[] = {
        {"abc*", "abcdef", true},
        {"abc*", "xabc", false},
        {"*abc*", "xxabcxx", true},
        {"*abc*", "abxc", false},
        {"abc", "abc", true},
        {"abc", "abcd", false},  // anchored at the end too
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a*b", "ab", true},
        {"a*b", "abx", false},
        {"a*b*c", "aXbYc", true},
        {"*", "", true},
        {"", "", true},
        {"", "a", false},
        {"?", "", false},
        {"*?", "", false},
        {"*?", "x", true},
        {"**?*", "ab", true},
        // "?" is one byte, so one double-byte character needs two.
        {"?", Sjis("あ"), false},
        {"??", Sjis("あ"), true},
        // A pattern byte may match the second byte of a character: ア is 0x83 0x41.
        {"*A", Sjis("ア"), true},
        {"*\x83", Sjis("ア"), false},
        {"*" + Sjis("ア") + "*", Sjis("xアx"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WildMatch(c.pattern, c.text), c.match) << '"' << c.pattern << "\" on \"" << c.text << '"';
}

TEST(WildMatch, ManyStarsOnALongTextFinishWithTheRightAnswer)
{
    const std::string text(200000, 'a');
    EXPECT_FALSE(WildMatch("*a*a*a*a*a*a*a*a*b", text));
    EXPECT_TRUE(WildMatch("*a*a*a*a*a*a*a*a*b", text + "b"));
    EXPECT_TRUE(WildMatch("*a*a*a*a*a*a*a*a*", text));
}

TEST(WildMatch, AgreesWithTheDefinitionOnRandomPatternsAndTexts)
{
    // A small alphabet with both wildcards, a lead byte, a second byte and
    // letters, so that every kind of byte meets every other often.
    const char alphabet[] = {'a', 'b', 'A', '*', '?', '\x82', '\xA0', '\x7C'};
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> pick(0, sizeof alphabet - 1);
    auto randomString = [&](int maxLength) {
        std::string s(std::uniform_int_distribution<int>(0, maxLength)(random), ' ');
        for (char& c : s)
            c = alphabet[pick(random)];
        return s;
    };
    int matches = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::string pattern = randomString(7);
        // A "*" or "?" byte in a text is an ordinary byte.
        const std::string text = randomString(10);
        const bool expected = DefinitionMatch(pattern, text);
        ASSERT_EQ(WildMatch(pattern, text), expected) << '"' << pattern << "\" on \"" << text << '"';
        matches += expected;
    }
    // The inputs must exercise both answers, or the comparison proves little.
    EXPECT_GT(matches, 1000);
}
