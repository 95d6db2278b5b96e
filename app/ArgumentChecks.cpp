/*
 * Tests the paths and the scene name of a command line against the disk and returns the first
 * problem as a sentence, or an empty string when there is none. The order is fixed: content
 * folder, data folder, scene, report. The checks also act on the disk: a missing data folder is
 * created, and the report path is tried by opening it.
 */
#include "app/ArgumentChecks.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <unistd.h>

namespace gyre {
namespace {

namespace fs = std::filesystem;

// Whether a file can be written at `path`, without leaving one behind when there was none.
std::string Writable(const std::string& flag, const std::string& path) {
    std::error_code ec;
    const fs::path file(path);
    if (fs::is_directory(file, ec)) return flag + " " + path + " is a folder, not a file";
    const bool existed = fs::exists(file, ec);
    // Append mode creates a missing file but keeps the contents of an existing one, which a plain
    // write mode would empty.
    std::FILE* out = std::fopen(path.c_str(), "ab");
    if (!out) return flag + " " + path + " cannot be written: " + std::strerror(errno);
    std::fclose(out);
    // By now the open has created the file, which is why existed was read before it.
    if (!existed) fs::remove(file, ec);
    return {};
}

}  // namespace

std::string CheckRunArguments(const Options& options, const std::string& contentDir) {
    std::error_code ec;
    if (!options.contentDir.empty() && !fs::is_directory(options.contentDir, ec)) {
        return "--content " + options.contentDir + " is not a folder";
    }
    if (!options.dataDir.empty()) {
        if (fs::exists(options.dataDir, ec) && !fs::is_directory(options.dataDir, ec)) {
            return "--data-dir " + options.dataDir + " is a file, not a folder";
        }
        // For a folder that already exists this returns false yet leaves ec clear, so ec is tested
        // and not the result.
        fs::create_directories(options.dataDir, ec);
        if (ec) return "--data-dir " + options.dataDir + " cannot be created: " + ec.message();
        // Making files inside a folder takes both write and search permission on it.
        if (::access(options.dataDir.c_str(), W_OK | X_OK) != 0) {
            return "--data-dir " + options.dataDir + " cannot be written: " + std::strerror(errno);
        }
    }
    if (!options.scene.empty()) {
        const fs::path scene = fs::path(contentDir) / "scenes" / (options.scene + ".json");
        // The name must be a plain one: "a/b" would otherwise reach scenes/a/b.json, outside the
        // one folder searched.
        if (options.scene.find('/') != std::string::npos || !fs::is_regular_file(scene, ec)) {
            return "--scene \"" + options.scene + "\": no such scene (scenes/" + options.scene + ".json in " +
                   contentDir + ")";
        }
    }
    if (!options.report.empty()) {
        if (std::string why = Writable("--report", options.report); !why.empty()) return why;
    }
    return {};
}

}  // namespace gyre
