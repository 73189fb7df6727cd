#pragma once

#include <PVD/FileItems.h>
#include <PVD/ProviderWrapper.h>

#include <memory>

namespace support {

/// A provider that does what a test tells it to. It is registered for as long as this object lives, so make it
/// before the panel. It serves the paths for which it was given items, in preference to the directory provider.
///
///     ScriptedProvider provider;
///     provider.SetItems(u"/card", ScriptedProvider::Files(u"/card", {u"a.mov", u"b.mov"}));
///     provider.Hold(ScriptedProvider::Read::Content);
///     Open(u"/card");
///     const auto held = provider.TakeHeld(ScriptedProvider::Read::Content, u"/card");
///     held.ReportProgress(u"Half way", 0.5);
///     held.Release();
///
/// User-interface thread only; a `HeldReply` may go to any.
class ScriptedProvider
{
public:
    using UTF16String = PVD::UTF16String;

    enum class Read { Content, Containers, HasContainers, Thumbnail };

    /// A request as the provider got it.
    struct Request
    {
        Read mRead = Read::Content;
        UTF16String mPath; ///< Of a thumbnail, the container's.
        PVD::TypeErasedValue mProviderState;
        PVD::FieldSet mFields;
        UTF16String mItemKey;      ///< Of a thumbnail.
        KRB::ParamDimension mSize; ///< Of a thumbnail.
    };

    /// A request that waits for the test.
    struct HeldReply
    {
        Request mRequest;
        std::function<void()> Release; ///< Answers with what the script held when the request came.
        std::function<void()> Fail;
        std::function<bool()> IsAborted;

        /// These two are for content only.
        std::function<void(const UTF16String& text, double fraction)> ReportProgress;
        std::function<void(const UTF16String& text)> ReportUnavailable;
    };

    struct MenuChoice
    {
        unsigned mID = 0;
        std::vector<UTF16String> mPaths;
        PVD::ValueList mStates;
    };

    using ThumbnailMaker = std::function<TXV::VideoFrameRef(const PVD::ProviderThumbnailRequestData&)>;
    using ProjectItemMaker = std::function<HSK::ProjectItemRef(const UTF16String& path, bool forPreview)>;
    using ViewMaker = std::function<boost::intrusive_ptr<PVD::CustomUIView>(const UTF16String& path,
                                                                            const PVD::TypeErasedValue& state)>;

    /// Named as it is identified, with the columns of files; it lists containers. Change what the test is about.
    static PVD::ProviderDescription Describe(const UTF16String& identification = u"scripted");

    /// Items keyed by their names, whose paths lie in `container`. A name that ends in "/" makes a folder.
    static PVD::ItemMap Files(const UTF16String& container, const std::vector<UTF16String>& names);

    /// Without a picture; its tool tip is "Scripted view".
    static PVD::CustomUIButton MakeButton();

    explicit ScriptedProvider(PVD::ProviderDescription description = Describe());
    ScriptedProvider(const ScriptedProvider&) = delete;
    ScriptedProvider& operator=(const ScriptedProvider&) = delete;
    ~ScriptedProvider();

    PVD::ProviderWrapper* GetWrapper() const { return mWrapper; }
    const UTF16String& GetIdentification() const { return mWrapper->GetIdentification(); }

    /// The container's containers are those of its items that are folders, or that were given items themselves.
    void SetItems(const UTF16String& container, PVD::ItemMap items,
                  PVD::Suitability suitability = PVD::Suitability::Preferred);
    void SetLibraryItems(PVD::ItemMap items);

    /// In place of the icons; it may answer no frame.
    void SetThumbnails(ThumbnailMaker make);
    void SetMaximumThumbnailHeight(unsigned height);

    /// Gives it a project-item provider, which it lacks at first. `make` runs on workers and may answer no item;
    /// without `canMake`, every path is taken to have one.
    void SetProjectItems(ProjectItemMaker make, std::function<bool(const UTF16String& path)> canMake = {});

    /// Gives it a custom view and a button for that; `make` may answer no view.
    void SetCustomView(ViewMaker make, std::optional<PVD::CustomUIButton> button = MakeButton());

    /// In place of the entries for the favourites, whose commands go on working.
    void SetMenuEntries(std::vector<PVD::MenuEntry> entries);

    /// The commands that were carried out, those for the favourites among them.
    std::vector<MenuChoice> GetMenuChoices() const;

    void SetVersionInfo(const UTF16String& path, UTF16String text);

    /// At first it wants every path monitored. It watches nothing: the test announces the changes.
    void SetShouldMonitor(bool should);
    static void AnnounceChange(const UTF16String& path);
    static void AnnounceVersion(const UTF16String& path, PVD::TypeErasedValue state);

    /// In order, each as often as it was started and not stopped.
    std::vector<UTF16String> GetMonitoredPaths() const;

    /// "+path" for each start and "-path" for each stop since the last call.
    std::vector<UTF16String> TakeMonitoringLog();

    /// The requests of that kind so far, held or not.
    std::vector<Request> GetRequests(Read read) const;

    /// From now on, requests of that kind wait for the test.
    void Hold(Read read);

    /// Takes the oldest held request of that kind, for that path when one is given. It runs the user-interface
    /// thread's posted calls until there is one, and throws when none comes.
    HeldReply TakeHeld(Read read, const UTF16String& path = {});

    /// Stops holding that kind, and answers those that wait, the oldest first.
    void ReleaseAll(Read read);

private:
    class Script;

    std::shared_ptr<Script> mScript;
    PVD::ProviderWrapper* mWrapper;
};

} // namespace support
