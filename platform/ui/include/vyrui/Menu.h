#pragma once

#include <vyrui/Types.h>

#include <memory>
#include <vector>

namespace vyrui::ui {

class UI_Node;

/// The entries of a context menu. Texts are plain.
class UI_Menu
{
public:
    struct Item
    {
        /// Empty for a separator. One that would come first, last or after another is not shown.
        UTF16String mText;
        unsigned mID = 0;
        bool mEnabled = true;
    };

    void AppendItem(UTF16String text, unsigned id, bool enabled = true)
    {
        mItems.push_back({std::move(text), id, enabled});
    }

    const std::vector<Item>& GetItems() const { return mItems; }

private:
    std::vector<Item> mItems;
};

using MenuPtr = std::unique_ptr<UI_Menu>;

MenuPtr CreateOSMenu();

/// What `UI_DoContextMenu` answers when nothing was chosen.
inline constexpr unsigned kMenuDismissed = 0;

/// Shows the menu at a point of the node, and answers the id that the user chose. Any input capture is cancelled
/// first. An empty menu, or a node that is in no window, shows nothing. When the node or an ancestor closes while the
/// menu is open, the menu closes with it, and the answer is `kMenuDismissed`.
unsigned UI_DoContextMenu(const UI_Menu& menu, UI_Node& node, PointF point);

} // namespace vyrui::ui
