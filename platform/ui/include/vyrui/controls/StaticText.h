#pragma once

#include <vyrui/controls/ControlView.h>

namespace vyrui::controls {

/// One line, centred vertically and cut short with an ellipsis; or several, wrapped, from the top.
class UI_StaticText : public UI_ControlView
{
public:
    void SetValue(UTF16String text);
    const UTF16String& GetValue() const { return mText; }

    void SetAlignment(pintrix::TextAlignment alignment);
    void SetIsMultiline(bool multiline);

    /// Of the text on one line.
    SizeF UI_GetRecommendedSize() const override;

private:
    QWidget* NewWidget(QWidget* parent) override;
    void UpdateWidget(QWidget& widget) override;

    UTF16String mText;
    pintrix::TextAlignment mAlignment = pintrix::TextAlignment::Left;
    bool mMultiline = false;
};

} // namespace vyrui::controls
