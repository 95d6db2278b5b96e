// The ragdoll authoring tool, run as the content author runs it, on a template of the test's own.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ContentFolder.h"
#include "platform/content/Assets.h"

namespace gyre::testing {
namespace {

// Each test gets a content folder with one figure template, runs the tool on it as a separate
// process, and judges it by its exit code and by the file it leaves.
class RagdollToolTest : public ::testing::Test {
protected:
    RagdollToolTest() {
        // The rigidbodies list starts empty, so the full body paths can only be in the file once
        // find has written them. The mesh filter is there to show that remove spares other
        // components.
        content.Write("templates/PF Figure.json", R"({"name": "Figure", "components": [
            {"type": "FXRagdoll", "rigRoot": "Rig", "rigidbodies": []}],
          "children": [{"name": "Rig", "children": [
            {"name": "Hips", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"},
                                            {"type": "MeshFilter", "primitive": "Box"}],
             "children": [{"name": "Chest", "components": [{"type": "Rigidbody", "isKinematic": true},
                                                           {"type": "CapsuleCollider", "isTrigger": true},
                                                           {"type": "ConeTwistJoint", "connectedBody": "..:Rigidbody"}]}]}]}]})");
    }

    int Run(const std::string& command) {
        // The quotes keep the shell from splitting paths at spaces; callers quote template names
        // in the command for the same reason.
        const std::string line = std::string("'") + GYRE_BINARY_DIR + "/ragdoll-tool' --content '" + content.root() +
                                 "' " + command + " > /dev/null 2>&1";
        const int status = std::system(line.c_str());
        // std::system gives a wait status from which the exit code has to be taken. A run ended by
        // a signal has none and gives -1, which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string File() {
        std::ifstream in(content.root() + "/templates/PF Figure.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ContentFolder content;
};

TEST_F(RagdollToolTest, FindListsTheRigsBodiesAndRemoveStripsThemFromTheFile) {
    ASSERT_EQ(Run("find 'PF Figure'"), 0);
    const std::string found = File();
    EXPECT_NE(found.find("\"Rig/Hips:Rigidbody\""), std::string::npos) << found;
    EXPECT_NE(found.find("\"Rig/Hips/Chest:Rigidbody\""), std::string::npos) << found;

    ASSERT_EQ(Run("remove 'PF Figure'"), 0);
    const std::string stripped = File();
    // Searching the text for type names also catches references: connectedBody and the list filled
    // by find both contain "Rigidbody", so they must be gone along with the components.
    for (const char* gone : {"Rigidbody", "BoxCollider", "CapsuleCollider", "ConeTwistJoint"}) {
        EXPECT_EQ(stripped.find(gone), std::string::npos) << gone << " in " << stripped;
    }
    EXPECT_NE(stripped.find("MeshFilter"), std::string::npos);  // the rest stays
    content.Write("scenes/SC Check.json", R"({"name": "SC Check", "children": [{"template": "PF Figure"}]})");
    EXPECT_FALSE(platform::Assets::Check("template", "PF Figure").has_value());  // the file still loads
}

TEST_F(RagdollToolTest, BadRequestsSayWhy) {
    // Code 1 answers a well-formed request that cannot be met, here an unknown template or one
    // without a ragdoll; 2 answers a bad command line, with an unknown verb or no template name.
    EXPECT_EQ(Run("find 'PF Nobody'"), 1);
    EXPECT_EQ(Run("bend 'PF Figure'"), 2);
    EXPECT_EQ(Run("find"), 2);
    content.Write("templates/PF Plain.json", R"({"name": "Plain"})");
    EXPECT_EQ(Run("find 'PF Plain'"), 1);
}

}  // namespace
}  // namespace gyre::testing
