// Opening the message catalogue and translating with it.

#include "app/lodestrel-cli/MessageLanguage.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/MessagesInEnglish.h"
#include "platform/text/Convert.h"
#include "platform/text/MessageWords.h"

namespace {

// The locale name the environment gives the messages' category: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty.
std::string_view LocaleNameOfMessages()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return {};
}

bool IsPlainC(std::string_view locale)
{
    return locale.empty() || locale == "C" || locale == "POSIX";
}

// gettext takes the language from the messages' locale, or from LANGUAGE
// unless that locale is C. A locale that is not installed would leave the
// messages in C; the UTF-8 variant of C with the locale's name in LANGUAGE
// gives gettext the same choice of language.
void ChooseMessagesLocale()
{
    if (std::setlocale(LC_MESSAGES, ""))
        return;
    const std::string_view named = LocaleNameOfMessages();
    if (IsPlainC(named) || !std::setlocale(LC_MESSAGES, "C.UTF-8"))
        return;
    const char* language = std::getenv("LANGUAGE");
    if (!language || !*language)
        ::setenv("LANGUAGE", std::string(named).c_str(), 1);
}

// The position (from 0) of the value a "%s" or "%N$s" at format[pos] takes,
// and the length of the place; nullopt when format[pos] starts no place.
struct Place {
    std::size_t value;
    std::size_t length;
};

std::optional<Place> PlaceAt(std::string_view format, std::size_t pos, std::size_t sequential)
{
    if (format.substr(pos).starts_with("%s"))
        return Place{sequential, 2};
    std::size_t end = pos + 1;
    while (end < format.size() && format[end] >= '0' && format[end] <= '9')
        ++end;
    if (end == pos + 1 || !format.substr(end).starts_with("$s"))
        return std::nullopt;
    const std::size_t number = std::stoul(std::string(format.substr(pos + 1, end - pos - 1)));
    if (number == 0)
        return std::nullopt;
    return Place{number - 1, end + 2 - pos};
}

std::string Fill(std::string_view format, std::initializer_list<std::string_view> values)
{
    std::string text;
    text.reserve(format.size() + 64);
    std::size_t sequential = 0;
    for (std::size_t pos = 0; pos < format.size(); ++pos) {
        if (format[pos] != '%') {
            text += format[pos];
            continue;
        }
        if (format.substr(pos).starts_with("%%")) {
            text += '%';
            ++pos;
            continue;
        }
        const std::optional<Place> place = PlaceAt(format, pos, sequential);
        if (!place || place->value >= values.size()) {
            text += '%';
            continue;
        }
        text += values.begin()[place->value];
        ++sequential;
        pos += place->length - 1;
    }
    return text;
}

}  // namespace

std::string ProgramLocaleDir()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = program.parent_path().parent_path() / "share" / "locale";
        if (std::filesystem::is_directory(beside, error))
            return beside.string();
    }
    return LODESTREL_LOCALE_DIR;
}

void OpenMessageCatalog(const std::string& localeDir)
{
    ChooseMessagesLocale();
    ::bindtextdomain(MessageDomain, localeDir.c_str());
    ::bind_textdomain_codeset(MessageDomain, "UTF-8");
    platform::UseMessageTranslation(EngineWords);
}

std::string Tr(const char* msgid, std::initializer_list<std::string_view> values)
{
    return Fill(::dgettext(MessageDomain, msgid), values);
}

std::string EngineWords(std::string_view text)
{
    const char* english = msg::EnglishOf(text);
    if (!english)
        return std::string(text);
    const char* said = ::dgettext(MessageDomain, english);
    return cp932::FromUtf8(said).value_or(english);
}
