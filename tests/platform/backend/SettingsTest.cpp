/*
 * Checks that settings survive the way through XML files and the backend's properties, also when
 * files are damaged, values make no sense or the profile cannot be used. The XML tests write with
 * one object and read with another, so a value can pass between them only through the file. The
 * property tests work on the backend of a test profile, whose restart stands for a new run of the
 * program: persistent values come back from the Preferences file, session values do not.
 */
#include "support/Support.h"

#include <HSK/XMLFiles.h>
#include <KRB/Paths.h>

#include <cmath>
#include <filesystem>

namespace {

using namespace HSK;
using namespace std::string_literals;
using support::Profile;
using testing::ElementsAre;

class XMLFilesTest : public testing::Test
{
protected:
    KRB::Result Write() { return mWriter->WriteFile(Profile().Path("file")); }
    KRB::Result Read() { return mReader->ReadFile(Profile().Path("file")); }

    KRB::InterfaceRef<IXMLFileWriter> mWriter =
        KRB::CreateClassInstanceRef(kXMLFileWriterClassID).Require<IXMLFileWriter>();
    KRB::InterfaceRef<IXMLFileReader> mReader =
        KRB::CreateClassInstanceRef(kXMLFileReaderClassID).Require<IXMLFileReader>();
};

TEST_F(XMLFilesTest, EveryValueComesBackExactly)
{
    using Float = std::numeric_limits<float>;
    // Every byte value, including zero and sequences that are not valid UTF-8. It serves as a
    // node's name as well as a value, so both have to be encoded in the file.
    std::string allBytes;
    for (int byte = 0; byte < 256; ++byte)
        allBytes += static_cast<char>(byte);
    // Covers the ends of the number ranges, white space that a parser might trim, markup that
    // needs escaping, and characters that XML does not allow.
    const SerializeableValue values[] = {
        true,
        false,
        UINT32_MAX,
        UINT64_MAX,
        0.1F,
        Float::lowest(),
        Float::denorm_min(),
        -Float::infinity(),
        ""s,
        "  a  \r\n\t"s,
        "<b a='\"'>&amp;]]>"s,
        "🎬\uFFFF\uFDD041"s,
        allBytes,
    };

    XMLNode& written = mWriter->GetRoot().CreateChild(allBytes);
    written.SetKind(XMLNode::Kind::List);
    for (const SerializeableValue& value : values)
        written.SetValue("\xFF\n" + std::to_string(written.GetValues().size()), value);
    // Kept out of the list because NaN is unequal to itself, which would make the comparison of
    // the two value maps fail.
    mWriter->GetRoot().SetValue("nan", Float::quiet_NaN());
    ASSERT_EQ(Write(), KRB::kSuccess);

    ASSERT_EQ(Read(), KRB::kSuccess);
    const XMLNode* read = mReader->GetRoot().GetChild(allBytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetKind(), XMLNode::Kind::List);
    EXPECT_EQ(read->GetValues(), written.GetValues());
    EXPECT_TRUE(std::isnan(std::get<float>(mReader->GetRoot().FindValue("nan").value())));
}

TEST_F(XMLFilesTest, ADamagedFileReadsAsAbsent)
{
    mWriter->GetRoot().CreateChild("top").SetValue("count", 1U);
    Write();
    const std::string whole = Profile().ReadFile("file");

    std::string opening;
    std::string closing;
    // A parser that calls itself for each level could run out of stack at 200,000 levels.
    for (int depth = 0; depth < 200'000; ++depth) {
        opening += "<node>";
        closing += "</node>";
    }
    // The s suffix keeps the zero byte and what follows it. The second text is well formed but has
    // the wrong root.
    std::vector<std::string> damaged{"\xFF\xFE\0garbage"s, "<other/>",
                                     "<settings>" + opening + closing + "</settings>"};
    // Adds beginnings of the valid file, from the empty text upwards, as a write that was cut off
    // might leave them.
    for (std::size_t length = 0; length < whole.rfind('>'); ++length)
        damaged.push_back(whole.substr(0, length));

    // A good read fills the reader first, so the failed read that follows must also clear what was
    // there.
    ASSERT_EQ(Read(), KRB::kSuccess);
    for (const std::string& text : damaged) {
        Profile().WriteFile("file", text);
        // The text is shortened in the message, since the deeply nested one runs to millions of
        // characters.
        EXPECT_TRUE(KRB::Failed(Read())) << text.substr(0, whole.size());
        EXPECT_TRUE(mReader->GetRoot().GetChildren().empty());
    }
    // A file of one tebibyte must be refused, not loaded into memory.
    Profile().WriteFileOfSize("file", std::uint64_t{1} << 40);
    EXPECT_TRUE(KRB::Failed(Read()));
}

TEST_F(XMLFilesTest, AValueThatMakesNoSenseIsLeftOut)
{
    // The bad values are one more than the largest uint32, a negative unsigned number, a decimal
    // comma, an unknown word, an unknown type and a string without data. None of them spoils the
    // file: it reads successfully and keeps the good value.
    Profile().WriteFile("file", R"(<settings>
        <value key="a" type="uint32" data="4294967296"/> <value key="b" type="uint64" data="-1"/>
        <value key="c" type="float" data="1,5"/>         <value key="d" type="bool" data="maybe"/>
        <value key="e" type="colour" data="1"/>          <value key="f" type="string"/>
        <value key="good" type="uint32" data="7"/> </settings>)");
    ASSERT_EQ(Read(), KRB::kSuccess);
    EXPECT_THAT(mReader->GetRoot().GetValues(), ElementsAre(testing::Pair("good", SerializeableValue(7U))));
}

TEST_F(XMLFilesTest, AFailedWriteIsReportedAndLogged)
{
    // A folder under the file's name makes the write fail.
    Profile().MakeFolder("file");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(KRB::Failed(Write()));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr(Profile().NativePath("file")));
}

