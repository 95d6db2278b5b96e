#pragma once
// Localised texts: term -> text tables per language, read from <content>/loc/<lang>.json.
// A term missing from the current language falls back to English, then to the term itself.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Localization {
public:
    // Reads the English table and the table of `lang`; an unknown language falls back to English.
    static void Load(const std::string& contentDir, const std::string& lang);
    // The text of `term` in the current language (a term missing everywhere is returned as is,
    // with one warning per term).
    static std::string Get(std::string_view term);

    static std::string Language();
    // Switches language, reloading the tables from the content folder of the last Load.
    static void Language(std::string lang);

    // Codes of the languages whose tables are present, sorted.
    static std::vector<std::string> Languages(const std::string& contentDir);
};

}  // namespace platform
