/*
 * Turns saved column settings into the columns a list shows, and converts them to and from the
 * records that the edit-columns dialog works on. GetProviderColumns filters and repairs what was
 * saved, MakeProviderColumnsRecord adds the hidden fields behind it, and ToColumnSettings takes
 * the edited records back. GetCellText stands apart and makes the text of one cell. The functions
 * keep no state between calls.
 */
#include "views/list/ListColumns.h"

#include "model/Properties.h"

#include <KRB/Paths.h>

#include <cmath>

namespace vyrmediabrowser {

std::vector<ColumnWidthRecord> GetProviderColumns(const ColumnSettings& settings, const UTF16String& providerID,
                                                  const PVD::FieldSet& offered,
                                                  const std::vector<UTF16String>& defaults)
{
    std::vector<ColumnWidthRecord> columns;
    PVD::FieldSet taken;
    const auto add = [&](const UTF16String& field, float width) {
        // The first occurrence of a field wins. A width of 0, -5, NaN or infinity becomes
        // kDefaultColumnWidth, while 42.5 stays as it is.
        if (taken.insert(field).second)
            columns.push_back({field, std::isfinite(width) && width > 0 ? width : kDefaultColumnWidth});
    };

    // An entry for the provider rules out the defaults, even when none of its fields is offered
    // any more.
    if (const auto saved = settings.find(providerID); saved != settings.end()) {
        for (const auto& [field, width] : saved->second) {
            if (offered.contains(field))
                add(field, width);
        }
    } else {
        for (const auto& field : defaults)
            add(field, kDefaultColumnWidth);
    }
    return columns;
}

ProviderColumnsRecord MakeProviderColumnsRecord(const ColumnSettings& settings, const PVD::ProviderWrapper& provider)
{
    ProviderColumnsRecord record{provider.GetIdentification(), provider.GetUIString(), {}};
    auto unusedLabels = provider.GetFieldLabelList();
    const auto add = [&](const UTF16String& field, float width, bool visible) {
        // Extracting the label uses it up, so a field is added at most once. The second loop below
        // can therefore run over all offered fields without repeating the visible ones.
        if (const auto label = unusedLabels.extract(field))
            record.mColumns.push_back({field, LocalizeString(label.mapped()), width, visible});
    };

    const auto offered = provider.GetFieldList();
    for (const auto& [field, width] :
         GetProviderColumns(settings, record.mProviderId, offered, provider.GetDefaultFieldList()))
        add(field, width, true);
    for (const auto& field : offered)
        add(field, kDefaultColumnWidth, false);
    return record;
}

ColumnSettings ToColumnSettings(const std::vector<ProviderColumnsRecord>& records)
{
    ColumnSettings settings;
    for (const auto& record : records) {
        for (const auto& column : record.mColumns) {
            if (column.mVisible)
                settings[record.mProviderId].push_back({column.mFieldId, column.mWidth});
        }
    }
    return settings;
}

UTF16String GetCellText(const PVD::ItemFields& item, const UTF16String& field)
{
    if (field == PVD::kPathField) {
        const auto& path = item.GetPath();
        return KRB::PathUtils::IsValidPath(path) ? KRB::PathUtils::GetDisplayStringFromPath(path) : UTF16String();
    }

    const auto& value = item.Get(field);
    if (const auto* text = value.GetIf<UTF16String>())
        return *text;
    const auto* size = value.GetIf<PVD::Provider::ByteSize_t>();
    // A size of zero shows as an empty cell, as does a value that is neither text nor a byte size.
    return size && size->mBytes > 0 ? KRB::DiskUtils::MakeDiskSpaceString(size->mBytes) : UTF16String();
}

} // namespace vyrmediabrowser