TEST(XMLNode, IndexedChildrenComeInNumericOrderWhateverTheCountClaims)
{
    XMLNode node;
    for (const char* key : {"c.10", "c.2", "c.0", "c.02", "c.", "c.3x", "c.99999999999", "d.1"})
        node.CreateChild(key);
    // Sorted by number, so 2 comes before 10. A leading zero, a missing number, trailing letters,
    // a number too large for 32 bits and another prefix are passed over. The huge count is merely
    // an upper bound and must not set the amount of work.
    EXPECT_THAT(node.GetIndexedChildren("c.", UINT32_MAX),
                ElementsAre(node.GetChild("c.0"), node.GetChild("c.2"), node.GetChild("c.10")));
    // With a count of 10 the indexes run from 0 to 9, so c.10 drops out.
    EXPECT_EQ(node.GetIndexedChildren("c.", 10).size(), 2U);
}

TEST(XMLNode, OnlyAWideNumberThatFitsChangesItsType)
{
    XMLNode node;
    node.SetValue("fits", std::uint64_t{7});
    node.SetValue("wide", UINT64_MAX);
    node.SetValue("float", 1.0F);

    std::uint32_t number = 0;
    // The 64-bit value 7 fits into 32 bits and is converted; a wider value or a float is refused.
    EXPECT_EQ(node.GetValue("fits", number), KRB::kSuccess);
    for (const char* key : {"wide", "float", "missing"})
        EXPECT_TRUE(KRB::Failed(node.GetValue(key, number))) << key;
    // The failed calls must leave the output as it was.
    EXPECT_EQ(number, 7U);
}

class PropertiesTest : public testing::Test
{
protected:
    // Fetched anew for each use, because a restart or SetBackend puts another backend in place and
    // a kept reference would still point to the old one.
    static KRB::InterfaceRef<IProperties> Backend() { return GetBackend().Require<IProperties>(); }

    const ImmutableString mKey{"key"};
    const ImmutableString mOtherKey{"other"};
};

