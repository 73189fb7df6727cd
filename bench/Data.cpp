#include "Data.h"

#include "Trials.h"

#include <QDir>
#include <QProcess>

#include <filesystem>
#include <functional>

#include <unistd.h>

namespace bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The bars of the code and the stripe share the picture's width equally, and the code's height is the same part.
constexpr int kBarCount = 8;
constexpr int kMarkDivisor = kBarCount + 1;

constexpr QSize kTinyClipSize(64, 36);
constexpr int kShortClipFrames = 5;

void RunFFmpeg(const QStringList& arguments)
{
    Verify(QProcess::execute("ffmpeg", QStringList{"-nostdin", "-v", "error", "-y"} + arguments) == 0,
           "the ffmpeg program to write a clip");
}

/// A moving test card with grain, which costs as much to decode as a camera's footage.
void Encode(const QString& path, QSize size, int frameCount)
{
    QString filters = QString("testsrc2=s=%1x%2:r=25,hue=s=0.4,noise=alls=6,scroll=h=0.001,"
                              "drawbox=h=ih/%3:c=black:t=fill,drawbox=x=iw-iw/%3:c=magenta:t=fill")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(kMarkDivisor);
    for (int bar = 0; bar < kBarCount; ++bar) {
        filters += QString(",drawbox=x=iw*%1/%2:w=iw/%2:h=ih/%2:c=white:t=fill:enable='bitand(n,%3)'")
                       .arg(bar)
                       .arg(kMarkDivisor)
                       .arg(1 << bar);
    }
    RunFFmpeg({"-f", "lavfi", "-i", filters, "-frames:v", QString::number(frameCount), "-c:v", "libx264", "-preset",
               "medium", "-crf", "22", "-g", QString::number(frameCount), "-sc_threshold", "0", path});
}

/// Unless the folder is there: encodes one clip, and has `spread` make each of the folder's files from it.
void Fill(const Folder& folder, QSize size, int frameCount,
          const std::function<void(const fs::path& model, const fs::path& file, int index)>& spread)
{
    if (QDir(folder.mPath).exists())
        return;
    QDir().mkpath(folder.mPath);
    const QString model = folder.mPath + ".mp4";
    Encode(model, size, frameCount);
    for (int index = 0; index < folder.mCount; ++index)
        spread(model.toStdString(), GetClipPath(folder, index).toStdString(), index);
}

void Copy(const fs::path& model, const fs::path& file, int index)
{
    fs::copy_file(model, file);
    fs::last_write_time(file, fs::file_time_type::clock::now() - index * 7s);
}

void Link(const fs::path& model, const fs::path& file, int)
{
    fs::create_hard_link(model, file);
}

void Loop(const fs::path& model, const fs::path& file, int)
{
    RunFFmpeg({"-stream_loop", QString::number(kGroupCount - 1), "-i", model.c_str(), "-c", "copy", file.c_str()});
}

bool IsMagenta(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 70 && qBlue(pixel) > 200;
}

} // namespace

// Each folder has a parent to itself, so that the tree first looks into it while it is being opened.
Data::Data(const QString& root, bool small)
    : mRoot(root)
    , mEmpty{root + "/empty"}
    , mHuge{root + "/huge/clips", small ? 1000 : 100'000}
    , mTenth{root + "/tenth/clips", mHuge.mCount / 10}
    , mScreenful{root + "/screenful/clips", 80}
    , mMany{root + "/many/clips", small ? 200 : 2000}
    , mLongClip{root + "/long/clips", 1}
    , mClipSize(small ? QSize(320, 180) : QSize(1920, 1080))
    , mGroupLength(small ? 50 : 250)
    , mPagesToScroll(small ? 3 : 40)
    , mIdleTime(small ? 100ms : 4s) // Longer than the panel's longest timer.
{}

void Data::Make() const
{
    QDir().mkpath(mEmpty.mPath);
    Fill(mHuge, kTinyClipSize, kShortClipFrames, Copy);
    Fill(mTenth, kTinyClipSize, kShortClipFrames, Copy);
    Fill(mScreenful, mClipSize, kShortClipFrames, Copy);
    Fill(mMany, mClipSize, kShortClipFrames, Link);
    Fill(mLongClip, mClipSize, mGroupLength, Loop);

    // Or the system would write it all out in the middle of a trial.
    if (QFile model(mHuge.mPath + ".mp4"); model.open(QIODevice::ReadOnly))
        syncfs(model.handle());
}

QString GetClipPath(const Folder& folder, int index)
{
    return folder.mPath + QString::asprintf("/Take %d cam%d.mp4", index, index % 10);
}

bool AreAllInOrder(const QStringList& paths, const Folder& folder)
{
    QStringList expected;
    for (int index = 0; index < folder.mCount; ++index)
        expected << GetClipPath(folder, index);
    if (paths == expected)
        return true;
    expected.sort();
    return paths == expected;
}

int CountPictures(const QImage& screen)
{
    constexpr int kNarrowestStripe = 4;

    int count = 0;
    for (int y = 0, stripesAbove = 0; y < screen.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        int stripes = 0;
        for (int x = 0, run = 0; x < screen.width(); ++x) {
            run = IsMagenta(row[x]) ? run + 1 : 0;
            stripes += run == kNarrowestStripe;
        }
        count += std::max(stripes - std::exchange(stripesAbove, stripes), 0);
    }
    return count;
}

int ReadFrameNumber(const QImage& picture)
{
    constexpr int kMidGray = 128;
    const int y = picture.height() / (2 * kMarkDivisor);
    int number = 0;
    for (int bar = 0; bar < kBarCount; ++bar) {
        if (qGray(picture.pixel(picture.width() * (2 * bar + 1) / (2 * kMarkDivisor), y)) > kMidGray)
            number |= 1 << bar;
    }
    return number;
}

} // namespace bench
