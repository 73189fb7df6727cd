/*
 * Claims a folder that holds DCIM and answers for it with one flat list of the media files found
 * below. `CanProvideFor` makes the claim, `ReadContent` collects and sends the items, and the last
 * two methods supply a button and a view that does its own reading of the card.
 */
#include "CardProvider.h"

#include "CardView.h"
#include "MediaFiles.h"

#include <KRB/Paths.h>
#include <PVD/FileItems.h>
#include <vyrcore/Localizer.h>
#include <vyrui/Images.h>

namespace host {

/// Defined by the build.
vyrcore::utility::ModuleHandle GetResources();

using namespace PVD;
using vyrcore::ZString;

CardProvider::CardProvider()
    : Provider({.mIdentification = kCardProviderID,
                .mUIString = ZString("$$$/Host/Card/Name=Camera Card"),
                .mColumns = GetFileColumns()})
{}

Suitability CardProvider::CanProvideFor(const UTF16String&, const TypeErasedValue& state,
                                        const DirectoryContents& contents, const AbortFunction&) const
{
    // This is asked about every file of a folder, so the disk comes last.
    return !IsFileState(state) && contents.HasFolder(u"DCIM") ? Suitability::Preferred : Suitability::None;
}

void CardProvider::ReadContent(const ContentQuery& query, ContentReply reply)
{
    reply.ReportProgress(ZString("$$$/Host/Card/Reading=Reading the card..."), kUnknownProgress);

    // For "/media/card" the prefix is 12 characters with its slash, so "/media/card/DCIM/A/1.mp4"
    // gets the key "DCIM/A/1.mp4".
    const std::size_t prefixLength = KRB::PathUtils::AddTrailingSlash(query.mPath).size();
    FileItemFactory factory(query.mFields);
    ItemMap items;
    // The search is handed the reply's abort state, so it can give up part of the way.
    for (const MediaFile& file : FindMediaFiles(query.mPath, [&] { return reply.IsAborted(); })) {
        // Names recur from folder to folder, so the key is the path within the card.
        items.emplace(file.mPath.substr(prefixLength),
                      factory.Make(file.mPath, KRB::PathUtils::GetFullFilePart(file.mPath), FileState::File,
                                   file.mStatus, file.mCompanions));
    }
    // An empty card gets both the message and an answer with no items.
    if (items.empty())
        reply.ReportUnavailable(ZString("$$$/Host/Card/Empty=There are no clips on this card."));
    reply.Answer(std::move(items));
}

std::optional<CustomUIButton> CardProvider::GetCustomUIButton() const
{
    const auto image = vyrui::utility::OS_ResourceManager(GetResources()).LoadImage("Card");
    return CustomUIButton{.mSupplyImage = [image](auto& message) { message.mImage = image; },
                          .mImageBaseName = "Card",
                          .mToolTip = ZString("$$$/Host/Card/Summary=Card Summary")};
}

boost::intrusive_ptr<CustomUIView> CardProvider::CreateCustomUIView(const UTF16String& path,
                                                                    const TypeErasedValue& state)
{
    auto view = vyrcore::utility::MakeRef<CardView>();
    // This starts the reading on a worker, so the view is returned at once and fills in later.
    view->SetPath(path, state);
    return view;
}

} // namespace host
