/*
 * Drives a text field through simulated input and checks its text, focus and end-of-edit events.
 * SetUp builds the field with a label that mirrors its text, and records each committed string in
 * a list. The tests tap the field to focus it, then type or press keys, with a frame run after
 * each step so that the queued input is handled.
 */
#include "engine/ui/input_field.h"

#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace vantorel {
namespace {

class Field : public UIFixture {
  protected:
    void SetUp() override {
        UIFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* bg = ImageBox(canvas->transform(), {0, 0}, {600, 100}, "Field");
        field = bg->gameObject()->AddComponent<InputField>();
        GameObject* label = CreateUIObject("Label", bg->transform());
        label->GetComponent<RectTransform>()->FillParent(10, 10, 10, 10);
        text = label->AddComponent<Text>();
        field->textComponent = text;
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
        engine().RunFrame();
    }
    void Type(const std::string& s) {
        Input::state().PushText(s);
        engine().RunFrame();
    }
    // Queues press and release together, so one frame sees the complete keystroke.
    void Key(KeyCode k) {
        Input::state().PushKey(k, true);
        Input::state().PushKey(k, false);
        engine().RunFrame();
    }
    InputField* field = nullptr;
    Text* text = nullptr;
    std::vector<std::string> ends;
};

TEST_F(Field, CommitsOnReturn) {
    Tap({540, 960});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::state().textInputWanted);
    Type("Tiếng");
    Type(" Việt");
    Key(KeyCode::Backspace);  // removes the whole "t", not one byte of a letter
    EXPECT_EQ(field->text(), "Tiếng Việ");
    EXPECT_EQ(text->text, "Tiếng Việ");
    EXPECT_TRUE(ends.empty());
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::state().textInputWanted);
    EXPECT_EQ(ends, std::vector<std::string>{"Tiếng Việ"});
    // Typing after the edit ended goes nowhere.
    Type("x");
    EXPECT_EQ(field->text(), "Tiếng Việ");
}

TEST_F(Field, CommitsWhenThePressGoesElsewhereAndKeepsTheLimit) {
    field->characterLimit = 5;
    Tap({540, 960});
    Type("Chúc mừng");
    Type("\n\t");  // control characters are dropped
    // The limit counts characters, not bytes: the four letters and the space make 5, although the
    // accented letter takes more than one byte in UTF-8.
    EXPECT_EQ(field->text(), "Chúc ");
    Tap({100, 100});  // empty screen
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Chúc "});
    // Hiding the field while editing also ends the edit.
    Tap({540, 960});
    field->gameObject()->SetActive(false);
    // The second edit typed nothing, yet ending it still reports, so the listener must expect
    // unchanged text.
    EXPECT_EQ(ends.size(), 2u);
}

}  // namespace
}  // namespace vantorel
