#pragma once
// WildMatch: byte-wise wildcard matching anchored at both ends. "*" stands for
// any run of bytes (the empty one included), "?" for exactly one byte, every
// other byte for itself. Being byte-wise, "?" is half of a double-byte
// character and "*" may end inside one.

#include <string_view>

bool WildMatch(std::string_view pattern, std::string_view text);

// The same, character by character, for texts compared after width folding:
// "?" stands for exactly one code page 932 character (a double-byte
// character, or a byte that is none), "*" for any run of whole characters,
// and every other character for itself.
bool WildMatchCharacters(std::string_view pattern, std::string_view text);
