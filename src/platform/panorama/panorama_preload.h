#pragma once
// Reading a panorama's files (the ".svh" description and its picture, in the
// renderer's form), and a small cache that reads the panoramas a move may
// load next on a worker thread of its own while the player looks around.
// Needs QtGui only (no widgets).
#include "platform/panorama/panorama_renderer.h"
#include "platform/panorama/svh_file.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace rw {

// What a file was when it was read: an entry read from it is used only
// while it is still so.
struct FileStamp {
    bool exists = false;
    qint64 modifiedNs = 0;  // since the epoch (no time zone: read on any thread)
    qint64 size = 0;

    static FileStamp of(const QString& hostPath);
    bool operator==(const FileStamp&) const = default;
};

// A panorama's files as read: the description and its picture, or the
// sentence for the player that names the file and the fault.
struct LoadedPanorama {
    std::optional<SvhFile> svh;
    PanoramaPicture picture;
    QString error;  // empty when the panorama can be shown
    QString svhPath, picturePath;  // host paths
    FileStamp svhStamp, pictureStamp;

    bool ok() const { return error.isEmpty(); }
    // The files are as they were when they were read.
    bool current() const;
};

// Decodes a picture into the renderer's form; on failure returns a null
// picture and sets *why. With `ownPages` the decoded picture lives in pages
// of its own until the renderer's form is made, so the heap of the thread
// that decodes keeps no copy of it (a little slower: fresh pages each time).
PanoramaPicture decodePicture(const QString& hostPath, QString* why, bool ownPages);
PanoramaPicture decodePanoramaPicture(const QString& hostPath, QString* why);
// The reading thread's way.
inline PanoramaPicture decodeInOwnPages(const QString& hostPath, QString* why)
{
    return decodePicture(hostPath, why, true);
}
using PictureLoader = std::function<PanoramaPicture(const QString& hostPath, QString* why)>;

// Reads the ".svh" file at a host path and its picture (through `load`).
// The messages are the ones the view tells the player when it cannot show
// a panorama.
LoadedPanorama readPanorama(const QString& hostSvhPath, const PictureLoader& load = decodePanoramaPicture);

// The panoramas wanted next, read on one worker thread that sleeps while
// there is nothing to read. At most `capacity` panoramas are kept (the first
// ones wanted); a fault is kept as it was found, to be told only when the
// panorama is asked for. Every member may be called from any thread.
class PanoramaPreloader {
public:
    static constexpr int kDefaultSlots = 2;

    explicit PanoramaPreloader(int capacity = kDefaultSlots, PictureLoader load = decodeInOwnPages);
    ~PanoramaPreloader();
    PanoramaPreloader(const PanoramaPreloader&) = delete;
    PanoramaPreloader& operator=(const PanoramaPreloader&) = delete;

    // The host paths to have ready, most wanted first; only the first
    // `capacity` are read and kept. Kept panoramas no longer wanted are let go.
    void want(const QStringList& hostPaths);
    // Moves a wanted path to the front (the player points at its way).
    void prefer(const QString& hostPath);
    // The panorama read for that path when it is ready and its files are
    // unchanged; it stays kept.
    std::optional<LoadedPanorama> ready(const QString& hostPath) const;
    // Blocks until nothing is left to read (tests and the benchmark).
    void waitIdle() const;

    int capacity() const { return m_slots; }
    int keptCount() const;
    qsizetype keptBytes() const;
    // The paths kept with a fault found while reading them.
    QStringList faults() const;
    // How many panoramas the worker has read (tests).
    int reads() const;

private:
    struct Entry {
        QString path;
        LoadedPanorama loaded;
    };
    void run();
    // Under the lock: the first `capacity` wanted paths that are neither kept nor read now.
    std::optional<QString> nextToRead() const;
    void trimKept();

    const int m_slots;
    const PictureLoader m_load;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_wake;  // work came, or stop
    mutable std::condition_variable m_idle;  // the worker finished a read
    QStringList m_wanted;
    std::vector<Entry> m_kept;
    QString m_reading;  // the path being read now, empty when none
    bool m_stop = false;
    int m_reads = 0;
    std::thread m_worker;
};

}  // namespace rw
