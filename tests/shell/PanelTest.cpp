#include "support/PanelFixture.h"

namespace {

using namespace support;
using namespace vyrmediabrowser;
using testing::ElementsAre;

TEST_F(PanelTest, ShowsAFolderAndFindsItAgainAtTheNextStart)
{
    mFolder.WriteFile("day 1/a.mov");
    mFolder.WriteFile("day 1/b.mov");
    mFolder.MakeFolder("day 2");
    ShowPanel();
    Open(mFolder.Path("day 1/b.mov"));
    EXPECT_THAT(ShownNames(), ElementsAre(u"a.mov", u"b.mov"));
    EXPECT_THAT(SelectedNames(), ElementsAre(u"b.mov"));
    SwitchTo(MediaBrowserViewType_List);
    const auto parent = Tree().GetSelectedRows().at(0)->GetParentRow();
    Click(SpotOfRow(Tree(), parent));
    WaitForContainer(mFolder.Path());
    Click(SpotOfTriangle(Tree(), parent));
    EXPECT_FALSE(parent->IsOpen());

    ReopenPanel();
    EXPECT_EQ(mPanel->GetCurrentDirPath(), mFolder.Path());
    EXPECT_EQ(mPanel->GetActiveViewIndex(), MediaBrowserViewType_List);
    EXPECT_THAT(ShownNames(), ElementsAre(u"day 1", u"day 2"));
}

} // namespace
