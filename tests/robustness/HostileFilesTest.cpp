// One bad file costs one missing picture, whatever the user then does with it.

#include "robustness/HostileFixture.h"
#include "robustness/Traps.h"

#include <QRW/MediaFile.h>

#include <boost/crc.hpp>

#include <bit>
#include <filesystem>

namespace robustness {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using namespace support;
using namespace vyrmediabrowser;
using namespace testing;
using vyrcore::ToUTF16;

const std::string kFormats[] = {"mov", "mp4", "mkv", "avi", "ts", "png", "jpg", "tif", "wav", "mp3"};

class HostileFilesTest : public HostileTest
{
protected:
    /// By name.
    using Files = std::map<std::string, std::string>;

    void Write(const std::string& folder, const Files& files) const
    {
        for (const auto& [name, bytes] : files)
            mFolder.WriteFile((folder + '/').append(name), bytes);
    }

    /// Puts the good clips into the folder, and does with its files all that makes the panel read them.
    /// The screen has room for twelve.
    void Browse(const std::string& folder)
    {
        SCOPED_TRACE(PrintToString(folder));
        const UTF16String path = MakeGoodFolder(folder);
        ShowPanel();
        Open(path);
        ExpectGoodClips();

        std::vector<UTF16String> paths;
        for (const auto& entry : std::filesystem::directory_iterator(mFolder.NativePath(folder))) {
            // Sidecars and hidden files are not shown.
            if (entry.path().extension() != ".xmp" && !entry.path().filename().native().starts_with('.'))
                paths.push_back(ToUTF16(entry.path().native()));
        }
        PlayEachCell(paths.size());

        Click(Button(u"Check All"));
        SettlePanel();
        const UTF16String count = vyrcore::ToDecimalString(std::ssize(paths));
        EXPECT_THAT(GetShownTexts(*mPanel), Contains(count + u" of " + count + u" items checked"));

        // Each view hands every path to the host, byte for byte.
        for (const auto view : {MediaBrowserViewType_List, MediaBrowserViewType_Thumbnail}) {
            SwitchTo(view);
            mPanel->OnSelectAll();
            ASSERT_TRUE(mPanel->OnImportFromBrowser());
            EXPECT_THAT(mMenuHandler->mCommands.back().second, UnorderedElementsAreArray(paths));
            mPanel->OnDeselectAll();
            SettlePanel();
        }
        ExpectGoodClips();
    }

private:
    /// Scrubs through each under the pointer, and then selects and plays it.
    void PlayEachCell(std::size_t count)
    {
        constexpr std::size_t kColumns = 4;
        const std::size_t rows = (count + kColumns - 1) / kColumns;
        const float cellWidth = ActiveView().UI_GetLocalRectF().width / kColumns;
        const float cellHeight = static_cast<float>(ActiveView().GetExactOpenHeight()) / static_cast<float>(rows);
        std::set<UTF16String> played;
        for (std::size_t index = 0; index < count; ++index) {
            const std::size_t row = index / kColumns;
            const Spot spot(ActiveView(), {(static_cast<float>(index % kColumns) + 0.5F) * cellWidth,
                                           (static_cast<float>(row) + 0.35F) * cellHeight});
            Hover(spot);
            AdvanceClock(600ms);
            SettlePanel();
            Hover(spot.Moved(cellWidth / 3, 0));
            SettlePanel();
            Click(spot);
            SettlePanel();
            PressKey(KeyboardCode::Space);
            AdvanceClock(100ms);
            std::ranges::copy(SelectedNames(), std::inserter(played, played.end()));
        }
        LeaveWindow();
        EXPECT_EQ(played.size(), count) << "Some cells were missed.";
    }
};

TEST_F(HostileFilesTest, EmptyAndTruncatedClips)
{
    const std::pair<const char*, std::function<std::size_t(std::size_t size)>> cuts[] = {
        {"empty", [](auto) { return 0; }},
        {"in the header", [](auto) { return 30; }},
        {"half", [](auto size) { return size / 2; }},
        {"nearly whole", [](auto size) { return size - 20; }},
    };
    for (const auto& [name, cut] : cuts) {
        for (const std::string& format : kFormats) {
            const std::string whole = MakeMedia(format);
            Write(name, {{"bad." + format, whole.substr(0, cut(whole.size()))}});
        }
        Browse(name);
    }
}

TEST_F(HostileFilesTest, RandomlyDamagedClips)
{
    Dice dice(1);
    for (const int damagedBytes : {3, 10, 40, 200}) {
        const std::string folder = std::to_string(damagedBytes) + " bytes";
        for (const std::string& format : kFormats)
            Write(folder, {{"bad." + format, Garble(MakeMedia(format), dice, damagedBytes)}});
        Browse(folder);
    }
}

TEST_F(HostileFilesTest, MisnamedFiles)
{
    Write("misnamed", {{"text.mov", "Shot list\n"},
                       {"zeros.mxf", std::string(1 << 20, '\0')},
                       {"picture.mp4", MakeMedia("png")},
                       {"sound.mov", MakeMedia("wav")},
                       {"sound.png", MakeMedia("mp3")},
                       {"clip.jpg", MakeMedia("mov")},
                       {"clip.tga", MakeMedia("mp4")},
                       {"clip.wav", MakeMedia("mkv")},
                       {"clip.kzp", MakeMedia("mp4")},
                       {"text.xmp", MakeMedia("mp4")}});
    Browse("misnamed");
}

/// Writes the fields of a parameter set of H.264, most significant bit first, as its encoders do.
class ParameterSetWriter
{
public:
    ParameterSetWriter& Bits(std::uint64_t value, int count)
    {
        for (int bit = count - 1; bit >= 0; --bit)
            mBits.push_back(((value >> bit) & 1U) != 0);
        return *this;
    }

