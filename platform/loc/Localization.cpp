/*
 * Holds the text table of the current language beside the English one and looks terms up in that
 * order. Loading and switching languages both go through LoadLocked, which rereads the files and
 * replaces both tables. One mutex guards the tables, the content folder and the set of reported
 * terms, and the public methods take it, except Languages, which only lists a folder.
 */
#include "platform/loc/Localization.h"

#include "platform/content/detail/ContentLimits.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <unordered_map>

namespace platform {
namespace {

constexpr std::string_view kEnglish = "en";

using Table = std::unordered_map<std::string, std::string>;

struct LocState {
    std::mutex mutex;
    std::string contentDir;
    std::string language{kEnglish};
    Table current;
    Table english;
    // Terms already reported as missing, so that Get warns once for each until the next load.
    std::set<std::string, std::less<>> warned;
};

LocState& State() {
    static LocState state;
    return state;
}

// A language code names a file, so it may hold only letters, digits, '-' and '_'.
bool IsLanguageCode(std::string_view lang) {
    // The length limit is 16 bytes. As '.' and '/' are not among the characters allowed below, a
    // code such as "../x" is refused.
    if (lang.empty() || lang.size() > 16) return false;
    return std::all_of(lang.begin(), lang.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

std::filesystem::path TablePath(const std::string& contentDir, std::string_view lang) {
    return std::filesystem::path(contentDir) / "loc" / (std::string(lang) + ".json");
}

// Reads one table into `table`; a bad file or entry is logged with its file and JSON path and left out,
// and so is a term that an earlier file of the language already gave.
void ReadTable(const std::filesystem::path& path, const std::string& name, Table& table) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(name + ": cannot be read");
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (detail::NestedTooDeep(text)) {
        Log::Error(name + ": " + detail::NestedTooDeepReason());
        return;
    }
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        Log::Error(name + ": " + e.what());
        return;
    }
    if (!root.is_object()) {
        Log::Error(name + ": expected an object of term -> text, got " + root.type_name());
        return;
    }
    for (const auto& [term, text] : root.items()) {
        // json_pointer escapes the term: "menu/play" is logged as "/menu~1play", which keeps the
        // slash from reading as a nested path.
        const std::string pointer = (nlohmann::json::json_pointer() / term).to_string();
        if (!text.is_string()) {
            Log::Error(name + ": " + pointer + ": expected a string, got " + text.dump());
            continue;
        }
        // emplace leaves an existing entry as it is, so the text from the earlier file wins. A
        // term repeated inside one object has already been reduced to one entry by the parser and
        // is not reported here.
        if (!table.emplace(term, text.get<std::string>()).second)
            Log::Error(name + ": " + pointer + ": the term is given twice for this language");
    }
}

// A language's texts: loc/<lang>.json, then every loc/<lang>/*.json in name order, so each family of
// screens keeps its terms in a file of its own.
Table ReadLanguage(const std::string& contentDir, std::string_view lang) {
    Table table;
    ReadTable(TablePath(contentDir, lang), "loc/" + std::string(lang) + ".json", table);
    const std::filesystem::path folder = std::filesystem::path(contentDir) / "loc" / std::string(lang);
    std::error_code ec;
    std::vector<std::filesystem::path> parts;
    // With `ec`, a folder that does not exist gives an empty range instead of an exception, so a
    // language may have just its main file.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") parts.push_back(entry.path());
    // Directory order is unspecified; sorting fixes which file wins when two give the same term.
    std::sort(parts.begin(), parts.end());
    for (const auto& part : parts)
        ReadTable(part, "loc/" + std::string(lang) + "/" + part.filename().string(), table);
    return table;
}

// The caller must hold state.mutex. It is not recursive, so calling a public method that locks it
// from here would deadlock.
void LoadLocked(LocState& state, const std::string& contentDir, const std::string& lang) {
    // Language(lang) passes state.contentDir itself, so this can be a self-assignment, which keeps
    // the value.
    state.contentDir = contentDir;
    state.warned.clear();
    // English is read for every language because Get falls back to it.
    state.english = ReadLanguage(contentDir, kEnglish);
    if (lang == kEnglish) {
        state.language = std::string(kEnglish);
        state.current = state.english;
        return;
    }
    std::error_code ec;
    // The code is checked first, so a refused string never becomes part of a path. The main file
    // decides whether a language exists: with loc/fr/menu.json but no loc/fr.json, "fr" counts as
    // unknown.
    if (!IsLanguageCode(lang) || !std::filesystem::is_regular_file(TablePath(contentDir, lang), ec)) {
        Log::Warning("unknown language \"" + lang + "\", using English");
        // Language() will report "en" after this, not the code that was asked for.
        state.language = std::string(kEnglish);
        state.current = state.english;
        return;
    }
    state.language = lang;
    state.current = ReadLanguage(contentDir, lang);
}

}  // namespace

void Localization::Load(const std::string& contentDir, const std::string& lang) {
    LocState& state = State();
    std::lock_guard lock(state.mutex);
    LoadLocked(state, contentDir, lang);
}

// Returns a copy made under the lock, so the text outlives a later switch of language, which
// replaces the tables.
std::string Localization::Get(std::string_view term) {
    LocState& state = State();
    std::lock_guard lock(state.mutex);
    const std::string key(term);
    if (auto it = state.current.find(key); it != state.current.end()) return it->second;
    if (auto it = state.english.find(key); it != state.english.end()) return it->second;
    // insert reports true only for a term not yet in the set. The log's own mutex is taken here
    // while this one is held, so logging code must not call back into Localization.
    if (state.warned.insert(key).second) Log::Warning("no text for term \"" + key + "\"");
    return key;
}

std::string Localization::Language() {
    LocState& state = State();
    std::lock_guard lock(state.mutex);
    return state.language;
}

void Localization::Language(std::string lang) {
    LocState& state = State();
    std::lock_guard lock(state.mutex);
    LoadLocked(state, state.contentDir, lang);
}

std::vector<std::string> Localization::Languages(const std::string& contentDir) {
    std::vector<std::string> languages;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(contentDir) / "loc", ec)) {
        const std::filesystem::path& path = entry.path();
        // "pt-BR.json" gives "pt-BR", while "fr.old.json" is skipped because its stem contains a
        // dot. The per-language subfolders are not regular files and drop out too.
        if (entry.is_regular_file(ec) && path.extension() == ".json" && IsLanguageCode(path.stem().string()))
            languages.push_back(path.stem().string());
    }
    std::sort(languages.begin(), languages.end());
    return languages;
}

}  // namespace platform
