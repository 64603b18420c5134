#pragma once
// The one language of the command line's messages: its own, the engine's,
// --help and the summary speak Japanese when the locale is Japanese and
// English otherwise, through GNU gettext and the catalogue installed with the
// program (po/). The result file's bytes never depend on it.

#include <initializer_list>
#include <string>
#include <string_view>

// The text domain: the catalogue is <locale dir>/<language>/LC_MESSAGES/lodestrel-cli.mo.
inline constexpr const char* MessageDomain = "lodestrel-cli";

// The catalogues' folder: <program's folder>/../share/locale when it exists
// (an installation wherever it was put, or the build tree), else the one of
// the installation prefix the program was built for.
std::string ProgramLocaleDir();

// Chooses the messages' language from the environment as gettext does
// (LANGUAGE, then LC_ALL, LC_MESSAGES, LANG) and opens the catalogue in
// localeDir. Once, at the start, before any thread. A locale the system has
// not installed still chooses its language: the program then reads its
// messages' language from the name alone. Installs the engine's translation.
void OpenMessageCatalog(const std::string& localeDir);

// msgid (English) in the chosen language, UTF-8, with each "%s" or "%N$s"
// replaced by values (the first, or the Nth) and "%%" by "%".
std::string Tr(const char* msgid, std::initializer_list<std::string_view> values = {});

// An engine message (code page 932) in the chosen language, code page 932;
// the text itself when it is none of the engine's messages.
std::string EngineWords(std::string_view text);
