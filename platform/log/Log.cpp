/*
 * Sends each line to the console and any added files through one spdlog logger, keeps error lines
 * for the life of the process and copies each line to the live captures. The level methods all go
 * through Write, whose mutex also guards the list of sinks and the list of captures. A LogCapture
 * collects lines from its construction to its destruction.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/log/Utf8.h"

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::vector<std::string> errors;
    // Not owned: a capture adds its own address when constructed and removes it when destroyed.
    std::vector<LogCapture*> captures;

    LogState() {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // The console must stay the first sink, because ConsoleLevel changes whichever sink is at
        // the front.
        logger = std::make_shared<spdlog::logger>("gyre", console);
        logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        logger->set_level(spdlog::level::info);
        console->set_level(spdlog::level::info);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view raw) {
    // Lines may quote bytes of a broken file; the run report writes them out as JSON.
    const std::string text = ValidUtf8(raw);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The text goes in as an argument, not as the format string, so braces in it are printed as
    // they are.
    state.logger->log(ToSpd(level), "{}", text);
    if (level == LogLevel::Error) state.errors.push_back(text);
    // Captures receive each level, whatever ConsoleLevel is set to.
    for (LogCapture* capture : state.captures) capture->lines_.push_back({level, text});
}

std::vector<std::string> Log::Errors() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.errors;
}

void Log::ConsoleLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Sets the level of the sink, not of the logger, so files still receive info lines when the
    // console is limited to errors.
    state.logger->sinks().front()->set_level(ToSpd(level));
}

void Log::ToFile(const std::string& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // `true` empties an existing file. A second call adds another file beside the first, and
    // spdlog throws if the file cannot be opened.
    auto file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
    // The logger's set_pattern reached only the sinks it had at that time, so a new sink needs its
    // own.
    file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    state.logger->sinks().push_back(file);
}

LogCapture::LogCapture() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& state = State();
    // Waits for a Write in progress, which may be appending to this capture, before the address is
    // removed.
    std::lock_guard lock(state.mutex);
    std::erase(state.captures, this);
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences: a line "a b a" counts once for "a". An empty fragment
// matches each line.
int LogCapture::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace platform
