#pragma once
// Parsed content inside the content layer only: the rest of the engine never sees JSON.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Curve.h"
#include "platform/math/Math.h"

namespace platform::detail {

using Json = nlohmann::ordered_json;

// A template or scene with every instance expanded into plain objects. Expanded parts keep
// "$file" on their root (the template file they came from) and "$set" on overridden components.
struct Document {
    std::string kind;  // "template" or "scene"
    std::string name;
    std::string file;  // relative to the content folder
    Json root;
    int depth = 0;  // object levels, with every instance expanded
};

// How a value reads in a message: "ten" quoted, numbers as written, "an object", ...
std::string Describe(const Json& value);
// One JSON pointer step for a key ("a/b" -> "a~1b").
std::string PointerStep(std::string_view key);
void AppendPointerStep(std::string& path, std::string_view key);

// Each returns the reason a value does not fit, or nothing when it was read.
std::optional<std::string> Read(const Json& value, bool& out);
std::optional<std::string> Read(const Json& value, int& out);
std::optional<std::string> Read(const Json& value, float& out);
std::optional<std::string> Read(const Json& value, std::string& out);
std::optional<std::string> Read(const Json& value, Vec2& out);
std::optional<std::string> Read(const Json& value, Vec3& out);
std::optional<std::string> Read(const Json& value, Vec4& out);
// Euler degrees [x, y, z] or a quaternion [x, y, z, w].
std::optional<std::string> Read(const Json& value, Quat& out);
// [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
std::optional<std::string> Read(const Json& value, Color& out);
// [min, max].
std::optional<std::string> Read(const Json& value, Range& out);
// A list of keys, each [time, value] or [time, value, inTangent, outTangent].
std::optional<std::string> Read(const Json& value, Curve& out);

}  // namespace platform::detail