TEST_F(PropertiesTest, OnlyPersistentValuesOutliveTheProgram)
{
    EXPECT_TRUE(Backend()->SetValue(mKey, "saved"s, Persistence::Persistent));
    // The session value hides the saved one without replacing it in the file, so "saved" is back
    // after the restart.
    EXPECT_TRUE(Backend()->SetValue(mKey, 1U, Persistence::Session));
    EXPECT_TRUE(Backend()->SetValue(mOtherKey, true, Persistence::Session));
    EXPECT_EQ(Backend()->FindValue(mKey), SerializeableValue(1U));

    Profile().Restart();
    EXPECT_EQ(Backend()->FindValue(mKey), SerializeableValue("saved"s));
    EXPECT_EQ(Backend()->FindValue(mOtherKey), std::nullopt);
}

TEST_F(PropertiesTest, AReadOnlyValueIsNeitherChangedNorSaved)
{
    Backend()->SetValue(mKey, 1U, Persistence::Session);
    Backend()->SetReadOnly(mKey, true);
    EXPECT_TRUE(Backend()->IsReadOnly(mKey));
    EXPECT_FALSE(Backend()->SetValue(mKey, 2U, Persistence::Persistent));
    EXPECT_EQ(Backend()->FindValue(mKey), SerializeableValue(1U));
    // The first value was for the session and the persistent one was refused, so no file may have
    // been written.
    EXPECT_FALSE(Profile().Holds("Preferences"));
}

TEST_F(PropertiesTest, AnUnchangedValueIsNotWrittenAgain)
{
    namespace fs = std::filesystem;
    Backend()->SetValue(mKey, 1.5F, Persistence::Persistent);
    // The second name shows whether the file was replaced. A save that puts a new file in place
    // leaves the old one with the twin alone, and its link count falls from 2 to 1; without a save
    // it stays 2.
    fs::create_hard_link(Profile().NativePath("Preferences"), Profile().NativePath("twin"));

    Backend()->SetValue(mKey, 1.5F, Persistence::Persistent);
    EXPECT_EQ(fs::hard_link_count(Profile().NativePath("twin")), 2U);
    Backend()->SetValue(mKey, 2.5F, Persistence::Persistent);
    EXPECT_EQ(fs::hard_link_count(Profile().NativePath("twin")), 1U);
}

TEST_F(PropertiesTest, TwoProgramsKeepEachOthersValuesAndReplaceADamagedFile)
{
    Profile().WriteFile("Preferences", "<settings><val");
    // This backend exists before the other one saves. If it then wrote just the values it knows,
    // the other's value would be lost, so a save has to take in what the file holds by then.
    const auto first = Backend();
    CreateBackend().Require<IProperties>()->SetValue(mOtherKey, 2U, Persistence::Persistent);
    first->SetValue(mKey, 1U, Persistence::Persistent);

    Profile().Restart();
    EXPECT_EQ(Backend()->FindValue(mKey), SerializeableValue(1U));
    EXPECT_EQ(Backend()->FindValue(mOtherKey), SerializeableValue(2U));
}

TEST_F(PropertiesTest, WithoutAUsableProfileValuesLastForTheSession)
{
    // A profile path that names a file cannot hold a Preferences file beneath it.
    for (const KRB::UTF16String& profile : {Profile().WriteFile("not a folder"), u""s}) {
        KRB::DirectoryRegistry::RegisterDirectory(KRB::DirectoryRegistry::kUserProfile, profile);
        // Drops the current backend, so that the next use works with the profile just registered.
        SetBackend(nullptr);
        EXPECT_TRUE(Backend()->SetValue(mKey, 1U, Persistence::Persistent));
        EXPECT_EQ(Backend()->FindValue(mKey), SerializeableValue(1U));
        // A second backend does not find the value, so it was kept in memory and not saved,
        // although SetValue reported success.
        EXPECT_EQ(CreateBackend().Require<IProperties>()->FindValue(mKey), std::nullopt);
    }
}

} // namespace
