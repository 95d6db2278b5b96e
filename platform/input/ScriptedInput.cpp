/*
 * Turns a JSON array of timed events into a list sorted by time, then replays it into an Input as
 * the caller's clock moves on. Load reads a file and hands its text to Parse, which checks the
 * items one by one and rejects the whole script at the first bad one. The parsing helpers report
 * through a shared error argument rather than by their return value alone. Advance only moves
 * forward through the list, and a press with a hold queues its own release for a later call.
 */
#include "platform/input/ScriptedInput.h"

#include "platform/content/detail/ContentLimits.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace platform {
namespace {

using nlohmann::json;

struct ParseError {
    std::string path;
    std::string reason;
};

// Quotes the offending value as JSON, cut to 40 bytes plus "..." so that a large object does not
// fill the log.
std::string Got(const json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    return text;
}

// The pointer refers into `item` and is valid only while that value lives unchanged.
const json* Field(const json& item, const char* name) {
    auto it = item.find(name);
    return it == item.end() ? nullptr : &*it;
}

// An absent field gives nullopt and leaves `error` alone; a field of the wrong type gives nullopt
// and sets it. Callers must check `error` to tell the two apart.
std::optional<double> Number(const json& item, const char* name, const std::string& at,
                             std::optional<ParseError>& error) {
    const json* value = Field(item, name);
    if (!value) return std::nullopt;
    if (!value->is_number()) {
        error = ParseError{at + "/" + name, "expected a number, got " + Got(*value)};
        return std::nullopt;
    }
    return value->get<double>();
}

std::optional<Vec2> Position(const json& item, const std::string& at, bool required,
                             std::optional<ParseError>& error) {
    const auto x = Number(item, "x", at, error);
    const auto y = Number(item, "y", at, error);
    if (error) return std::nullopt;
    if (x && y) return Vec2(static_cast<float>(*x), static_cast<float>(*y));
    // One coordinate without the other is an error even when the position is optional. With
    // neither, an optional position is simply absent.
    if (x || y || required) error = ParseError{at, "expected both \"x\" and \"y\""};
    return std::nullopt;
}

// Each return of nullopt sets `error` first; Parse relies on this when it dereferences the result
// after checking only `error`.
std::optional<ScriptedEvent> ParseItem(const json& item, const std::string& at, std::optional<ParseError>& error) {
    if (!item.is_object()) {
        error = ParseError{at, "expected an object, got " + Got(item)};
        return std::nullopt;
    }
    ScriptedEvent scripted;
    const auto t = Number(item, "t", at, error);
    if (error) return std::nullopt;
    if (!t || *t < 0) {
        error = ParseError{at + "/t", "expected a time of 0 or more seconds"};
        return std::nullopt;
    }
    scripted.time = *t;

    const json* type = Field(item, "type");
    if (!type || !type->is_string()) {
        error = ParseError{at + "/type", "expected one of down, up, move, key, keydown, keyup, text"};
        return std::nullopt;
    }
    const std::string kind = type->get<std::string>();
    if (kind == "down" || kind == "move") {
        const auto position = Position(item, at, true, error);
        if (error) return std::nullopt;
        scripted.event = kind == "down" ? InputEvent::PointerDown(*position) : InputEvent::PointerMove(*position);
    } else if (kind == "up") {
        const auto position = Position(item, at, false, error);
        if (error) return std::nullopt;
        scripted.event = InputEvent::PointerUp(position);
    } else if (kind == "key" || kind == "keydown" || kind == "keyup") {
        const json* name = Field(item, "key");
        const std::optional<Key> key =
            name && name->is_string() ? ParseKey(name->get<std::string>()) : std::nullopt;
        if (!key) {
            error = ParseError{at + "/key", "expected a key name, got " + (name ? Got(*name) : "nothing")};
            return std::nullopt;
        }
        scripted.event = kind == "keyup" ? InputEvent::KeyUp(*key) : InputEvent::KeyDown(*key);
        if (kind == "key") {
            const auto hold = Number(item, "hold", at, error);
            if (error) return std::nullopt;
            // An absent or negative hold becomes 0. Setting the field at all is what makes Advance
            // queue a release, so a "keydown", which leaves it unset, holds the key until a
            // "keyup" item.
            scripted.hold = std::max(0.0, hold.value_or(0.0));
        }
    } else if (kind == "text") {
        const json* text = Field(item, "text");
        if (!text || !text->is_string()) {
            error = ParseError{at + "/text", "expected a string"};
            return std::nullopt;
        }
        scripted.event = InputEvent::Text(text->get<std::string>());
    } else {
        error = ParseError{at + "/type", "unknown event type " + Got(*type)};
        return std::nullopt;
    }
    return scripted;
}

}  // namespace

ScriptedInput::ScriptedInput(std::vector<ScriptedEvent> events) : events_(std::move(events)) {
    // Advance stops at the first event that is not yet due, so the list must be in time order. The
    // stable sort keeps a down and an up written with the same time in that order.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
}

std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view text, const std::string& source) {
    // Runs on the raw text, before json::parse builds a tree from it.
    if (detail::NestedTooDeep(text)) {
        Log::Error(source + ": " + detail::NestedTooDeepReason());
        return std::nullopt;
    }
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        Log::Error(source + ": " + e.what());
        return std::nullopt;
    }
    if (!root.is_array()) {
        Log::Error(source + ": expected an array of events, got " + std::string(root.type_name()));
        return std::nullopt;
    }
    std::vector<ScriptedEvent> events;
    events.reserve(root.size());
    for (std::size_t i = 0; i < root.size(); ++i) {
        std::optional<ParseError> error;
        // The index starts the error path: a bad "x" in the third item is reported at "/2/x".
        auto event = ParseItem(root[i], "/" + std::to_string(i), error);
        if (error) {
            Log::Error(source + ": " + error->path + ": " + error->reason);
            return std::nullopt;
        }
        events.push_back(std::move(*event));
    }
    return ScriptedInput(std::move(events));
}

std::optional<ScriptedInput> ScriptedInput::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// For a key at 2 with hold 0, Advance(2) pushes the down and queues a release for 2; the next call
// pushes the up, even if `now` has not moved. Call it once per frame, after Input::BeginFrame, or
// the edges it pushes are cleared before the frame can read them.
void ScriptedInput::Advance(double now, Input& input) {
    // Releases of earlier presses first: a press pushed by this call stays held at least one frame.
    std::erase_if(releases_, [&](const Release& release) {
        if (release.time > now) return false;
        // The predicate runs exactly once per queued release, so each key up is pushed once.
        // Releases due together go out in the order they were queued, not by their times.
        input.Push(InputEvent::KeyUp(release.key));
        return true;
    });
    for (; next_ < events_.size() && events_[next_].time <= now; ++next_) {
        const ScriptedEvent& scripted = events_[next_];
        input.Push(scripted.event);
        // The release is timed from the scripted press, not from `now`: a press at 1.0 with hold
        // 0.5 is due for release at 1.5 even if a slow frame pushed it at 1.2.
        if (scripted.hold) releases_.push_back({scripted.time + *scripted.hold, scripted.event.key});
    }
}

}  // namespace platform
