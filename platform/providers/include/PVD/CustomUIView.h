#pragma once

#include <PVD/Items.h>
#include <vyrui/Node.h>

namespace PVD {

/// A provider's own view of a container, which the panel shows beside the content.
class CustomUIView : public vyrui::ui::UI_SubView
{
public:
    /// After it was attached to the panel, and before it is taken out again.
    virtual void OnInstalled() {}
    virtual void OnRemoving() {}

    virtual float GetPreferredWidth() const = 0;

    /// The panel has gone on to another container of the same provider, or this one has changed.
    virtual void SetPath(const UTF16String& path, const TypeErasedValue& state) = 0;
};

} // namespace PVD
