#pragma once

#include "EventLoop.h"
#include "Trials.h"
#include "Window.h"

#include <vyrmediabrowser/MediaBrowserView.h>
#include <vyrmediaui/PlayerOwner.h>

#include <QTemporaryDir>

#include <optional>

namespace bench {

/// The real panel in a window, set up as the host program does it, with a fresh profile. It starts in the empty folder.
class Panel
{
public:
    Panel(const Data& data, View view, Mode mode = Mode::Plain);
    ~Panel();

    vyrmediabrowser::MediaBrowserView* operator->() const { return mPanel.get(); }
    const Window& GetWindow() const { return *mWindow; }

    /// The player that was made last; null before the first.
    vyrmediaui::PlayerOwner* GetPlayer() const { return mPlayer.get(); }

    Timing Open(const Folder& folder) const;
    void Show(View view) const;

    vyrmediabrowser::ItemList GetSelected() const;

    /// Every item of the active view, in its order. Nothing is selected afterwards.
    vyrmediabrowser::ItemList GetShown() const;

    /// Whether one of the panel's labels holds the text.
    bool Says(vyrcore::UTF16View text) const;

private:
    QTemporaryDir mProfile;
    boost::intrusive_ptr<vyrmediabrowser::MediaBrowserView> mPanel;
    vyrmediaui::PlayerOwnerPtr mPlayer;
    std::optional<Window> mWindow;
};

} // namespace bench
