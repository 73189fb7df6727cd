/*
 * Switches between playing and stopped, and keeps weak references to the nodes that are repainted
 * when the player changes.
 */
#include <vyrmediaui/PlayerOwner.h>

namespace vyrmediaui {

void PlayerOwner::TogglePlay()
{
    if (GetState() == PlayerState::Playing)
        Stop();
    else
        Play();
}

void PlayerOwner::RepaintOnChange(vyrui::ui::UI_Node& node)
{
    // Drops nodes that have gone, and this one if known, so that registering twice doesn't list it
    // twice.
    std::erase_if(mNodesToRepaint, [&](const auto& known) { return !known.Get() || known.Get() == &node; });
    mNodesToRepaint.emplace_back(&node);
}

void PlayerOwner::NotifyChanged() const
{
    for (const auto& weak : mNodesToRepaint) {
        if (auto* node = weak.Get())
            node->UI_Invalidate();
    }
}

} // namespace vyrmediaui
