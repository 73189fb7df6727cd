#pragma once

#include <vyrui/controls/ControlView.h>

namespace vyrui::controls {

inline constexpr float kDefaultCheckSize = 14;

struct DrawCheckBoxParams
{
    /// The box lies at its left edge, centred vertically.
    RectF mLayoutRect;
    float mCheckSize = kDefaultCheckSize;
    bool mChecked = false;
};

/// A box with an optional text beside it. Notifies at each click.
class UI_Checkbox : public UI_ControlView
{
public:
    UI_Checkbox();

    static constexpr float GetDefaultCheckSize() { return kDefaultCheckSize; }

    /// The picture of a box, for a view that draws its own.
    static void Draw(pintrix::Pintrix* context, const DrawCheckBoxParams& params);

    void SetValue(bool checked);
    bool GetValue() const { return mChecked; }

    void SetText(UTF16String text);
    const UTF16String& GetText() const { return mText; }

    SizeF UI_GetRecommendedSize() const override;

private:
    QWidget* NewWidget(QWidget* parent) override;
    void UpdateWidget(QWidget& widget) override;

    bool mChecked = false;
    UTF16String mText;
};

} // namespace vyrui::controls
