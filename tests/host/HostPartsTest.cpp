/*
 * Tests the text order of a list, a provider and summary view for camera cards, and an importer
 * that works through requests. The card and importer tests write real files into a temporary
 * folder, start the work, and call Settle before judging results that arrive later. The importer
 * fixture gathers answers in mImported in order of arrival, so its comparisons check order as well
 * as content.
 */
#include "CardProvider.h"
#include "CardView.h"
#include "Importer.h"
#include "ListOrder.h"
#include "platform/providers/ProviderTest.h"
#include "support/Support.h"
#include "support/TestClips.h"

#include <KRB/Paths.h>

namespace host {
namespace {

using namespace testing;
using vyrcore::UTF16String;
using vyrcore::UTF16View;

TEST(ListOrderTest, OrdersEveryPairAsThisListDoes)
{
    // Must stay strictly ascending and without duplicates, because a text's position is its
    // expected rank. Sizes go by amount, so "1023 bytes" precedes "1.00 KB", whereas "1.5 KB.mov"
    // is ordered as ordinary text.
    const std::vector<UTF16View> ascending{
        u"",
        // Sizes.
        u"1 byte", u"2 bytes", u"1023 bytes", u"1.00 KB", u"1.09 KB", u"1.50 KB", u"999.99 KB", u"1.00 MB", u"10.00 MB",
        u"2.25 GB",
        // What only resembles one must not make the order run in a circle.
        u" x", u"1", u"1.5 KB.mov", u"2 KBs", u"2026-01-09 10:00:00", u"2026-01-10 09:00:00",
        u"99999999999999999999999999998", u"99999999999999999999999999999", u"_a",
        // Equal numbers and letters are told apart only when nothing else differs.
        u"Take", u"take", u"take 0", u"take 01", u"take 1", u"take 1a", u"take 01b", u"take 9", u"Take 10", u"take-2",
        u"take2", u"takes", u"éa", u"Éb", u"\xDCFF"};

    for (std::size_t i = 0; i < ascending.size(); ++i) {
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            // Comparing both ways round, and each text with itself, shows that the order is
            // strict: where i equals j the answer must be false.
            EXPECT_EQ(SortsBefore(ascending[i], ascending[j]), i < j)
                << vyrcore::ToUTF8(ascending[i]) << " | " << vyrcore::ToUTF8(ascending[j]);
        }
    }
}

class CardTest : public PVD::ProviderTest
{
protected:
    CardTest()
    {
        // The two clips of 1024 bytes add up to the 2.00 KB expected of the summary, and only the
        // first has a companion file.
        mFolder.WriteFileOfSize("card/DCIM/100/clip.mov", 1024);
        mFolder.WriteFile("card/DCIM/100/clip.xmp");
        mFolder.WriteFileOfSize("card/DCIM/101/clip.mov", 1024);
        mFolder.WriteFile("card/SOUND/take.wav");
        mFolder.WriteFile("card/.trash/old.mov");
        // A link to the parent folder would send a walk that follows it round in circles, and the
        // pipe has a clip's name without being a regular file. Neither may appear in the listing.
        mFolder.MakeLink("card/DCIM/loop", "..");
        mFolder.MakePipe("card/DCIM/pipe.mov");
    }
    // Registration goes through static functions of ProviderHost and so outlasts the fixture;
    // without this, later tests would still be offered the card provider.
    ~CardTest() override { PVD::ProviderHost::WithdrawProvider(mCard); }

