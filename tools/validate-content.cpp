// Loads every template, scene and record of a content folder and prints each error found.
// Exit status 0 when all load, 1 when any does not, 2 for bad arguments.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/content/Assets.h"
#include "platform/content/Layers.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    std::string content = "content";
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--content" && i + 1 < args.size()) {
            content = args[++i];
        } else {
            std::fprintf(stderr, "validate-content: unknown argument \"%s\"\nusage: validate-content [--content DIR]\n",
                         args[i].c_str());
            return 2;
        }
    }
    platform::Log::ConsoleLevel(platform::LogLevel::Warning);
    platform::Assets::Root(content);
    platform::Layers::Load(content);
    int checked = 0;
    int failed = 0;
    for (const char* kind : {"record", "template", "scene"}) {
        for (const std::string& name : platform::Assets::List(kind)) {
            ++checked;
            if (const auto error = platform::Assets::Check(kind, name)) {
                ++failed;
                std::printf("%s\n", error->Message().c_str());
            }
        }
    }
    std::printf("%d of %d content files load\n", checked - failed, checked);
    return failed == 0 ? 0 : 1;
}
