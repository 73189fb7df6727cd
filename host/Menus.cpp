/*
 * Fills the menu bar with entries that drive the panel, and the workspace where the host does the
 * work. An entry pairs a command with an optional query for its status, and AddCommand joins the
 * two to a Qt action. The Asking and Ask helpers turn the panel's different status calls into such
 * queries, and the Fill functions build one menu each. The status shown isn't kept up to date
 * while a menu is closed, so commands are checked again as they run. The entries refer to the
 * panel and the workspace for as long as the menus exist.
 */
#include "Menus.h"

#include "Texts.h"

#include <PVD/ProviderWrapper.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <algorithm>

namespace host {
namespace {

using namespace vyrmediabrowser;
using Panel = MediaBrowserView;

// The defaults suit a command that is available and has no mark. Queries that may get no answer
// start from a disabled status instead.
struct Status
{
    bool mEnabled = true;
    bool mChecked = false;
};

using Command = std::function<void()>;
using Query = std::function<Status()>;

/// A status can cost a walk through a huge selection, so it is asked for only when it matters: as the menu opens, and
/// before the command runs. While the menu is closed its entries are enabled, and their shortcuts therefore live.
QAction* AddCommand(QMenu& menu, const QString& text, const QKeySequence& shortcut, const Command& command,
                    const Query& query = {})
{
    QAction* action = menu.addAction(text);
    action->setShortcut(shortcut);
    // Listens to triggered and not to toggled, because setChecked below emits toggled, and merely
    // opening the menu would then run the command. The query is repeated here since a shortcut can
    // arrive while the menu is closed and the entry enabled regardless.
    QObject::connect(action, &QAction::triggered, [command, query] {
        if (!query || query().mEnabled)
            command();
    });
    if (query) {
        // With the action as context, the connection ends when the action is destroyed.
        QObject::connect(&menu, &QMenu::aboutToShow, action, [action, query] {
            const Status status = query();
            action->setEnabled(status.mEnabled);
            // Shows only on entries that AddChoice has made checkable.
            action->setChecked(status.mChecked);
        });
        // Qt doesn't fire the shortcut of a disabled action, so one that was disabled for display
        // would stay dead until the menu is opened again.
        QObject::connect(&menu, &QMenu::aboutToHide, action, [action] { action->setEnabled(true); });
    }
    return action;
}

void AddChoice(QMenu& menu, const QString& text, const QKeySequence& shortcut, const Command& command,
               const Query& query)
{
    // Qt flips the mark itself on a click, whatever the command did. The query puts it right the
    // next time the menu opens, so the panel's state is what counts.
    AddCommand(menu, text, shortcut, command, query)->setCheckable(true);
}

/// For a setting that the panel doesn't report: the entry itself remembers it.
void AddSwitch(QMenu& menu, const QString& text, bool isOn, const std::function<void(bool)>& set)
{
    QAction* action = menu.addAction(text);
    action->setCheckable(true);
    // Set before the connection is made, so the starting value isn't sent to the panel as a
    // change. The panel must already be in that state.
    action->setChecked(isOn);
    QObject::connect(action, &QAction::toggled, set);
}

QKeySequence Keys(const char* keys)
{
    return {QLatin1String(keys)};
}

/// Of one of the panel's full status queries; nothing when it has no answer.
template <class Member, class... Extra>
std::optional<Status> Ask(Panel& panel, Member query, const Extra&... extra)
{
    Status status{.mEnabled = false};
    UTF16String text;
    // The condition is evaluated first, so the query has filled the status by the time it is
    // copied. The text that the call also gives is dropped.
    return (panel.*query)(status.mEnabled, status.mChecked, text, extra...) ? std::optional(status) : std::nullopt;
}

// No answer counts as disabled. The overload is picked by the signature of the panel's method:
// this one takes queries with a text, the next one those with two flags.
Query Asking(Panel& panel, bool (Panel::*query)(bool&, bool&, UTF16String&))
{
    return [&panel, query] { return Ask(panel, query).value_or(Status{.mEnabled = false}); };
}

Query Asking(Panel& panel, bool (Panel::*query)(bool&, bool&) const)
{
    return [&panel, query] {
        // Starts disabled, so the entry is enabled only if the panel says so.
        Status status{.mEnabled = false};
        (panel.*query)(status.mEnabled, status.mChecked);
        return status;
    };
}

/// A command that goes by the keyboard focus goes to the content when neither that nor the tree has it.
Command OnFocusOrContent(Panel& panel, std::function<bool()> command)
{
    return [&panel, command = std::move(command)] {
        // The second try comes after the focus has moved, and its result is ignored: if the
        // content can't run the command either, nothing happens.
        if (!command()) {
            panel.OnSelectMediaView();
            command();
        }
    };
}

ItemList GetSelectedItems(const Panel& panel)
{
    ItemList items;
    // The call asks for settings too; they aren't used here.
    TranscodeSettings settings;
    panel.GetSelected(items, settings);
    return items;
}

Importer::Paths GetCheckedPaths(const Panel& panel)
{
    ItemList items;
    panel.OnGetChecked(items);
    Importer::Paths paths;
    for (auto& [path, key] : items)
        paths.push_back(std::move(path));
    return paths;
}

bool ShowsThumbnails(const Panel& panel)
{
    return panel.GetActiveViewIndex() == MediaBrowserViewType_Thumbnail;
}

MediaBrowserIconViewType GetIconViewType(const Panel& panel)
{
    MediaBrowserViewType view{};
    MediaBrowserIconViewType iconView{};
    panel.GetActiveIconViewState(view, iconView);
    return iconView;
}

// Import, sequence and quit entries act at once, while opening a clip first moves the focus. The
// lambdas outlive this function, and may capture by reference only because panel and workspace are
// references to objects of the caller's.
void FillFileMenu(QMenu& menu, Panel& panel, Workspace& workspace, const Options& options)
{
    AddCommand(menu, Localized("$$$/Host/File/Import=&Import"), Keys("Ctrl+I"),
               OnFocusOrContent(panel, [&] { return panel.OnImportFromBrowser(); }),
               Asking(panel, &Panel::OnImportFromBrowserStatus));
    // Left out altogether without check buttons. The paths go to the workspace without a request,
    // so the host reads the files itself, and the query keeps the command from running with an
    // empty list.
    if (options.mCheckBoxes) {
        AddCommand(
            menu, Localized("$$$/Host/File/ImportChecked=Import &Checked Items"), Keys("Ctrl+Shift+I"),
            [&] { workspace.Import({GetCheckedPaths(panel)}); },
            [&] { return Status{!GetCheckedPaths(panel).empty()}; });
    }
    AddChoice(
        menu, Localized("$$$/Host/File/AsSequence=Import Numbered Stills as &Sequence"), {},
        [&] { panel.OnImportStillAsSequence(); }, Asking(panel, &Panel::OnImportStillAsSequenceStatus));
    menu.addSeparator();

    // The tree holds no clips, so wherever the focus is, the content's selection is meant.
    AddCommand(
        menu, Localized("$$$/Host/File/Open=&Open in Source Monitor"), Keys("Ctrl+O"),
        [&] {
            panel.OnSelectMediaView();
            panel.OnOpenInSourceMonitor();
        },
        [&] {
            // When the panel has no answer, the selection itself is searched, and one media name
            // in it is enough to enable the entry.
            const auto status = Ask(panel, &Panel::OnOpenInSourceMonitorStatus);
            return status ? *status
                          : Status{std::ranges::any_of(GetSelectedItems(panel), IsMediaName, &ItemPair::first)};
        });
    menu.addSeparator();
    // Ends the event loop, after which Run destroys the window and finishes the background work.
    AddCommand(menu, Localized("$$$/Host/File/Quit=&Quit"), Keys("Ctrl+Q"), [] { QCoreApplication::exit(); });
}

void FillEditMenu(QMenu& menu, Panel& panel, const Options& options)
{
    AddCommand(
        menu, Localized("$$$/Host/Edit/SelectAll=Select &All"), Keys("Ctrl+A"), [&] { panel.OnSelectAll(); },
        Asking(panel, &Panel::OnSelectAllStatus));
    AddCommand(
        menu, Localized("$$$/Host/Edit/DeselectAll=&Deselect All"), Keys("Ctrl+Shift+A"),
        [&] { panel.OnDeselectAll(); }, Asking(panel, &Panel::OnDeselectAllStatus));
    // The entry starts off without asking the panel, and from then on passes each change to it.
    AddSwitch(menu, Localized("$$$/Host/Edit/SelectMode=Select &Mode"), false,
              [&](bool on) { panel.SetInSelectMode(on); });
    menu.addSeparator();

    // The option is copied into the query, so the menu needs no reference to the options. These
    // entries stay visible but disabled when there are no check buttons.
    const Query hasCheckBoxes = [status = Status{options.mCheckBoxes}] { return status; };
    AddCommand(
        menu, Localized("$$$/Host/Edit/CheckAll=&Check All"), {}, [&] { panel.OnCheckAllButtonClicked(nullptr); },
        hasCheckBoxes);
    AddCommand(
        menu, Localized("$$$/Host/Edit/UncheckAll=&Uncheck All"), {}, [&] { panel.OnUnCheckAllButtonClicked(nullptr); },
        hasCheckBoxes);
    AddCommand(
        menu, Localized("$$$/Host/Edit/CheckSelected=Check &Selected Items"), Keys("Ctrl+K"),
        [&] { panel.SetSelectedItemsCheck(); }, hasCheckBoxes);
    menu.addSeparator();

    AddCommand(
        menu, Localized("$$$/Host/Edit/Search=S&earch"), Keys("Ctrl+F"), [&] { panel.OnSearch(); },
        [&] {
            // This status call reports only whether the command is enabled, so the mark stays
            // unset.
            Status status{.mEnabled = false};
            panel.OnSelectFindBoxStatus(status.mEnabled);
            return status;
        });
    AddCommand(menu, Localized("$$$/Host/Edit/ClearSearch=C&lear Search"), {},
               [&] { panel.ClearSearchEditText(/*applyFilter=*/true); });
}

void FillSizeMenu(QMenu& menu, Panel& panel)
{
    // The sizes are positions on the zoom control out of this range: 0, 25, 50 and 100 of 100.
    constexpr unsigned kWholeRange = 100;
    const auto add = [&](std::string_view textKey, unsigned value) {
        // The value is captured by copy, because the parameter is gone long before the entry is
        // used. The panel can be captured by reference, as it belongs to the caller.
        AddCommand(
            menu, Localized(textKey), {},
            [&panel, value] { panel.OnZoomThumbnail(kZoomControlID, value, kWholeRange); },
            [&] { return Status{ShowsThumbnails(panel)}; });
    };
    add("$$$/Host/Size/Small=&Small", 0);
    add("$$$/Host/Size/Medium=&Medium", kWholeRange / 4);
    add("$$$/Host/Size/Large=&Large", kWholeRange / 2);
    add("$$$/Host/Size/Largest=Lar&gest", kWholeRange);
}

void FillSortMenu(QMenu& menu, Panel& panel)
{
    // An absent direction means that the sort type brings its own: the entry then neither sets a
    // direction nor compares one for its mark.
    const auto add = [&](std::string_view textKey, MediaBrowserSortType type,
                         std::optional<MediaBrowserSortDirection> direction) {
        AddChoice(
            menu, Localized(textKey), {},
            [&panel, type, direction] {
                // Type and direction are both set before the sort is run, so the thumbnails are
                // ordered once and by the new pair.
                panel.SetCurrentSortType(type);
                if (direction)
                    panel.SetIconSortDirection(*direction);
                panel.MediaBrowserDoSort();
            },
            [&panel, type, direction] {
                // The ascending and descending entries share a type, so it takes the direction to
                // tell which of them gets the mark.
                return Status{ShowsThumbnails(panel), panel.GetCurrentSortType() == type &&
                                                          (!direction || panel.GetIconSortDirection() == direction)};
            });
    };
    add("$$$/Host/Sort/AsList=By Name, in the &List's Direction", MediaBrowserSortType_ByNameListDirection, {});
    add("$$$/Host/Sort/Ascending=By Name, &Ascending", MediaBrowserSortType_ByName,
        MediaBrowserSortDirection_Ascending);
    add("$$$/Host/Sort/Descending=By Name, &Descending", MediaBrowserSortType_ByName,
        MediaBrowserSortDirection_Descending);
}

void FillProviderMenu(QMenu& menu, Panel& panel)
{
    // The list is read once, as the menus are built, so a provider has to be registered before
    // that to get an entry. The entries keep the plain pointers, and the wrappers must live as
    // long as the menu.
    std::vector<PVD::ProviderWrapper*> providers;
    panel.GetAllProviderList(providers);
    for (const PVD::ProviderWrapper* provider : providers) {
        AddChoice(
            menu, vyrui::ToDisplayText(provider->GetUIString()), {},
            [&panel, provider] { panel.OnProviderChoice(provider->GetIdentification()); },
            [&panel, provider] {
                // All providers are listed, but only those in the current list can be chosen. The
                // queries run at each opening, so this follows the folder being shown.
                return Status{std::ranges::count(panel.GetCurrentProviderList(), provider) > 0,
                              panel.GetCurrentProvider() == provider};
            });
    }
}

void FillViewMenu(QMenu& menu, Panel& panel, const Options& options)
{
    const auto addView = [&](std::string_view textKey, const char* keys, MediaBrowserViewType view) {
        AddChoice(
            menu, Localized(textKey), Keys(keys),
            [&panel, view] {
                // Passes the present thumbnail shape along, so switching the view doesn't turn
                // square thumbnails into standard ones. The focus then goes to the content, where
                // the keyboard works on the new view.
                panel.OnViewSwitched(view, GetIconViewType(panel));
                panel.OnSelectMediaView();
            },
            [&panel, view] { return Status{.mChecked = panel.GetActiveViewIndex() == view}; });
    };
    addView("$$$/Host/View/List=&List", "Ctrl+1", MediaBrowserViewType_List);
    addView("$$$/Host/View/Thumbnails=&Thumbnails", "Ctrl+2", MediaBrowserViewType_Thumbnail);
    FillProviderMenu(*menu.addMenu(Localized("$$$/Host/View/Provider=Show &Folder As")), panel);
    menu.addSeparator();

    AddCommand(
        menu, Localized("$$$/Host/View/EditColumns=Edit &Columns..."), {}, [&] { panel.OnEditColumns(); },
        Asking(panel, &Panel::OnEditColumnsStatus));
    FillSizeMenu(*menu.addMenu(Localized("$$$/Host/View/Size=Thumbnail Si&ze")), panel);
    FillSortMenu(*menu.addMenu(Localized("$$$/Host/View/Sort=Thumbnail &Order")), panel);
    // Copied into both lambdas below, since this local ends with the function. What it refers to
    // is the caller's panel, which doesn't.
    const auto isSquare = [&] { return GetIconViewType(panel) == MediaBrowserIconViewType_Square; };
    AddChoice(
        menu, Localized("$$$/Host/View/Square=&Square Thumbnails"), {},
        [&panel, isSquare] {
            // Choosing the entry swaps the two shapes. It has no effect while the list is shown,
            // because the query then reports it as disabled.
            panel.OnViewSwitched(MediaBrowserViewType_Thumbnail,
                                 isSquare() ? MediaBrowserIconViewType_Standard : MediaBrowserIconViewType_Square);
        },
        [&panel, isSquare] {
            return Status{ShowsThumbnails(panel), isSquare()};
        });
    AddChoice(
        menu, Localized("$$$/Host/View/HoverScrub=&Hover Scrub"), {}, [&] { panel.OnEnableHoverScrub(); },
        Asking(panel, &Panel::OnEnableHoverScrubStatus));
    // Starts from the same option that MakePanel puts into the panel's configuration, so mark and
    // panel agree from the beginning.
    AddSwitch(menu, Localized("$$$/Host/View/Numbered=&Number Selected Items"), options.mNumbered,
              [&](bool on) { panel.ChangeShowNumberedSequenceMBConfiguration(on); });
    menu.addSeparator();
    AddCommand(menu, Localized("$$$/Host/View/Refresh=&Refresh"), Keys("F5"), [&] { panel.OnRefresh(); });
}

void FillGoMenu(QMenu& menu, Panel& panel)
{
    AddCommand(
        menu, Localized("$$$/Host/Go/Back=&Back"), Keys("Alt+Left"), [&] { panel.OpenPreviousContainerFromHistory(); },
        [&] {
            bool forward = false;
            bool back = false;
            // The forward flag comes first in this call. With the two swapped, Back would follow
            // the wrong end of the history.
            panel.GetRecentContainerState(forward, back);
            return Status{back};
        });
    AddCommand(
        menu, Localized("$$$/Host/Go/Home=&Home Folder"), Keys("Alt+Home"), [&] { panel.OnNavigateToHome(); },
        [&] {
            Status status{.mEnabled = false};
            panel.OnNavigateToHomeStatus(status.mEnabled);
            return status;
        });
    AddCommand(
        menu, Localized("$$$/Host/Go/Selected=&Selected Folder"), Keys("Alt+Down"),
        [&] { panel.OnSelectedDirectory(); }, Asking(panel, &Panel::OnSelectedDirectoryStatus));
    menu.addSeparator();

    AddCommand(menu, Localized("$$$/Host/Go/Tree=Folder &Tree"), Keys("Ctrl+T"),
               [&] { panel.OnSelectDirectoryList(); });
    AddCommand(menu, Localized("$$$/Host/Go/Content=&Content"), Keys("Ctrl+M"), [&] { panel.OnSelectMediaView(); });
    menu.addSeparator();

    // One id serves for both the command and its query, which pass it to the panel to tell adding
    // from removing.
    const auto addFavorites = [&](std::string_view textKey, unsigned id) {
        // Only the thumbnails can tell. Elsewhere the command is offered, and changes only what it applies to.
        AddCommand(menu, Localized(textKey), {},
                   OnFocusOrContent(panel, [&panel, id] { return panel.OnModifyFavorites(id); }),
                   [&panel, id] { return Ask(panel, &Panel::OnModifyFavoritesStatus, id).value_or(Status()); });
    };
    addFavorites("$$$/Host/Go/AddFavorite=&Add Selection to Favorites", PVD::kMenuItemID_AddToFavorites);
    addFavorites("$$$/Host/Go/RemoveFavorite=&Remove Selection from Favorites", PVD::kMenuItemID_RemoveFromFavorites);
    const auto isFavorite = [&] { return panel.IsFavoriteFolder(panel.GetCurrentDirPath()); };
    // The command reads the state when it runs and sets the opposite. Only a location that starts
    // with a slash qualifies, and as the query is asked before each run, Ctrl+D is held to that as
    // well.
    AddChoice(
        menu, Localized("$$$/Host/Go/IsFavorite=This Folder Is a &Favorite"), Keys("Ctrl+D"),
        [&panel, isFavorite] { panel.ModifyFolderFavoriteState(panel.GetCurrentDirPath(), !isFavorite()); },
        [&panel, isFavorite] {
            return Status{panel.GetCurrentDirPath().starts_with(u'/'), isFavorite()};
        });
    menu.addSeparator();

    AddCommand(menu, Localized("$$$/Host/Go/AddRecent=Add to R&ecent Folders"), {},
               [&] { panel.OnNewRecentDirectory(); });
    AddCommand(menu, Localized("$$$/Host/Go/ClearRecent=C&lear Recent Folders"), {},
               [&] { panel.OnClearRecentDirectories(); });
}

} // namespace

// Panel and workspace must outlive the window's menus, whose entries hold references to them. The
// options are read only while the menus are built. The menu bar owns the menus, and the window
// makes that bar when it is first asked for.
void AddMenus(QMainWindow& window, Panel& panel, Workspace& workspace, const Options& options)
{
    QMenuBar& bar = *window.menuBar();
    FillFileMenu(*bar.addMenu(Localized("$$$/Host/Menu/File=&File")), panel, workspace, options);
    FillEditMenu(*bar.addMenu(Localized("$$$/Host/Menu/Edit=&Edit")), panel, options);
    FillViewMenu(*bar.addMenu(Localized("$$$/Host/Menu/View=&View")), panel, options);
    FillGoMenu(*bar.addMenu(Localized("$$$/Host/Menu/Go=&Go")), panel);
}

} // namespace host
