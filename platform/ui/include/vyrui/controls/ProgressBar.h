#pragma once

#include <vyrui/Timer.h>
#include <vyrui/controls/ControlView.h>

namespace vyrui::controls {

class UI_ProgressBar : public UI_ControlView
{
public:
    void SetProgress(int done, int total);
    int GetProgress() const { return mDone; }

    /// Until the next `SetProgress` the bar only shows that work goes on. It moves only while it can be seen.
    void SetValueUnknown();
    bool IsValueUnknown() const { return mUnknown; }

    void UI_NodeChanged(ui::NodeChange change) override;

private:
    QWidget* NewWidget(QWidget* parent) override;
    void UpdateWidget(QWidget& widget) override;
    void WidgetWillGo() override;

    int mDone = 0;
    int mTotal = 100;
    bool mUnknown = false;
    unsigned mAnimationStep = 0;
    ui::Timer mAnimation;
};

} // namespace vyrui::controls
