#pragma once

#include <vyrui/Images.h>
#include <vyrui/controls/ControlView.h>

namespace vyrui::controls {

/// Notifies at each click.
class UI_Button : public UI_ControlView
{
public:
    /// A button whose value is true looks pressed.
    void SetValue(bool value);
    bool GetValue() const { return mValue; }

    /// A click leaves the value of a spring-loaded button, which is the default, and reverses that of any other.
    void SetSpringLoaded(bool springLoaded) { mSpringLoaded = springLoaded; }

    /// The emphasis of the button that Return presses.
    void SetDefaultAppearance(bool isDefault);
    bool HasDefaultAppearance() const { return mDefaultAppearance; }

    /// Does what a click does; nothing while the button is disabled.
    void Click();

protected:
    UI_Button();

private:
    bool mValue = false;
    bool mSpringLoaded = true;
    bool mDefaultAppearance = false;
};

class UI_TextButton : public UI_Button
{
public:
    void SetText(UTF16String text);
    const UTF16String& GetText() const { return mText; }

    /// Centred by default.
    void SetAlignment(pintrix::TextAlignment alignment);

    SizeF UI_GetRecommendedSize() const override;

private:
    QWidget* NewWidget(QWidget* parent) override;
    void UpdateWidget(QWidget& widget) override;

    UTF16String mText;
    pintrix::TextAlignment mAlignment = pintrix::TextAlignment::Center;
};

/// Assistive tools know it by its tool tip.
class UI_PictureButton : public UI_Button
{
public:
    void SetImageBaseName(UTF8String name);

    /// It is asked at each paint.
    void SetImageSupplyFunction(utility::ImageSupplyFunction supply);
    pintrix::Image GetImage() const;

    /// Otherwise the button has a face only while it is hovered or pressed. True by default.
    void SetDisplayBorderAlways(bool always);

private:
    QWidget* NewWidget(QWidget* parent) override;

    UTF8String mImageBaseName;
    utility::ImageSupplyFunction mSupplyImage;
    bool mBorderAlways = true;
};

} // namespace vyrui::controls
