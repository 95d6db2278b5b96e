#pragma once
// How far content may nest before it is refused: every walk over a document recurses, and
// hand-written content never comes near these.
#include <string>
#include <string_view>

namespace platform::detail {

inline constexpr int kMaxJsonDepth = 128;     // lists and objects in one file
inline constexpr int kMaxObjectDepth = 64;    // scene objects in an expanded template or scene
inline constexpr int kMaxTemplateChain = 32;  // templates that include templates

// Whether a JSON text nests lists and objects deeper than kMaxJsonDepth, found without parsing it:
// parsing, copying and destroying a parsed value all recurse. Every reader of outside JSON asks first.
bool NestedTooDeep(std::string_view text);
// The reason to give for such a text.
std::string NestedTooDeepReason();

}  // namespace platform::detail
