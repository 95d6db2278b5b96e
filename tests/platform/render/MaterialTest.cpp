/*
 * Loads materials by name from JSON written into a test content folder, checking the parsed
 * fields, the sharing of a loaded material and the text of load errors. The last test points the
 * asset root at the project's content and loads every material listed there.
 */
#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ContentFolder.h"
#include "platform/content/Assets.h"

namespace platform {
namespace {

TEST(MaterialTest, ReadsItsFieldsAndSharesOneCopy) {
    gyre::testing::ContentFolder content;
    content.Write("materials/Glass.json", R"({"color": [0.5, 0.8, 1, 0.4], "blend": "Transparent", "lit": false})");
    auto first = Material::Load("Glass");
    ASSERT_TRUE(first) << first.error().Message();
    EXPECT_EQ(first.value()->color, (Color{0.5f, 0.8f, 1, 0.4f}));
    EXPECT_EQ(first.value()->blend, BlendMode::Transparent);
    EXPECT_FALSE(first.value()->lit);
    EXPECT_TRUE(first.value()->transparent());
    // Compares the two handles, not the fields: an equal but separate copy would not do.
    EXPECT_EQ(Material::Load("Glass").value(), first.value());
}

TEST(MaterialTest, BadFilesNameTheFileAndThePlace) {
    gyre::testing::ContentFolder content;
    content.Write("materials/Typo.json", R"({"colour": [1, 0, 0]})");
    content.Write("materials/Wrong.json", R"({"blend": "Glowing"})");
    content.Write("materials/Pictured.json", R"({"texture": "sprite:Nowhere"})");
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case c : {Case{"Typo", "materials/Typo.json: /colour: unknown field"},
                         Case{"Wrong", "materials/Wrong.json: /blend"},
                         Case{"Pictured", "missing sprite \"Nowhere\""},
                         Case{"Absent", "materials/Absent.json: /: not found"}}) {
        auto loaded = Material::Load(c.name);
        ASSERT_FALSE(loaded) << c.name;
        // Matches part of the message, so the Wrong case fixes the file and the place but leaves
        // the wording after /blend free.
        EXPECT_NE(loaded.error().Message().find(c.message), std::string::npos) << loaded.error().Message();
    }
}

// The content validator reads templates and scenes; the materials they name are checked here.
TEST(MaterialTest, EveryContentMaterialLoads) {
    const char* root = std::getenv("GYRE_CONTENT");
    // GYRE_CONTENT selects another content folder; unset or empty, the one in the source tree is
    // used. The check for an empty list matters because the loop below would otherwise pass
    // without loading anything.
    Assets::Root(root && *root ? root : GYRE_SOURCE_DIR "/content");
    const auto names = Assets::List("material");
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
        auto loaded = Material::Load(name);
        EXPECT_TRUE(loaded) << loaded.error().Message();
    }
}

}  // namespace
}  // namespace platform
