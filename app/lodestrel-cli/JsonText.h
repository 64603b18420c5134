#pragma once
// The pieces of JSON that the hit listing writes: strings and base64. The
// output never depends on the locale.

#include <string>
#include <string_view>

// Appends utf8 (well-formed UTF-8) to out as a JSON string, quotes included;
// control characters are escaped, everything else stays as it is.
void AppendJsonString(std::string& out, std::string_view utf8);

// bytes in base64 (the standard alphabet, with padding).
std::string Base64(std::string_view bytes);