    /// Exponential-Golomb, up to the largest number that 32 bits of suffix can hold.
    ParameterSetWriter& Unsigned(std::uint64_t value)
    {
        const std::uint64_t code = value + 1;
        const int length = std::bit_width(code);
        return Bits(0, length - 1).Bits(code, length);
    }

    /// The bytes after the unit's header byte, with the stop bit, and with escapes where three bytes would look like a
    /// start code.
    std::string Finish() const
    {
        std::vector<bool> bits = mBits;
        bits.push_back(true);
        while (bits.size() % 8 != 0)
            bits.push_back(false);
        std::string bytes;
        int zeros = 0;
        for (std::size_t at = 0; at < bits.size(); at += 8) {
            std::uint8_t byte = 0;
            for (std::size_t bit = 0; bit < 8; ++bit)
                byte = static_cast<std::uint8_t>(byte << 1 | (bits[at + bit] ? 1 : 0));
            if (zeros >= 2 && byte <= 3) {
                bytes.push_back(3);
                zeros = 0;
            }
            zeros = byte == 0 ? zeros + 1 : 0;
            bytes.push_back(static_cast<char>(byte));
        }
        return bytes;
    }

private:
    std::vector<bool> mBits;
};

/// An MP4 whose only record of its parameter set is `set` in place of its own, padded with zeros to the same length.
std::string WithParameterSet(std::string mp4, const std::string& set)
{
    // After the record's name: version, profile, compatibility, level, the length of sizes, the count of sets, and
    // the length of the first set, then its header byte.
    constexpr std::size_t kLengthAt = 4 + 5 + 1;
    const std::size_t record = mp4.find("avcC");
    const auto byteAt = [&](std::size_t at) { return static_cast<std::uint8_t>(mp4.at(record + at)); };
    const std::size_t length = std::size_t{byteAt(kLengthAt)} << 8 | byteAt(kLengthAt + 1);
    const std::size_t start = record + kLengthAt + 2 + 1;
    if (record == std::string::npos || set.size() > length - 1)
        throw std::runtime_error("the clip's parameter set has no room for the crafted one");
    mp4.replace(start, length - 1, set + std::string(length - 1 - set.size(), '\0'));
    return mp4;
}

TEST_F(HostileFilesTest, ParameterSetsWhoseFieldsLieBeyondTheirRanges)
{
    constexpr int kHighProfile = 100;
    constexpr int kLevel = 30;
    constexpr std::uint64_t kHuge = 4'294'967'293;
    // What comes before the scaling lists of a High-profile set, and after them up to the pixel shape of 64:45.
    const auto head = [](std::uint64_t chroma, std::uint64_t bitDepth) {
        ParameterSetWriter set;
        set.Bits(kHighProfile, 8).Bits(0, 8).Bits(kLevel, 8).Unsigned(0).Unsigned(chroma);
        if (chroma == 3)
            set.Bits(0, 1);
        set.Unsigned(bitDepth).Unsigned(0).Bits(0, 1);
        return set;
    };
    const auto tail = [](ParameterSetWriter set) {
        set.Unsigned(0).Unsigned(0).Unsigned(0).Unsigned(1).Bits(0, 1).Unsigned(3).Unsigned(2).Bits(1, 1);
        set.Bits(1, 1).Bits(0, 1).Bits(1, 1).Bits(1, 1).Bits(255, 8).Bits(64, 16).Bits(45, 16);
        return set.Finish();
    };

    const TemporaryFolder masters;
    WriteClip(masters.NativePath("clip.mp4"), {.mPaint = Solid(kClipYellow),
                                               .mPixelWidth = 64,
                                               .mPixelHeight = 45,
                                               .mIsShapeOnlyInStream = true,
                                               .mPreset = "medium"});
    const std::string clip = masters.ReadFile("clip.mp4");

    Files files;
    // The first 4 x 4 list's first step as large as the code can be; a large one after a step within range; the
    // first step of an 8 x 8 list of separate colour planes.
    files["largest step.mp4"] = WithParameterSet(clip, tail(head(1, 0).Bits(1, 1).Bits(1, 1).Unsigned(kHuge)));
    files["late step.mp4"] =
        WithParameterSet(clip, tail(head(1, 0).Bits(1, 1).Bits(1, 1).Unsigned(5).Unsigned(kHuge - 2).Bits(0, 6)));
    ParameterSetWriter planes = head(3, 0).Bits(1, 1).Bits(0, 6).Bits(1, 1);
    files["separate planes.mp4"] = WithParameterSet(clip, tail(planes.Unsigned(kHuge)));
    // Fields beyond their ranges elsewhere: a colour format and a bit depth that no stream has.
    files["colour format.mp4"] = WithParameterSet(clip, tail(head(kHuge, 0).Bits(0, 1)));
    files["bit depth.mp4"] = WithParameterSet(clip, tail(head(1, kHuge).Bits(0, 1)));

    // And sets of random bits after a High-profile start.
    Dice dice(28);
    for (int i = 0; i < 6; ++i) {
        ParameterSetWriter set = head(1, 0).Bits(1, 1);
        for (int word = 0; word < 4; ++word)
            set.Bits(static_cast<std::uint64_t>(dice.Below(1U << 16)), 16);
        files["random " + std::to_string(i) + ".mp4"] = WithParameterSet(clip, tail(set));
    }
    Write("parameter sets", files);

    // The same set with its steps within range is read to its end, so the others reach the fields they damage. Its
    // list steps up by 3 and then down to 0, which repeats the last scale to its end; the other seven are absent.
    const UTF16String control = mFolder.WriteFile(
        "control.mp4",
        WithParameterSet(clip, tail(head(1, 0).Bits(1, 1).Bits(1, 1).Unsigned(5).Unsigned(22).Bits(0, 7))));
    EXPECT_EQ(QRW::ProbeMediaFile(control).value().mVideo.value().mPixelAspect,
              (vyrmediatypes::PixelAspectRatio{64, 45}));
    for (const auto& [name, bytes] : files) {
        const auto info = QRW::ProbeMediaFile(mFolder.Path("parameter sets/" + name));
        EXPECT_TRUE(!info || !info->mVideo || info->mVideo->mPixelAspect != vyrmediatypes::PixelAspectRatio(64, 45))
            << name;
    }
    Browse("parameter sets");
}

TEST_F(HostileFilesTest, PicturesThatClaimSixtyThousandPixelsEachWay)
{
    const std::string big = "\xEA\x60";
    const std::string little = "\x60\xEA";
    const std::string zeros(2, '\0');

    std::string png = MakeMedia("png").replace(16, 8, zeros + big + zeros + big);
    boost::crc_32_type checksum;
    checksum.process_bytes(&png[12], 17);
    for (int byte = 0; byte < 4; ++byte)
        png[29 + byte] = static_cast<char>(checksum.checksum() >> (24 - 8 * byte));
    std::string jpeg = MakeMedia("jpg");
    jpeg.replace(jpeg.find("\xFF\xC0") + 5, 4, big + big);

    Write("huge", {{"huge.png", png},
                   {"huge.jpg", jpeg},
                   {"huge.bmp", MakeMedia("bmp").replace(18, 8, little + zeros + little + zeros)},
                   {"huge.gif", MakeMedia("gif").replace(6, 4, little + little)},
                   {"huge.tga", MakeMedia("tga").replace(12, 4, little + little)},
                   {"huge.mov", png}});
    const std::uint64_t before = GetPeakMemoryBytes();
    Browse("huge");
    EXPECT_LT(GetPeakMemoryBytes() - before, std::uint64_t{1} << 30) << "Even one plane of one would take 3.6 GB.";
}

TEST_F(HostileFilesTest, PipesDevicesAndBrokenLinksAreNotOpened)
{
    const IdleDevice device;
    mFolder.MakeLink("odd/x.mp4", device.GetPath());
    mFolder.MakeLink("odd/endless.mp4", "/dev/zero");
    mFolder.MakePipe("odd/pipe.mp4");
    mFolder.MakePipe("odd/! good.xmp");
    mFolder.MakeLink("odd/to the pipe.png", "pipe.mp4");
    mFolder.MakeLink("odd/dangling.mp4", "nowhere.mp4");
    mFolder.MakeLink("odd/itself.mp4", "itself.mp4");
    mFolder.MakeLink("odd/ping.mov", "pong.mov");
    mFolder.MakeLink("odd/pong.mov", "ping.mov");
    mFolder.MakeLink("odd/round.mov", ".");
    const FileTrap traps[] = {FileTrap(device.GetPath()), FileTrap(mFolder.NativePath("odd/pipe.mp4")),
                              FileTrap(mFolder.NativePath("odd/! good.xmp"))};

    Browse("odd");
    for (const FileTrap& trap : traps)
        EXPECT_FALSE(trap.WasSprung()) << "trap " << &trap - traps;

    Open(mFolder.Path("odd/round.mov/round.mov/round.mov"));
    ExpectGoodClips();
}

TEST_F(HostileFilesTest, APlaylistPosingAsAClipOpensNothingThatItNames)
{
    // Hidden, so that the panel has no business of its own with it.
    mFolder.WriteFile("lists/.secret.ts", MakeMedia("ts"));
    const std::string secret = mFolder.NativePath("lists/.secret.ts");
    const FileTrap file(secret);
    const NetworkTrap network;
    const std::string url = "http://" + network.GetAddress() + "/secret.ts";

    const auto segments = [](const std::string& target) {
        return "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:1,\n" + target +
               "\n#EXT-X-ENDLIST\n";
    };
    const auto script = [](const std::string& target) { return "ffconcat version 1.0\nfile '" + target + "'\n"; };
    const auto manifest = [](const std::string& target) {
        return R"(<MPD xmlns="urn:mpeg:dash:schema:mpd:2011" profiles="urn:mpeg:dash:profile:isoff-on-demand:2011" )"
               R"(type="static"><Period><AdaptationSet mimeType="video/mp4"><Representation id="1"><BaseURL>)" +
               target + "</BaseURL></Representation></AdaptationSet></Period></MPD>";
    };
    Write("lists", {{"segments beside.mp4", segments(".secret.ts")},
                    {"segments on disk.avi", segments("file://" + secret)},
                    {"segments on disk.mkv", segments(secret)},
                    {"segments served.mp4", segments(url)},
                    {"script beside.mov", script(".secret.ts")},
                    {"script on disk.mov", script(secret)},
                    {"script served.mov", script("tcp://" + network.GetAddress())},
                    {"manifest on disk.mp4", manifest(secret)},
                    {"manifest served.mp4", manifest(url)},
                    {"concat:.secret.ts|.secret.ts", ""}});
    Browse("lists");
    EXPECT_FALSE(Shows(kClipRed));
    EXPECT_FALSE(file.WasSprung());
    EXPECT_FALSE(network.WasSprung());

    mFolder.ReadFile("lists/.secret.ts");
    EXPECT_TRUE(file.WasSprung()) << "The trap doesn't work here.";
}

TEST_F(HostileFilesTest, AnyBytesMayNameAClipOrAFolder)
{
    constexpr std::size_t kLongestName = 255;
    const std::string stems[] = {
        "two\nlines",
        "not \xFF\xC0\xAF \xED\xA0\x80 UTF-8",
        "take \U0001F3AC\U0001F469\u200D\U0001F4BB",
        "\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 \u202Evom.\u202C",
        "<b>R&D &amp; <img src=x>",
        "%d %s %n %03d @0 @1 $$$",
        "concat:a|b",
        "back\\slash \"quoted\" X\t",
        std::string(kLongestName - ".png"s.size(), 'n'),
    };
    const TemporaryFolder masters;
    WriteClip(masters.NativePath("clip.mov"), {.mPaint = Solid(kClipYellow)});

    for (const std::string& stem : stems) {
        SCOPED_TRACE(PrintToString(stem));
        const std::string folder = stem + ".dir";
        Write(folder, {{stem + ".mov", masters.ReadFile("clip.mov")}, {stem + ".png", MakeMedia("png")}});
        Browse(folder);
        EXPECT_TRUE(Shows(kClipYellow));
        EXPECT_TRUE(Shows(kClipRed));

        mPanel->SetSearchEditText(ToUTF16(stem));
        EXPECT_THAT(ShownNames(), UnorderedElementsAre(ToUTF16(stem + ".mov"), ToUTF16(stem + ".png")));

        // The folder is saved as the open one, and as a recent one.
        ClosePanel();
        Profile().Restart();
        ShowPanel();
        WaitForContainer(mFolder.Path(folder));
        Open(mFolder.Path());
        const auto openRecent = [this] { Click(Popup(u"Recent directories")); };
        const auto entries = ReadMenu(openRecent);
        const auto clear = std::ranges::find(entries, u"Clear Recent Directories", &MenuItem::mText);
        PickFromMenu(openRecent, static_cast<int>(clear - entries.begin()) + 1);
        WaitForContainer(mFolder.Path(folder));
    }
}

} // namespace
} // namespace robustness
