/*
 * Reads and writes the settings files as XML trees of one shape: a top node holds indexed child
 * records and their count. A constant layout describes each file, `LoadFile` and `SaveFile` walk
 * the shape, and a lambda for each file converts a single record. Damage found at any depth
 * travels as a `DamagedFile` exception up to `LoadFile`, which turns it into an empty result and
 * false. `MergeFile` puts loading, the caller's change and saving under one lock. The keys and
 * prefixes are the stored format, so existing files no longer load as before when one is changed.
 */
#include "model/SettingsFiles.h"

#include <HSK/XMLFiles.h>
#include <KRB/Paths.h>

#include <boost/algorithm/string/replace.hpp>

namespace vyrmediabrowser {
namespace {

using HSK::XMLNode;

/// How a node holds a run of records: a child for each, under the prefix and its index, and their number.
struct RecordList
{
    const char* mChildPrefix;
    const char* mCountKey;
};

struct FileLayout
{
    const char* mFileName;
    const char* mTopKey;
    // Checked on loading: a top node of another kind makes the file count as unreadable.
    XMLNode::Kind mTopKind;
    RecordList mRecords;
};

constexpr FileLayout kColumnsFile{
    "SharedView Column Settings", "providers", XMLNode::Kind::List, {"provider.", "providercount"}};
constexpr auto kProviderNameKey = "providername";
// The same record shape one level down, inside each provider's node: two columns give children
// with the indexes 0 and 1, and a count of 2.
constexpr RecordList kColumns{"column.", "columncount"};
constexpr auto kColumnFieldKey = "field";
constexpr auto kColumnWidthKey = "width";

constexpr FileLayout kRecentFile{
    "Recent Directories", "recentcontainers", XMLNode::Kind::List, {"container.", "containercount"}};
constexpr RecordList kChainItems{"containeritem.", "containeritemcount"};
constexpr auto kContainerNameKey = "containername";
constexpr auto kContainerPathKey = "containerpath";

constexpr FileLayout kExceptionsFile{"Media Browser Provider Exception",
                                     "providersException",
                                     XMLNode::Kind::Table,
                                     {"providersException.", "providersExceptionCount"}};
constexpr auto kExceptionPathKey = "providersExceptionPath";
constexpr auto kExceptionNameKey = "providersExceptionName";

/// Ends the reading of a file in which a value is missing or of the wrong type.
struct DamagedFile
{};

template <class T>
T ReadValue(const XMLNode& node, const char* key)
{
    T value{};
    if (KRB::Failed(node.GetValue(key, value)))
        throw DamagedFile();
    return value;
}

UTF16String ReadText(const XMLNode& node, const char* key)
{
    return vyrcore::ToUTF16(ReadValue<UTF8String>(node, key));
}

/// The records that are there; the count may claim any number more.
std::vector<const XMLNode*> ReadRecords(const XMLNode& node, const RecordList& list)
{
    // The count itself has to be there. Without it the read throws and the whole file counts as
    // damaged, even when the children are intact.
    return node.GetIndexedChildren(list.mChildPrefix, ReadValue<std::uint32_t>(node, list.mCountKey));
}

template <class Settings, class ReadRecord>
bool LoadFile(const FileLayout& layout, const UTF16String& path, Settings& settings, ReadRecord readRecord)
{
    // Emptied ahead of the early returns, so that those leave no old records behind.
    settings.clear();
    // A file that isn't there is no failure: the answer is true with no records, and a merge then
    // starts from an empty container instead of taking the file for a damaged one.
    if (path.empty() || !KRB::PathUtils::ExistsOnDisk(path))
        return true;
    const auto reader = KRB::CreateClassInstanceRef(HSK::kXMLFileReaderClassID).Require<HSK::IXMLFileReader>();
    if (KRB::Failed(reader->ReadFile(path)))
        return false;
    const XMLNode* top = reader->GetRoot().GetChild(layout.mTopKey);
    if (!top || top->GetKind() != layout.mTopKind)
        return false;

    try {
        for (const XMLNode* node : ReadRecords(*top, layout.mRecords))
            readRecord(*node);
    } catch (const DamagedFile&) {
        // Records ahead of the damaged one are stored by now. If the third of five throws, the
        // first two go as well, because a caller must not take a part for the whole.
        settings.clear();
        return false;
    }
    return true;
}

void WriteText(XMLNode& node, const char* key, const UTF16String& text)
{
    node.SetValue(key, vyrcore::ToUTF8(text));
}

// `Count` is only the type in which the number is stored; the columns of a provider use 64 bits,
// the other lists 32. The index always counts in 32 bits, and the braces below refuse a narrower
// `Count` at compile time.
template <class Count = std::uint32_t, class Records, class WriteRecord>
void WriteRecords(XMLNode& node, const RecordList& list, const Records& records, WriteRecord writeRecord)
{
    std::uint32_t index = 0;
    for (const auto& record : records)
        writeRecord(node.CreateChild(HSK::CreateKeyWithIndex(list.mChildPrefix, index++)), record);
    // Set after the loop, when the index has become the number of records: three records take 0 to
    // 2 and store 3. An empty list still stores 0, which the reader needs.
    node.SetValue(list.mCountKey, Count{index});
}

template <class Settings, class WriteRecord>
void SaveFile(const FileLayout& layout, const UTF16String& path, const Settings& settings, WriteRecord writeRecord)
{
    if (path.empty())
        return;
    // Destructors save, so a missing writer is no reason to throw.
    const auto writer = KRB::CreateClassInstanceRef(HSK::kXMLFileWriterClassID).Query<HSK::IXMLFileWriter>();
    if (!writer)
        return;

    // The tree is built from the settings alone. Nothing is taken over from the file on disk, so a
    // record that is to survive must be in what the caller passes.
    XMLNode& top = writer->GetRoot().CreateChild(layout.mTopKey);
    top.SetKind(layout.mTopKind);
    WriteRecords(top, layout.mRecords, settings, writeRecord);
    writer->WriteFile(path);
}

template <class Settings, class Load, class Save>
void MergeFile(const FileLayout& layout, Load load, Save save, const Merge<Settings>& merge)
{
    const UTF16String path = GetSettingsFilePath(layout.mFileName);
    if (path.empty())
        return;
    // Held until the function returns, and taken before the read. If it came later, a change that
    // another program merges between this read and this write would be lost.
    const auto merging = HSK::LockForMerging(path);
    Settings saved;
    // A failed read doesn't end the merge: `merge` then gets an empty container and false, and
    // what it puts there replaces the file.
    const bool readWhole = load(saved);
    merge(saved, readWhole);
    save(saved);
}

} // namespace

UTF16String GetSettingsFilePath(std::string_view name)
{
    const UTF16String folder = KRB::DirectoryRegistry::FindDirectory(KRB::DirectoryRegistry::kUserProfile);
    // An empty folder is passed on as an empty path, which loading and saving take as having no
    // file. With the name added it would become a relative path. No separator is put between the
    // two parts.
    return folder.empty() ? folder : folder + KRB::MakeString(name);
}

bool LoadColumnSettings(ColumnSettings& settings)
{
    return LoadColumnSettings(settings, GetSettingsFilePath(kColumnsFile.mFileName));
}

bool LoadColumnSettings(ColumnSettings& settings, const UTF16String& filePath)
{
    return LoadFile(kColumnsFile, filePath, settings, [&](const XMLNode& provider) {
        // The entry is made even for a provider without columns. Clearing it means that a second
        // record of the same name replaces the first one's columns instead of adding to them.
        auto& columns = settings[ReadText(provider, kProviderNameKey)];
        columns.clear();
        for (const XMLNode* column : ReadRecords(provider, kColumns))
            columns.push_back({ReadText(*column, kColumnFieldKey), ReadValue<float>(*column, kColumnWidthKey)});
    });
}

void SaveColumnSettings(const ColumnSettings& settings)
{
    SaveColumnSettings(settings, GetSettingsFilePath(kColumnsFile.mFileName));
}

void SaveColumnSettings(const ColumnSettings& settings, const UTF16String& filePath)
{
    SaveFile(kColumnsFile, filePath, settings, [](XMLNode& provider, const auto& entry) {
        WriteText(provider, kProviderNameKey, entry.first);
        WriteRecords<std::uint64_t>(provider, kColumns, entry.second, [](XMLNode& node, const auto& column) {
            WriteText(node, kColumnFieldKey, column.mFieldId);
            node.SetValue(kColumnWidthKey, column.mWidth);
        });
    });
}

bool LoadRecentDirectories(RecentDirectories& chains)
{
    return LoadFile(kRecentFile, GetSettingsFilePath(kRecentFile.mFileName), chains, [&](const XMLNode& container) {
        // Filled in place, in the order of the file. An item without a name or path throws, and
        // `LoadFile` then drops this half-filled chain with the rest.
        ContainerChain& chain = chains.emplace_back();
        for (const XMLNode* item : ReadRecords(container, kChainItems)) {
            chain.push_back({UnescapeRecentDirectoryPath(ReadText(*item, kContainerNameKey)),
                             UnescapeRecentDirectoryPath(ReadText(*item, kContainerPathKey))});
        }
    });
}

void SaveRecentDirectories(const RecentDirectories& chains)
{
    SaveFile(kRecentFile, GetSettingsFilePath(kRecentFile.mFileName), chains,
             [](XMLNode& container, const auto& chain) {
                 WriteRecords(container, kChainItems, chain, [](XMLNode& node, const ContainerNameListItem& item) {
                     WriteText(node, kContainerNameKey, EscapeRecentDirectoryPath(item.mName));
                     WriteText(node, kContainerPathKey, EscapeRecentDirectoryPath(item.mPath));
                 });
             });
}

void MergeRecentDirectories(const Merge<RecentDirectories>& merge)
{
    // `MergeFile` locks the path from the layout, while the two functions work out theirs again,
    // so all three arguments must mean the same file.
    MergeFile(kRecentFile, LoadRecentDirectories, SaveRecentDirectories, merge);
}

bool LoadProviderExceptions(ProviderExceptions& exceptions)
{
    return LoadFile(
        kExceptionsFile, GetSettingsFilePath(kExceptionsFile.mFileName), exceptions, [&](const XMLNode& node) {
            // When a path occurs twice, the later record wins.
            exceptions.insert_or_assign(ReadText(node, kExceptionPathKey), ReadText(node, kExceptionNameKey));
        });
}

void SaveProviderExceptions(const ProviderExceptions& exceptions)
{
    SaveFile(kExceptionsFile, GetSettingsFilePath(kExceptionsFile.mFileName), exceptions,
             [](XMLNode& node, const auto& entry) {
                 WriteText(node, kExceptionPathKey, entry.first);
                 WriteText(node, kExceptionNameKey, entry.second);
             });
}

void MergeProviderExceptions(const Merge<ProviderExceptions>& merge)
{
    MergeFile(kExceptionsFile, LoadProviderExceptions, SaveProviderExceptions, merge);
}

UTF16String EscapeRecentDirectoryPath(UTF16String text)
{
    // Slashes go first, because the second step brings in new ones: a\b/c becomes a\b/Xc, then
    // a/Yb/Xc. The other way round, the slash of /Y would itself be escaped, giving a/XYb/Xc.
    boost::replace_all(text, UTF16View(u"/"), UTF16View(u"/X"));
    boost::replace_all(text, UTF16View(u"\\"), UTF16View(u"/Y"));
    return text;
}

UTF16String UnescapeRecentDirectoryPath(UTF16String text)
{
    // The reverse order of escaping. A stored /XY stands for the text /Y: the first step finds no
    // /Y in it, and the second makes it /Y. Swapped, the steps would turn it into a backslash.
    boost::replace_all(text, UTF16View(u"/Y"), UTF16View(u"\\"));
    boost::replace_all(text, UTF16View(u"/X"), UTF16View(u"/"));
    return text;
}

} // namespace vyrmediabrowser
