/*
 * Declares the renderer's GLSL program texts as extern constant pointers to constant characters,
 * so each file that includes it shares one definition of every text.
 */
#pragma once
// GLSL 3.30 sources of the renderer's programs.
namespace platform::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kMaskFragment;
extern const char* const kSimpleVertex;
extern const char* const kSimpleFragment;
extern const char* const kFullScreenVertex;
extern const char* const kSkyFragment;
extern const char* const kPostFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::shaders
