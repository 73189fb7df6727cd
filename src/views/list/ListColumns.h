#pragma once

#include "model/SettingsFiles.h"
#include "views/list/EditMediaBrowserColumnsDialog.h"

#include <PVD/ProviderWrapper.h>

/// Between the saved column settings, what a provider offers, and the records of the edit-columns dialog.
namespace vyrmediabrowser {

inline constexpr float kDefaultColumnWidth = 170.0f;

/// A provider's columns in display order: the saved ones that it still offers, or its default ones when none are
/// saved. No field comes twice, and every width is positive and finite.
std::vector<ColumnWidthRecord> GetProviderColumns(const ColumnSettings& settings, const UTF16String& providerID,
                                                  const PVD::FieldSet& offered,
                                                  const std::vector<UTF16String>& defaults);

/// The provider's visible columns, then its hidden ones. A field without a label is left out.
ProviderColumnsRecord MakeProviderColumnsRecord(const ColumnSettings& settings, const PVD::ProviderWrapper& provider);

/// A provider without a visible column gets no entry, so its default columns come back.
ColumnSettings ToColumnSettings(const std::vector<ProviderColumnsRecord>& records);

/// What a cell shows of an item's field, and is sorted by.
UTF16String GetCellText(const PVD::ItemFields& item, const UTF16String& field);

} // namespace vyrmediabrowser
