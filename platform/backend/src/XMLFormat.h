#pragma once

#include <HSK/XMLFiles.h>

/// The form of a settings file. Keys and texts pass through `EscapeBytes`.
///
///     <settings version="1">
///       <node key="providers" kind="2">
///         <value key="providercount" type="uint32" data="1" />
namespace HSK {

/// Nothing for a file that is missing or damaged. A single value that makes no sense is left out.
std::optional<XMLNode> ReadXMLFile(const KRB::UTF16String& path);

/// A failure is also logged.
KRB::Result WriteXMLFile(const KRB::UTF16String& path, const XMLNode& root);

} // namespace HSK
