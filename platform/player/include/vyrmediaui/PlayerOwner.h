#pragma once

#include <HSK/Project.h>
#include <vyrui/Node.h>

#include <optional>
#include <vector>

/// Players. Everything here is for the user-interface thread, and none of it waits for a decoder.
namespace vyrmediaui {

using vyrmediatypes::TickTime;

enum class PlayerState { Stopped = 0, Playing = 1 };

struct TimeRange
{
    TickTime mStart;
    TickTime mEnd;
};

/// Plays one clip into a node of its own.
class PlayerOwner : public virtual vyrcore::utility::RefCountedInterface
{
public:
    /// The node that shows the picture, from the picture's top left corner. Never null.
    virtual vyrui::ui::UI_Node* GetView() const = 0;

    virtual TickTime GetDuration() const = 0;
    virtual vyrmediatypes::FrameRate GetFrameRate() const = 0;

    /// From the clip's in point to its out point; nothing when it has neither.
    virtual std::optional<TimeRange> GetInOutRange() const = 0;

    /// The time is kept within the clip, and changes at once; the picture follows.
    virtual TickTime GetCurrentTime() const = 0;
    virtual void SetCurrentTime(TickTime time) = 0;

    virtual PlayerState GetState() const = 0;

    /// From the current time, or from the start when that is the end. It stops by itself at the end.
    virtual void Play() = 0;
    virtual void Stop() = 0;
    void TogglePlay();

    /// Stops for good and gives up the file. The view and the times stay valid.
    virtual void Close() = 0;

    /// Has the node repainted whenever the time or the state changes. No reference is taken.
    void RepaintOnChange(vyrui::ui::UI_Node& node);

protected:
    /// To be called after each change of the time or the state.
    void NotifyChanged() const;

private:
    std::vector<vyrui::ui::WeakNodePtr<vyrui::ui::UI_Node>> mNodesToRepaint;
};

using PlayerOwnerPtr = boost::intrusive_ptr<PlayerOwner>;

/// The platform's own player, in the form of a host's player-owner hook; null for an item that has no media file.
///
/// Its view becomes a shown child of `parent`, as large as `rect`, and fits the picture into whatever size it is
/// given later. It paints nothing until the first picture is there, and nothing outside a `visiblePart` that is not
/// empty. Unless it is `hoverOnly`, the space bar plays and pauses while it has the focus.
PlayerOwnerPtr CreatePlayerOwner(vyrui::ui::UI_SubView* parent, HSK::ProjectItemRef item, bool hoverOnly,
                                 KRB::ParamRect rect, KRB::ParamRect visiblePart);

} // namespace vyrmediaui
