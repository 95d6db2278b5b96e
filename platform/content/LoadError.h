#pragma once
// Why a content file could not be loaded: the file, the JSON path inside it and the reason,
// printed as `scenes/SC Level 3.json: /children/4/components/1/damage: expected a number, got "ten"`.
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/log/Utf8.h"

namespace platform {

struct LoadError {
    std::string file;    // relative to the content folder
    std::string path;    // JSON pointer; empty for the whole file
    std::string reason;

    std::string Message() const { return ValidUtf8(file + ": " + (path.empty() ? "/" : path) + ": " + reason); }
};

// A value, or the error that stopped it.
template <class T>
class Loaded {
public:
    Loaded(T value) : state_(std::move(value)) {}
    Loaded(LoadError error) : state_(std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T* operator->() { return &value(); }
    const LoadError& error() const { return std::get<1>(state_); }

private:
    std::variant<T, LoadError> state_;
};

}  // namespace platform
