// How the panel shows that a container is slow to read, or can't be read.

#include <vyrmediabrowser/MediaBrowserView.h>

#include <vyrcore/Localizer.h>
#include <vyrcore/RecursiveMutex.h>
#include <vyrui/NodeManager.h>
#include <vyrui/controls/ProgressBar.h>
#include <vyrui/controls/StaticText.h>

#include <algorithm>
#include <cmath>

namespace vyrmediabrowser {
namespace {

using Lock = vyrcore::threads::RecursiveMutex::ScopedLock;

constexpr auto kReadingText = "$$$/Halvoren/SharedView/MediaBrowser/MediaBrowserView/Reading=Reading...";

// Most containers are there sooner, and then nothing flickers.
constexpr float kShowDelaySeconds = 3.5f;
constexpr float kProgressIntervalSeconds = 0.2f;
constexpr float kUnavailableIntervalSeconds = 0.1f;

constexpr int kProgressSteps = 100;
// Any negative fraction counts as unknown when it is read, not just this value.
constexpr double kUnknownFraction = -1;

/// What the providers last reported, to whichever panel.
struct ProgressReport
{
    UTF16String mText;
    // Set apart from the progress: a provider can fill it without mIsReported becoming true. Only
    // the start of a request empties it.
    UTF16String mUnavailableText;
    double mFraction = kUnknownFraction;
    bool mIsReported = false; ///< Since the current request started.
};

// One instance serves all panels, so both the report and the requester are read and written under
// mMutex.
struct ProgressState
{
    vyrcore::threads::RecursiveMutex mMutex;
    ProgressReport mReport;
    /// The panel whose request started last, which alone ends the report. Only compared, never followed.
    const void* mRequester = nullptr;
};

// Never destroyed: a provider may still be reporting when the process exits.
ProgressState& GetProgressState()
{
    // The language makes this initialisation happen once, even if two threads get here first
    // together.
    static auto* const sState = new ProgressState;
    return *sState;
}

ProgressReport CopyReportForTimer()
{
    auto& state = GetProgressState();
    const Lock lock(state.mMutex, "vyrmediabrowser::MediaBrowserView::UI_DoTimerNotify");
    // The copy is made before the lock is released, so the timer handlers can work on the controls
    // without holding the mutex.
    return state.mReport;
}

int NewTimerID()
{
    return vyrui::ui::UI_NodeManager::Get().GetUniqueTimerID();
}

} // namespace

// Writes only to the shared report and touches no control. The panel picks the values up on its
// next progress tick.
void MediaBrowserView::OnGetContentProgress(const UTF16String& text, const double& fraction)
{
    auto& state = GetProgressState();
    const Lock lock(state.mMutex, "vyrmediabrowser::MediaBrowserView::OnGetContentProgress");
    state.mReport.mIsReported = true;
    state.mReport.mText = text;
    // NaN has to be caught first, since std::min would pass it through and it is not less than
    // zero either. So 1.2 becomes 1.0, NaN becomes -1, and -0.5 stays as it is and is later read
    // as unknown.
    state.mReport.mFraction = std::isnan(fraction) ? kUnknownFraction : std::min(fraction, 1.0);
}

void MediaBrowserView::OnGetContentUnavailable(const UTF16String& text)
{
    auto& state = GetProgressState();
    const Lock lock(state.mMutex, "vyrmediabrowser::MediaBrowserView::OnGetContentUnavailable");
    state.mReport.mUnavailableText = text;
}

void MediaBrowserView::OnStartGetContentProgress()
{
    // Fresh identifiers make a late tick of an earlier request match nothing in UI_DoTimerNotify.
    // Only the delay timer starts now; the progress timer gets its identifier here but is
    // installed when the delay is over.
    mShowDelayTimerID = NewTimerID();
    mProgressTimerID = NewTimerID();
    UI_InstallTimer(kShowDelaySeconds, mShowDelayTimerID);
    ActiveView().RefreshContent();

    const auto reading = vyrcore::ZString(kReadingText);
    {
        auto& state = GetProgressState();
        const Lock lock(state.mMutex, "vyrmediabrowser::MediaBrowserView::OnStartGetContentProgress");
        // Assigning a whole new report also resets the members not named: no unavailable text, an
        // unknown fraction and nothing reported. A text left by the previous container would
        // otherwise show up again.
        state.mReport = {.mText = reading};
        state.mRequester = this;
    }
    mProgressText->SetValue(reading);
    mProgressBar->SetProgress(0, kProgressSteps);
    mUnavailableText->SetValue({});
    mUnavailableText->UI_Hide(true);

    // The end of a request leaves this timer running, so the previous one may still be active and
    // has to go before its identifier is overwritten.
    StopTimer(mUnavailableTimerID);
    mUnavailableTimerID = NewTimerID();
    UI_InstallTimer(kUnavailableIntervalSeconds, mUnavailableTimerID);
}

void MediaBrowserView::OnEndGetContentProgress()
{
    // The third timer has one more tick, to show a text that came with the content.
    StopTimer(mShowDelayTimerID);
    StopTimer(mProgressTimerID);
    mProgressText->UI_Hide(true);
    mProgressBar->UI_Hide(true);
    mProgressBar->SetProgress(0, kProgressSteps);
    {
        // Another panel's request may have started since, and a panel that goes must not end what is reported for it.
        auto& state = GetProgressState();
        const Lock lock(state.mMutex, "vyrmediabrowser::MediaBrowserView::OnEndGetContentProgress");
        // If panel A starts, then panel B, and A ends first, the requester is B and the report
        // stays. When B ends, it matches and the report is closed.
        if (state.mRequester == this) {
            state.mReport.mIsReported = false;
            state.mRequester = nullptr;
        }
    }
    // The request is over, so a file that waited for this folder's content can be selected now.
    SelectPendingItem();
}

// Resets the caller's member as well, so stopping the same timer twice removes it only once.
void MediaBrowserView::StopTimer(int& timerID)
{
    if (timerID != kNoTimer)
        UI_RemoveTimer(std::exchange(timerID, kNoTimer));
}

bool MediaBrowserView::UI_DoTimerNotify(int timerID)
{
    // Stopped timers all hold kNoTimer in their members, so without this check that value would
    // match the first of them.
    if (timerID == kNoTimer)
        return false;
    if (timerID == mShowDelayTimerID)
        OnShowDelayTimer();
    else if (timerID == mProgressTimerID)
        OnProgressTimer();
    else if (timerID == mUnavailableTimerID)
        OnUnavailableTimer();
    else
        return false;
    return true;
}

void MediaBrowserView::OnShowDelayTimer()
{
    // The delay is meant to run out once per request, so the timer removes itself on its first
    // tick.
    StopTimer(mShowDelayTimerID);
    if (Shows(VisibleView_BottomBar)) {
        mProgressText->UI_Show(true);
        // Until a provider has reported, the text stands alone. OnProgressTimer adds the bar at
        // the first report.
        if (CopyReportForTimer().mIsReported)
            mProgressBar->UI_Show(true);
    }
    // Installed even when the bottom bar is off, because its ticks also pass progress on to the
    // active batch operation.
    UI_InstallTimer(kProgressIntervalSeconds, mProgressTimerID);
}

void MediaBrowserView::OnProgressTimer()
{
    const auto report = CopyReportForTimer();
    if (!report.mIsReported)
        return;

    // The text is visible only if the delay has passed with the bottom bar on, so it tells whether
    // the bar may appear too.
    if (mProgressText->UI_IsShown())
        mProgressBar->UI_Show(true);
    if (report.mFraction < 0) {
        mProgressBar->SetValueUnknown();
    } else {
        // A fraction of 0.426 becomes 42.6 and is rounded to step 43 of 100. When the fraction is
        // unknown, the batch operation gets no number and keeps its last one, but it still gets
        // the text below.
        mProgressBar->SetProgress(static_cast<int>(std::lround(report.mFraction * kProgressSteps)), kProgressSteps);
        PostToBatchOperation(KRB::UpdateOperationProgressMessage(static_cast<float>(report.mFraction)));
    }
    mProgressText->SetValue(report.mText);
    PostToBatchOperation(KRB::UpdateOperationDescriptionMessage(report.mText));
}

void MediaBrowserView::OnUnavailableTimer()
{
    const auto report = CopyReportForTimer();
    const bool hasText = !report.mUnavailableText.empty();
    // True only when the text has to appear or to go. With a text present and the control hidden
    // it is shown; with both present, or both absent, the control is left untouched.
    const bool isNews = hasText != mUnavailableText->UI_IsShown();
    if (isNews) {
        mUnavailableText->UI_Show(hasText);
        mUnavailableText->SetValue(report.mUnavailableText);
    }
    if ((isNews && hasText) || !report.mIsReported)
        StopTimer(mUnavailableTimerID);
}

} // namespace vyrmediabrowser
