#include <vyrui/Node.h>

#include "KeyboardFocus.h"
#include "NodeAccess.h"

#include <vyrcore/Error.h>

#include <algorithm>

namespace vyrui::ui {

using detail::KeyboardFocus;
using detail::NodeAccess;

UI_Container::UI_Container()
{
    mIsContainer = true;
}

UI_Container::~UI_Container()
{
    NodeAccess::Retire(*this);
    DeleteChildren();
    mIsContainer = false;
}

void UI_Container::ChildPushBack(UI_NodePtr child)
{
    VYR_REQUIRE(child && !child->UI_Contains(this));
    child->UI_RemoveFromParent();
    child->mParent = this;
    mChildren.push_back(child);
    if (mIsClosed)
        NodeAccess::Close(*child);
    else
        NodeAccess::SyncWidget(*child);
}

void UI_Container::ChildRequestRemove(UI_Node* child)
{
    if (!child || child->mParent != this)
        return;
    const UI_NodePtr leaving = child;
    KeyboardFocus::Get().TakeFrom(*child);
    NodeAccess::ReleaseWidget(*child);

    // From the back, where `DeleteChildren` takes them. The calls above may have removed it already.
    if (const auto place = std::find(mChildren.rbegin(), mChildren.rend(), leaving); place != mChildren.rend()) {
        mChildren.erase(std::next(place).base());
        child->mParent = nullptr;
    }
}

void UI_Container::DeleteChildren()
{
    while (!mChildren.empty())
        ChildRequestRemove(mChildren.back().get());
}

} // namespace vyrui::ui
