#pragma once

#include <vyrui/controls/ControlView.h>

namespace vyrui::controls {

/// A field for one line. Each edit is reported as `Changing`, and Return as `Finished`.
class UI_TextEdit : public UI_InteractiveControlView
{
public:
    UI_TextEdit();

    void SetValue(UTF16String text);
    const UTF16String& GetValue() const { return mText; }

    bool UI_DoKeyboardEvent(ui::UI_Node* target, const ui::KeyboardEvent& event) override;

protected:
    QWidget* NewWidget(QWidget* parent) override;
    void UpdateWidget(QWidget& widget) override;

    void OnEdited(UTF16String text);
    virtual void OnReturn();

private:
    UTF16String mText;
};

} // namespace vyrui::controls
