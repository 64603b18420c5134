// The installed message translation.

#include "platform/text/MessageWords.h"

namespace platform {

namespace {

// Null until UseMessageTranslation sets it; MessageWords reads it without any lock.
MessageTranslation installed = nullptr;

}  // namespace

void UseMessageTranslation(MessageTranslation translation)
{
    installed = translation;
}

std::string MessageWords(std::string_view text)
{
    // With no translation installed, the text comes back unchanged as a new string.
    return installed ? installed(text) : std::string(text);
}

}  // namespace platform
