/*
 * Types into a field through simulated clicks and keys and checks its value, caret, events and
 * drawing. A click gives the field focus, and text typed without focus is dropped, so the editing
 * tests begin with Click. The fixture connects the label, the placeholder and two counting
 * listeners before the first frame runs.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include "UiTestWorld.h"

namespace gyre::testing {
namespace {

using platform::Key;
using namespace platform::ui;

// A field in the middle of the screen with its text label and a placeholder.
class InputFieldTest : public UiTestWorld {
protected:
    InputFieldTest() {
        Image& box = ImageAt("Field", {0, 0}, {600, 80});
        field = &box.object().Add<InputField>();
        label = &Rect("Text", {0, 0}, {560, 80}, &box.object()).object().Add<Text>();
        hint = &Rect("Placeholder", {0, 0}, {560, 80}, &box.object()).object().Add<Text>();
        hint->text = "Your name";
        // Keeps the two texts, which lie over the box, from taking the clicks meant for the field.
        label->raycastTarget = hint->raycastTarget = false;
        field->textComponent = label;
        field->placeholder = hint;
        field->onValueChanged.AddListener([this] { ++changes; });
        field->onEndEdit.AddListener([this] { ++endings; });
        Frames(1);
    }
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* hint = nullptr;
    int changes = 0;
    int endings = 0;
};

TEST_F(InputFieldTest, TypedTextGoesInOnlyWhileFocused) {
    Type("ignored");
    EXPECT_EQ(field->Value(), "");
    EXPECT_TRUE(hint->enabled());
    Click({960, 540});
    EXPECT_TRUE(field->isFocused());
    Type("Li");
    Type(" 明");
    EXPECT_EQ(field->Value(), "Li 明");
    EXPECT_EQ(label->text, "Li 明");
    // Counted in code points: the text is 4 of them but 6 bytes of UTF-8.
    EXPECT_EQ(field->caretPosition(), 4);
    EXPECT_FALSE(hint->enabled());
    // One event for each Type call that changed the text, not one for each character.
    EXPECT_EQ(changes, 2);
}

TEST_F(InputFieldTest, BackspaceRemovesTheCodePointBeforeTheCaret) {
    Click({960, 540});
    Type("ab明c");
    Press(Key::Backspace);
    EXPECT_EQ(field->Value(), "ab明");
    Press(Key::Backspace);
    EXPECT_EQ(field->Value(), "ab");  // the whole Chinese character, not one byte of it
    Press(Key::Left);
    Type("X");
    EXPECT_EQ(field->Value(), "aXb");
    // From \"aXb\" with the caret at 2, the first press removes X, the second removes a, and the
    // third finds the caret at 0 and changes nothing.
    Press(Key::Backspace);
    Press(Key::Backspace);
    Press(Key::Backspace);  // nothing left before the caret
    EXPECT_EQ(field->Value(), "b");
    EXPECT_EQ(field->caretPosition(), 0);
}

TEST_F(InputFieldTest, AHeldBackspaceRepeatsAfterADelay) {
    Click({960, 540});
    Type("0123456789abcdefghij");
    Frame(platform::InputEvent::KeyDown(Key::Backspace));
    EXPECT_EQ(field->Value(), "0123456789abcdefghi");
    Seconds(0.4f);
    EXPECT_EQ(field->Value(), "0123456789abcdefghi") << "not yet repeating";
    // The press removed one character and the five repeats remove five more, so 20 - 1 - 5 = 14
    // remain. Stopping midway between 0.7 and 0.75 keeps small timing differences from changing
    // the count.
    Seconds(0.32f);  // held about 0.72 s: repeats at 0.5, 0.55, 0.6, 0.65 and 0.7
    EXPECT_EQ(field->Value(), "0123456789abcd");
    Frame(platform::InputEvent::KeyUp(Key::Backspace));
    Seconds(1);
    EXPECT_EQ(field->Value(), "0123456789abcd");
}

TEST_F(InputFieldTest, TheCharacterLimitCountsCodePoints) {
    field->characterLimit = 4;
    Click({960, 540});
    Type("张三");
    // Text that is too long is cut to the room left, not refused: two of these four characters
    // still fit.
    Type("李四王五");
    EXPECT_EQ(field->Value(), "张三李四");
    Press(Key::Backspace);
    Type("12");
    EXPECT_EQ(field->Value(), "张三李1");
    // Setting the value from code obeys the limit too.
    field->Value("abcdefg");
    EXPECT_EQ(field->Value(), "abcd");
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEdit) {
    Click({960, 540});
    Press(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endings, 1);
    Click({960, 540});
    Click({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endings, 2);
    Type("late");
    EXPECT_EQ(field->Value(), "");
}

TEST_F(InputFieldTest, TheCaretBlinksAtTheEndOfTheText) {
    Click({960, 540});
    Type("abc");
    int shown = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // Each visible item is a quad of 4 vertices, and the placeholder is hidden once there is
        // text. More than 16 vertices therefore means that the caret is showing.
        shown += Build().screen().vertices.size() > (1 + 3) * 4 ? 1 : 0;  // box, glyphs, caret
    }
    // The bounds are loose so that the blink's phase does not matter, yet a caret that is always
    // on (60) or always off (0) fails.
    EXPECT_GT(shown, 15);
    EXPECT_LT(shown, 45);
}

}  // namespace
}  // namespace gyre::testing
