/*
 * Builds the tree's columns for a provider and carries their order and widths between the header,
 * mColumnSettings and the settings file. ApplyProviderColumns goes from settings to header,
 * SaveColumnWidths back again, always for the provider in mColumnsProviderID. The dialog works on
 * records made from the settings, and a confirmed edit replaces the settings, rebuilds the columns
 * and reopens the current path. The file is written just when the settings differ from
 * mWrittenColumnSettings.
 */
#include "views/list/MediaBrowserListView.h"

#include "model/FileUtilities.h"
#include "model/Properties.h"
#include "views/list/ListColumns.h"

#include <algorithm>

namespace vyrmediabrowser {
namespace {

using vyrui::controls::ColumnID;
using vyrui::controls::SortDirection;

constexpr KRB::ParamDimension kThumbnailSize{24, 16};
constexpr KRB::ParamDimension kP2ThumbnailSize{48, 32};

constexpr float kRowPadding = 7.0f;
constexpr float kNumberedRowPadding = 10.0f;

} // namespace

KRB::ParamDimension MediaBrowserListView::GetThumbnailSizeForProvider(const UTF16String& providerID)
{
    return providerID == PVD::kP2ProviderID ? kP2ThumbnailSize : kThumbnailSize;
}

void MediaBrowserListView::GetThumbnailSize(KRB::ParamDimension& size) const
{
    size = GetThumbnailSizeForProvider(mContentManagerPtr->GetCurrentProviderIdentification());
}

// The old columns must be saved first: SaveColumnWidths files them under mColumnsProviderID, which
// ApplyProviderColumns then overwrites.
void MediaBrowserListView::ProviderChanged(const UTF16String& oldProviderID, const UTF16String& newProviderID)
{
    SaveColumnWidths();
    ApplyProviderColumns(newProviderID);
    // The saved lists belong to the provider that is being left. When there was none, they are
    // kept, so that lists saved before the first provider arrives survive.
    if (mCheckBoxMode && oldProviderID != kNoProvider)
        mContentManagerPtr->ClearSavedSelectionLists();
}

std::vector<ColumnWidthRecord> MediaBrowserListView::GetColumnsOfProvider(const UTF16String& providerID) const
{
    return GetProviderColumns(mColumnSettings, providerID, mContentManagerPtr->GetFieldList(providerID),
                              mContentManagerPtr->GetDefaultFieldList(providerID));
}

void MediaBrowserListView::ApplyProviderColumns(const UTF16String& providerID)
{
    // Without a provider, the present columns and their owner stay as they are.
    if (providerID.empty())
        return;
    mColumnsProviderID = providerID;
    BuildColumns(GetColumnsOfProvider(providerID), mContentManagerPtr->GetFieldLabelList(providerID));

    const auto thumbnailHeight =
        mContentManagerPtr->GetMaximumThumbnailHeight(GetThumbnailSizeForProvider(providerID).height, providerID);
    const float padding = kRowPadding + (GetConfiguration().mShowNumberedSequence ? kNumberedRowPadding : 0);
    // For a maximum thumbnail height of 16, the row is 16 + 7 = 23 high, or 16 + 17 = 33 with
    // numbered sequences. The lower limit of 12 takes effect when the thumbnail is less than 5
    // high and there are no numbers.
    mTree->SetRowHeight(std::max(static_cast<float>(thumbnailHeight) + padding, kMinimumRowHeight));
}

void MediaBrowserListView::BuildColumns(const std::vector<ColumnWidthRecord>& columns,
                                        const std::map<UTF16String, UTF16String>& labels)
{
    // A view switch builds the columns anew over rows that stay sorted, so the header keeps its sort column.
    UTF16String sortField;
    auto sortDirection = SortDirection::Ascending;
    // This must happen before mColumnIDs is cleared and the header replaced, since both are needed
    // to find the sort field. The field is remembered and not the column ID, which belongs to the
    // old header.
    if (const auto* header = mTree->GetHeaderRow()) {
        if (const auto* field = FindFieldOfColumn(header->GetSortColumn()))
            sortField = *field;
        sortDirection = header->IsSortDirectionAscending() ? SortDirection::Ascending : SortDirection::Descending;
    }

    mColumnIDs.clear();
    mTree->SetNumberOfColumns(static_cast<unsigned>(columns.size()));
    mTree->SetHeaderRow(vyrcore::utility::MakeRef<MediaBrowserMultiColumnTreeHeaderRow>(*mTree));
    auto& header = *mTree->GetHeaderRow();

    for (unsigned position = 0; position < columns.size(); ++position) {
        const auto& [field, width] = columns[position];
        const auto label = labels.find(field);
        const ColumnID column = header.GetColumnAt(position);
        mColumnIDs[field] = column;
        // A field without a label still gets a readable name, counted from one: position 2 becomes
        // "Column #3".
        header.SetColumnName(column, label != labels.end() ? LocalizeString(label->second)
                                                           : u"Column #" + vyrcore::ToDecimalString(position + 1));
        header.SetColumnWidth(column, width);
        // If the former sort field is no longer among the columns, nothing matches and the new
        // header keeps its own initial sorting.
        if (field == sortField)
            header.SetSortColumn(column, sortDirection);
    }
    // The header is new, so the callback that SetStringListSortCallback stored has to be given to
    // it again.
    header.SetStringSortingCallback(mStringSortCallback);
}

// The result points into mColumnIDs and is valid until BuildColumns clears that map, which is why
// BuildColumns copies the field it looks up.
const UTF16String* MediaBrowserListView::FindFieldOfColumn(ColumnID column) const
{
    const auto found = std::ranges::find_if(mColumnIDs, [&](const auto& entry) { return entry.second == column; });
    return found == mColumnIDs.end() ? nullptr : &found->first;
}

// The map is ordered by field, so the header's index puts each field in its place. If "a" is
// displayed at index 1 and "b" at index 0, the result is "b", "a". An index beyond the number of
// columns makes at() throw.
std::vector<UTF16String> MediaBrowserListView::GetColumnFieldIDs() const
{
    std::vector<UTF16String> fields(mColumnIDs.size());
    for (const auto& [field, column] : mColumnIDs)
        fields.at(mTree->GetHeaderRow()->GetIndexOfColumn(column)) = field;
    return fields;
}

void MediaBrowserListView::SaveColumnWidths()
{
    // No provider's columns have been built yet, so there is nothing to file and no entry may
    // arise under kNoProvider.
    if (mColumnsProviderID == kNoProvider)
        return;
    std::vector<ColumnWidthRecord> columns;
    for (const auto& field : GetColumnFieldIDs())
        columns.push_back({field, mTree->GetHeaderRow()->GetColumnWidth(mColumnIDs.at(field))});
    // Replaces the provider's whole entry. From then on it counts as having saved columns, even if
    // they are still its defaults, and GetProviderColumns no longer looks at the default list.
    mColumnSettings[mColumnsProviderID] = std::move(columns);
}

void MediaBrowserListView::ReadColumnSettingsFile()
{
    if (const auto& path = GetConfiguration().mColumnSettingsFilePath; !path.empty())
        LoadColumnSettings(mColumnSettings, path);
    else
        LoadColumnSettings(mColumnSettings);
    // The baseline for WriteColumnSettingsFile; without it, settings that were merely read would
    // be written back.
    mWrittenColumnSettings = mColumnSettings;
}

void MediaBrowserListView::WriteColumnSettingsFile()
{
    if (mColumnSettings == mWrittenColumnSettings)
        return;
    if (const auto& path = GetConfiguration().mColumnSettingsFilePath; !path.empty())
        SaveColumnSettings(mColumnSettings, path);
    else
        SaveColumnSettings(mColumnSettings);
    mWrittenColumnSettings = mColumnSettings;
}

// Works from the settings and not from mColumnIDs, which may still describe another provider's
// columns. The fields are added to the caller's set, while mShownFields keeps this view's share
// for CanReuseRows.
void MediaBrowserListView::GetFieldList(std::set<UTF16String>& fields)
{
    mShownFields.clear();
    for (const auto& column : GetColumnsOfProvider(mContentManagerPtr->GetCurrentProviderIdentification()))
        mShownFields.insert(column.mFieldId);
    fields.insert(mShownFields.begin(), mShownFields.end());
}

void MediaBrowserListView::SetStringListSortCallback(StringSortCallback callback)
{
    // Kept as well as passed on, because BuildColumns replaces the header.
    mStringSortCallback = std::move(callback);
    if (auto* header = mTree->GetHeaderRow())
        header->SetStringSortingCallback(mStringSortCallback);
}

void MediaBrowserListView::EditColumns()
{
    DoEditColumns();
}

bool MediaBrowserListView::OnEditColumns()
{
    DoEditColumns();
    return true;
}

bool MediaBrowserListView::OnEditColumnsStatus(bool& enabled, bool& /*checked*/, UTF16String& /*text*/)
{
    enabled = true;
    return true;
}

void MediaBrowserListView::DoEditColumns()
{
    // The dialog changes these records even when the user cancels, so it gets a local copy that is
    // simply dropped in that case.
    auto records = BuildProviderColumnRecords();
    if (EditMediaBrowserColumnsDialog::Run(this, records, mContentManagerPtr->GetCurrentProviderIdentification()))
        ApplyEditedColumns(records);
}

std::vector<ProviderColumnsRecord> MediaBrowserListView::BuildProviderColumnRecords()
{
    // Brings the user's latest resizing and moving into the settings, from which the records are
    // made.
    SaveColumnWidths();
    WriteColumnSettingsFile();

    std::vector<PVD::ProviderWrapper*> providers;
    // Unselectable providers must be included: ApplyEditedColumns replaces all settings with what
    // the records hold, so a provider missing here would lose its saved columns.
    GetProviderList(GetConfiguration(), /*includeUnselectable=*/true, providers);
    std::vector<ProviderColumnsRecord> records;
    records.reserve(providers.size());
    for (const auto* provider : providers)
        records.push_back(MakeProviderColumnsRecord(mColumnSettings, *provider));
    return records;
}

void MediaBrowserListView::OnColumnsChanged()
{
    KRB::StationUtils::BroadcastMessage(mStationID, MediaBrowserListViewColumnsChanged());
}

// Takes over the confirmed records. The new settings stay in memory until the next
// WriteColumnSettingsFile.
void MediaBrowserListView::ApplyEditedColumns(const std::vector<ProviderColumnsRecord>& records)
{
    mColumnSettings = ToColumnSettings(records);
    OnColumnsChanged();
    const auto providerID = mContentManagerPtr->GetCurrentProviderIdentification();
    // Without a current provider there are no columns to rebuild and no path to reload; the
    // settings apply once a provider is chosen.
    if (providerID == kNoProvider)
        return;

    // Clearing comes while the path is still the current one, so ClearContent saves the selection
    // for the reloaded rows.
    ClearContent();
    // SaveColumnWidths must not run between taking over the settings and this call, as it would
    // overwrite the edited columns with those still in the header.
    ApplyProviderColumns(providerID);
    const auto path = mContentManagerPtr->GetCurrentPath();
    // The path is the one already open, so the reload is forced: the new columns may need fields
    // that the last request didn't ask for.
    mContentManagerPtr->OpenPath(path, mContentManagerPtr->GetProviderStateForPath(path),
                                 {.mRequest = true, .mForce = true, .mForceClear = true});
}

} // namespace vyrmediabrowser
