#pragma once

#include <PVD/DirectoryContents.h>
#include <PVD/MenuEntry.h>
#include <PVD/Replies.h>

#include <functional>

namespace vyrui::utility {
struct PictureSupplyMessage;
}

namespace PVD {

class CustomUIView;
class ProjectItemProvider;

inline const UTF16String kDirectoryProviderID = u"pvd.directory";

/// The identification that a host gives to its provider of P2 camera cards, if it has one.
inline const UTF16String kP2ProviderID = u"pvd.p2";

/// A field that the list view can show.
struct Column
{
    UTF16String mField;
    UTF16String mLabelKey; ///< A localisation key; empty for a field without a label.
    bool mIsDefault = true;
};

/// What never changes about a provider.
struct ProviderDescription
{
    UTF16String mIdentification; ///< Unique; it is kept in the user's settings.
    UTF16String mUIString;       ///< The name that the user sees.
    std::vector<Column> mColumns;
    bool mIsSelectable = true;    ///< The user can choose it for a container.
    bool mIsProjectBased = false; ///< Its containers are projects, or lie in one.
    bool mIsRestrictedToMediaOnlyViews = false;
    bool mChecksFilter = true; ///< The file-type filter applies to its items.

    /// It tells the tree what lies below its containers. Otherwise that is left to another provider of the path.
    bool mListsContainers = false;
};

/// How well a provider shows a container. Among equals, the one registered first is preferred.
enum class Suitability {
    None = 0,
    Alternative, ///< Only when the user chooses it, or there is no other.
    General,     ///< As the directory provider shows any folder.
    Preferred,
};

/// Answers true when the question need not be answered any more. May be empty.
using AbortFunction = std::function<bool()>;

/// What a provider is asked to read.
struct ContentQuery
{
    UTF16String mPath;
    TypeErasedValue mProviderState;
    FieldSet mFields;        ///< The path, the name and the state are wanted whether or not they are among these.
    bool mMediaOnly = false; ///< Of the tree's reads: projects don't count as containers.
};

/// The button in the option bar that shows and hides a provider's custom view.
struct CustomUIButton
{
    using ImageSupply = std::function<void(vyrui::utility::PictureSupplyMessage&)>;

    ImageSupply mSupplyImage;
    KRB::UTF8String mImageBaseName;
    UTF16String mToolTip;
};

/// A source of containers and their items, which a host registers with `ProviderHost`. A provider needs only
/// `CanProvideFor` and `ReadContent`; the defaults of the rest suit one whose items are files.
///
/// The three `Read` operations are called on worker threads, several at a time, and one that throws fails its
/// request. Everything else is called on the user-interface thread unless it says otherwise, and must be quick.
class Provider
{
public:
    /// The value of a field that holds a size.
    struct ByteSize_t
    {
        std::uint64_t mBytes = 0;

        friend bool operator==(const ByteSize_t&, const ByteSize_t&) = default;
    };

    explicit Provider(ProviderDescription description);
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;
    virtual ~Provider();

    const ProviderDescription& GetDescription() const { return mDescription; }

    /// Any thread. It is asked about every file of a folder too, since a file may be a container, so it should look
    /// at the name or the state (see `IsFileState`) before it looks at the disk. The state may be another provider's.
    virtual Suitability CanProvideFor(const UTF16String& path, const TypeErasedValue& state,
                                      const DirectoryContents& contents, const AbortFunction& isAborted) const = 0;

    /// The items of a container, for the content views.
    virtual void ReadContent(const ContentQuery& query, ContentReply reply) = 0;

    /// For the tree, of a provider that lists containers: those in a container, and whether there can be any.
    virtual void ReadContainers(const ContentQuery& query, ContentReply reply);
    virtual void ReadHasContainers(const ContentQuery& query, PossibleContentReply reply);

    /// Asked for every item of a container at once; whoever has slow work to do takes the reply to a worker.
    /// By default an icon, chosen by the item's `FileState` and the extension of its key.
    virtual void RequestThumbnail(const ProviderThumbnailRequestData& item, ThumbnailReply reply);

    /// The tallest thumbnail that it gives when asked for that height.
    virtual unsigned GetMaximumThumbnailHeight(unsigned height) const;

    /// Containers that some panels show beside the local drives.
    virtual ItemMap GetLibraryItems() const;

    /// Any thread. Null leaves the making of project items to the host's import.
    virtual const ProjectItemProvider* GetProjectItemProvider() const;

    /// Between the start and the stop, which are counted, a change of the path is announced on
    /// `KRB::kStation_DirectoryChange`. By default, folders of the file system are watched.
    virtual bool ShouldMonitorPath(const UTF16String& path) const;
    virtual void MonitorPath(const UTF16String& path, const TypeErasedValue& state);
    virtual void StopMonitoringPath(const UTF16String& path, const TypeErasedValue& state);

    /// Whether the container must be read again after a change of `changedPath`.
    /// By default, when that is the container or lies below it.
    virtual bool DependsOn(const UTF16String& container, const UTF16String& changedPath) const;

    /// Its own entries for the context menu of some items, each with its state; by default those for the favourites.
    /// The other two answer whether the identifier is one of the provider's.
    virtual std::vector<MenuEntry> GetMenuEntries(const std::vector<UTF16String>& paths, const ValueList& states) const;
    virtual bool OnMenuItemID(unsigned id, const std::vector<UTF16String>& paths, const ValueList& states);
    virtual bool OnMenuItemIDStatus(unsigned id, const std::vector<UTF16String>& paths, const ValueList& states,
                                    bool& enabled) const;

    /// What the tree appends to the name of a container that has versions.
    virtual std::optional<UTF16String> GetVersionInfo(const UTF16String& path, const TypeErasedValue& state) const;

    /// A view of its own, which the user can show beside the content.
    virtual bool HasCustomUI() const;
    virtual std::optional<CustomUIButton> GetCustomUIButton() const;
    virtual boost::intrusive_ptr<CustomUIView> CreateCustomUIView(const UTF16String& path,
                                                                  const TypeErasedValue& state);

private:
    const ProviderDescription mDescription;
};

} // namespace PVD
