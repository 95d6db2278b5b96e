#pragma once
// How far content may nest before it is refused: every walk over a document recurses, and
// hand-written content never comes near these.
namespace platform::detail {

inline constexpr int kMaxJsonDepth = 128;     // lists and objects in one file
inline constexpr int kMaxObjectDepth = 64;    // scene objects in an expanded template or scene
inline constexpr int kMaxTemplateChain = 32;  // templates that include templates

}  // namespace platform::detail
