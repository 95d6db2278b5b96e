// Feeds one content file to the loader and the scene builder. The first byte picks the kind
// (template, scene or record); the rest is the file. The shipped templates, records and settings
// sit beside it, so a fuzzed scene can include real templates.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

std::string Folder() {
    static const std::string folder = [] {
        const fs::path root = fs::temp_directory_path() / ("gyre-fuzz-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        static const std::string removed = root.string();
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(removed, ec);
        });
        for (const char* part : {"templates", "data", "settings", "materials", "meshes"}) {
            fs::copy(fs::path(GYRE_SOURCE_DIR) / "content" / part, root / part, fs::copy_options::recursive);
        }
        fs::create_directories(root / "scenes");
        platform::Log::ConsoleLevel(platform::LogLevel::Error);
        platform::Assets::Root(root.string());
        platform::Layers::Load(root.string());
        return root.string();
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string root = Folder();
    if (size < 1) return 0;
    static const char* const kinds[] = {"template", "scene", "record"};
    static const char* const folders[] = {"templates/", "scenes/", "data/"};
    const int kind = data[0] % 3;
    const std::string name = std::string(kind == 1 ? "SC" : "PF") + " Fuzz Input";
    const std::string file = root + "/" + folders[kind] + name + ".json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    platform::Assets::ClearCache();
    (void)platform::Assets::Check(kinds[kind], name);
    fs::remove(file);
    return 0;
}
