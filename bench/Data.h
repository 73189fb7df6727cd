#pragma once

#include <QImage>
#include <QStringList>

#include <chrono>

namespace bench {

struct Folder
{
    QString mPath;
    int mCount = 0;
};

/// What the trials work on, and how much of it there is.
struct Data
{
    Data(const QString& root, bool small);

    /// Writes whatever is not there yet. The clips are encoded by the `ffmpeg` program.
    void Make() const;

    QString mRoot;
    Folder mEmpty; ///< Where each trial starts.

    /// Tiny clips, each a file of its own with a time of its own.
    Folder mHuge;
    Folder mTenth;

    /// H.264 clips of `mClipSize`.
    Folder mScreenful; ///< More than fit the window. Its last row is as full as `mMany`'s, at up to six columns.
    Folder mMany;      ///< Links to one file, which spares the disk; the panel knows files by their paths.
    Folder mLongClip;  ///< One clip of `kGroupCount` groups of pictures.
    QSize mClipSize;
    int mGroupLength;

    int mPagesToScroll;
    std::chrono::milliseconds mIdleTime;
};

inline constexpr int kGroupCount = 4;

/// A tenth of a folder's names hold this.
inline const QString kSearchText = "cam7";

/// Its number has no leading zeros, so that a browser which orders numbers by value has real sorting to do.
QString GetClipPath(const Folder& folder, int index);

/// Whether these are all the folder's clips, in the order of their numbers or of their letters.
bool AreAllInOrder(const QStringList& paths, const Folder& folder);

/// How many of the H.264 clips' pictures can be seen, even in part: each has a magenta stripe down its side.
int CountPictures(const QImage& screen);

/// The place of a picture in its group, from the bar code along its top.
int ReadFrameNumber(const QImage& picture);

} // namespace bench
