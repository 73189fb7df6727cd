#pragma once

#include <HSK/Backend.h>

#include <vyrcore/Files.h>

#include <map>
#include <vector>

namespace HSK {

/// A node of a settings file: a kind, typed values under keys, and children under keys.
class XMLNode
{
public:
    enum class Kind : std::uint32_t { Plain = 0, Table = 1, List = 2 };

    Kind GetKind() const { return mKind; }
    void SetKind(Kind kind) { mKind = kind; }

    /// Null when there is none.
    const XMLNode* GetChild(const KRB::UTF8String& key) const;
    XMLNode& CreateChild(const KRB::UTF8String& key);
    const std::map<KRB::UTF8String, XMLNode>& GetChildren() const { return mChildren; }

    /// The children whose keys `CreateKeyWithIndex` makes from `prefix` and an index below `count`, by index.
    /// It takes time in proportion to the children, however large the count.
    std::vector<const XMLNode*> GetIndexedChildren(std::string_view prefix, std::uint32_t count) const;

    std::optional<SerializeableValue> FindValue(const KRB::UTF8String& key) const;
    void SetValue(const KRB::UTF8String& key, SerializeableValue value);
    const std::map<KRB::UTF8String, SerializeableValue>& GetValues() const { return mValues; }

    template <class T>
    KRB::Result GetValue(const KRB::UTF8String& key, T& value) const
    {
        return ExtractValue(FindValue(key), value) ? KRB::kSuccess : KRB::kResult_Failure;
    }

private:
    Kind mKind = Kind::Plain;
    std::map<KRB::UTF8String, SerializeableValue> mValues;
    std::map<KRB::UTF8String, XMLNode> mChildren;
};

/// "column." and 2 give "column.2".
KRB::UTF8String CreateKeyWithIndex(std::string_view prefix, std::uint32_t index);

inline constexpr KRB::Guid kXMLFileReaderClassID = KRB::Guid::StringToGUID("2E8B6A05-F7D3-4B19-9C40-85A1E3D7F62B");
inline constexpr KRB::Guid kXMLFileWriterClassID = KRB::Guid::StringToGUID("D71C39F8-04A6-4E52-BB83-6F29C5E0A147");

class IXMLFileReader : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("FBAB9A58-CF8E-4D98-866F-E9DEDB679CE9");

    /// Fails, leaving the root empty, for a file that is missing or not well formed.
    virtual KRB::Result ReadFile(const KRB::UTF16String& path) = 0;
    virtual const XMLNode& GetRoot() const = 0;
};

class IXMLFileWriter : public virtual KRB::KRBUnknown
{
public:
    static constexpr KRB::Guid kInterfaceID = KRB::Guid::StringToGUID("85B98C96-459C-45D5-B532-DFDD3E94E246");

    virtual XMLNode& GetRoot() = 0;

    /// Replaces the file whole or not at all; through a link, only a file that reads as settings. A failure is
    /// also logged, once for as long as it lasts.
    virtual KRB::Result WriteFile(const KRB::UTF16String& path) = 0;
};

/// For as long as it is held, no other program or thread reads, merges into and replaces the settings file at `path`:
/// each does that under this lock. Its file lies beside the settings file while it is held.
vyrcore::filesupport::FileLock LockForMerging(const KRB::UTF16String& path);

} // namespace HSK
