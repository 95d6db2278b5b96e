#pragma once
// A throwaway content folder: tests write the files they need and the assets read from it.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/content/Assets.h"

namespace gyre::testing {

class ContentFolder {
public:
    ContentFolder() {
        root_ = std::filesystem::temp_directory_path() /
                ("gyre-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        previous_ = platform::Assets::Root();
        platform::Assets::Root(root_.string());
    }
    ~ContentFolder() {
        platform::Assets::Root(previous_);
        std::filesystem::remove_all(root_);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    // Writes `text` to content/<relative> and forgets cached files.
    void Write(const std::string& relative, const std::string& text) {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        platform::Assets::ClearCache();
    }
    std::string root() const { return root_.string(); }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
    std::string previous_;
};

}  // namespace gyre::testing