    PVD::ProviderWrapper* const mCard = PVD::ProviderHost::RegisterProvider(std::make_shared<CardProvider>());
};

TEST_F(CardTest, IsPreferredForACardAndListsAllItsClipsWithTheirCompanions)
{
    // The folder that merely contains a card is not taken for one, so only the directory provider
    // is offered there.
    EXPECT_THAT(ProvidersOf(mFolder.Path()), ElementsAre(Directory()));
    EXPECT_THAT(ProvidersOf(mFolder.Path("card")), ElementsAre(mCard, Directory()));

    const auto items = ContentOf(mFolder.Path("card"), {PVD::kExtraPathField});
    ASSERT_THAT(Keys(items), ElementsAre(u"DCIM/100/clip.mov", u"DCIM/101/clip.mov", u"SOUND/take.wav"));
    const PVD::ItemFields& clip = items->at(u"DCIM/100/clip.mov");
    EXPECT_EQ(clip.GetName(), u"clip.mov");
    EXPECT_EQ(clip.Get(PVD::kExtraPathField),
              PVD::TypeErasedValue(PVD::ValueList{PVD::TypeErasedValue(mFolder.Path("card/DCIM/100/clip.xmp"))}));
    EXPECT_TRUE(items->at(u"DCIM/101/clip.mov").Get(PVD::kExtraPathField).empty());
}

TEST_F(CardTest, ItsViewSumsUpTheCardThatWasAskedForLast)
{
    mFolder.WriteFile("other/DCIM/photo.jpg");
    const auto view = vyrcore::utility::MakeRef<CardView>();
    // The second path replaces the first before any waiting, so a late result for "other" would
    // show up as one photo instead of 0.
    view->SetPath(mFolder.Path("other"), {});
    view->SetPath(mFolder.Path("card"), {});
    support::Settle();
    EXPECT_THAT(view->GetSummary(), ElementsAre(Pair(u"Videos", u"2"), Pair(u"Photos", u"0"), Pair(u"Sounds", u"1"),
                                                Pair(u"Companion files", u"1"), Pair(u"Media size", u"2.00 KB")));
}

class ImporterTest : public Test
{
protected:
    UTF16String Still(const std::string& name) const
    {
        const UTF16String path = mFolder.WriteFile(name);
        support::WriteStill(mFolder.NativePath(name));
        return path;
    }

    void Import(Importer::Paths paths, Importer::RequestFunction request = {},
                Importer::Stills stills = Importer::Stills::Singly)
    {
        // Items are appended across calls and batches, but only the latest progress is kept.
        mImporter->Import(std::move(paths), stills, std::move(request),
                          [this](const auto& items, const auto& progress) {
                              std::ranges::transform(items, std::back_inserter(mImported), GetFilePath);
                              mProgress = progress;
                          });
    }

    const support::TemporaryFolder mFolder;
    // Optional so that a test can destroy the importer while a request is still unanswered.
    std::optional<Importer> mImporter{std::in_place};
    Importer::Paths mImported;
    Importer::Progress mProgress;
};

TEST_F(ImporterTest, LosesNothingWhenThePanelDropsARequest)
{
    // The expected order is numeric, with 2.png before 10.png, which a plain text order would
    // reverse.
    Importer::Paths expected{Still("first.png")};
    for (int number = 1; number <= 40; ++number)
        expected.push_back(Still("reel/day/" + std::to_string(number) + ".png"));
    mFolder.WriteFile("reel/broken.mov", "junk");
    mFolder.WriteFile("reel/notes.txt");

    int requests = 0;
    // Returning without calling the completion leaves the request unanswered; its paths must be
    // asked for again, or they would be missing from mImported.
    const auto dropEveryOther = [&](const Importer::Paths& paths, const auto& completion, auto) {
        if (++requests % 2 == 0)
            return;
        HSK::ProjectItems items;
        for (const auto& path : paths)
            ImportFile(path, items);
        completion(items);
    };
    Import({expected.front()});
    Import({mFolder.Path("reel")}, dropEveryOther);
    support::Settle();

    // The second request is the first to be dropped, so a count above 2 proves that the importer
    // went on after a drop.
    EXPECT_GT(requests, 2);
    EXPECT_EQ(mImported, expected);
    // The 40 matches the reel's stills and the 1 the broken movie; first.png belongs to the
    // earlier import, and notes.txt is not counted.
    EXPECT_THAT(mProgress, FieldsAre(40, 1, true));
}

TEST_F(ImporterTest, ASequenceRunsOnFromTheChosenStill)
{
    Still("shot8.png");
    Still("other10.png");
    // shot8 lies before the chosen still and other10 has another name, so both stay out. shot10
    // follows shot9 by number, though not as text.
    const Importer::Paths sequence{Still("shot9.png"), Still("shot10.png")};
    Import({sequence.front()}, {}, Importer::Stills::AsSequence);
    support::Settle();
    EXPECT_EQ(mImported, sequence);
}

TEST_F(ImporterTest, AnAnswerAfterItHasGoneReachesNobody)
{
    vyrmediabrowser::ProjectItemsCompletion held;
    Import({Still("late.png")}, [&](const auto&, auto completion, auto) { held = std::move(completion); });
    support::Settle();
    ASSERT_TRUE(held);
    mImporter.reset();
    // Giving up the unanswered completion after the importer has been destroyed must not call back
    // into it either.
    held.clear();
    support::Settle();
    EXPECT_THAT(mImported, IsEmpty());
}

} // namespace
} // namespace host
