/*
 * Reads panoramas, each a description file plus the picture it names, and keeps the first few
 * wanted ones decoded in memory. want() and prefer() set the order under one mutex and wake a
 * single worker thread, which reads the first wanted path not yet kept, with the mutex released
 * while it reads. ready() hands out a kept result only while the stamps taken at reading still
 * match the files on disk. Failed reads are kept too, with their error text, so the worker does
 * not try them over and over.
 */
#include "platform/panorama/panorama_preload.h"

#include "core/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <utility>

#include <sys/mman.h>
#include <sys/stat.h>

namespace rw {

FileStamp FileStamp::of(const QString& hostPath)
{
    struct stat st {};
    if (::stat(QFile::encodeName(hostPath).constData(), &st) != 0)
        return {};
    // Whole seconds and the rest join into one count of nanoseconds: 2 s and 5 ns give 2000000005.
    return {true, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec, qint64(st.st_size)};
}

bool LoadedPanorama::current() const
{
    if (FileStamp::of(svhPath) != svhStamp)
        return false;
    // The picture path is empty when the description itself could not be loaded; then the
    // description's stamp alone decides.
    return picturePath.isEmpty() || FileStamp::of(picturePath) == pictureStamp;
}

namespace {

// A picture in pages of its own, given back to the system when the picture
// goes: a decoded picture lives only until the renderer's form is made, and
// one from the heap of a reading thread would stay with that thread.
QImage pagedImage(QSize size, QImage::Format format)
{
    // A null image makes the reader allocate the pixels itself, so each early return here only
    // gives up the separate pages.
    if (size.isEmpty() || format != QImage::Format_RGB32)
        return {};
    const qsizetype line = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(line) * size_t(size.height());
    void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        return {};
    struct Pages {
        void* at;
        size_t bytes;
    };
    // QImage does not own this memory; it calls the cleanup function when the last image sharing
    // the pixels goes. Pages carries the address and length that munmap needs.
    return QImage(static_cast<uchar*>(pages), size.width(), size.height(), line, format,
                  [](void* info) {
                      auto* p = static_cast<Pages*>(info);
                      ::munmap(p->at, p->bytes);
                      delete p;
                  },
                  new Pages{pages, bytes});
}

}  // namespace

PanoramaPicture decodePanoramaPicture(const QString& hostPath, QString* why) { return decodePicture(hostPath, why, false); }

PanoramaPicture decodePicture(const QString& hostPath, QString* why, bool ownPages)
{
    PanoramaPicture picture;
    {
        QImageReader reader(hostPath);
        reader.setAutoTransform(false);
        // The reader fills a picture of the size and form it is given.
        QImage img = ownPages ? pagedImage(reader.size(), reader.imageFormat()) : QImage();
        if (!reader.read(&img) || img.isNull()) {
            *why = reader.errorString();
            return {};
        }
        // The decoded picture goes as soon as the renderer's form is made.
        picture = PanoramaPicture(img);
    }
    if (picture.isNull())
        *why = QStringLiteral("there is not enough memory for it");
    return picture;
}

LoadedPanorama readPanorama(const QString& host, const PictureLoader& load)
{
    LoadedPanorama out;
    out.svhPath = host;
    // The stamp is taken before the file is read, so a change during the read makes the result
    // count as outdated instead of passing as current.
    out.svhStamp = FileStamp::of(host);
    QString why;
    auto svh = SvhFile::load(host, &why);
    if (!svh) {
        out.error = why;
        return out;
    }
    out.picturePath = hostPath(QFileInfo(host).dir().filePath(svh->picture));
    out.pictureStamp = FileStamp::of(out.picturePath);
    if (!out.pictureStamp.exists) {
        out.error = QStringLiteral("The picture %1 of the panorama %2 was not found.").arg(out.picturePath, host);
        return out;
    }
    why.clear();
    PanoramaPicture picture = load(out.picturePath, &why);
    if (picture.isNull() || picture.width() < 2) {
        out.error = QStringLiteral("The picture %1 of the panorama %2 is damaged: %3.")
                        .arg(out.picturePath, host, why.isEmpty() ? QStringLiteral("it is too small") : why);
        return out;
    }
    out.svh = std::move(svh);
    out.picture = std::move(picture);
    return out;
}

// --- the preloader ---------------------------------------------------------------

PanoramaPreloader::PanoramaPreloader(int capacity, PictureLoader load)
    : m_slots(std::max(1, capacity)), m_load(std::move(load))
{
    // Started in the body, once the members set up before it are ready, since run() uses them at
    // once.
    m_worker = std::thread([this] { run(); });
}

PanoramaPreloader::~PanoramaPreloader()
{
    {
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep. The join then waits for a read in progress to end.
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

// Call with m_mutex held, after each change to m_wanted. With two slots and A, B, C wanted, moving
// C to the front gives C, A, B, and a kept B is dropped.
void PanoramaPreloader::trimKept()
{
    const QStringList first = m_wanted.mid(0, m_slots);
    std::erase_if(m_kept, [&](const Entry& e) { return !first.contains(e.path); });
}

void PanoramaPreloader::want(const QStringList& hostPaths)
{
    {
        std::lock_guard lock(m_mutex);
        m_wanted.clear();
        for (const QString& p : hostPaths)
            if (!p.isEmpty() && !m_wanted.contains(p))
                m_wanted.push_back(p);
        trimKept();
    }
    m_wake.notify_all();
}

void PanoramaPreloader::prefer(const QString& hostPath)
{
    {
        std::lock_guard lock(m_mutex);
        const qsizetype at = m_wanted.indexOf(hostPath);
        // Covers both a path that is not wanted (-1) and one already first (0).
        if (at <= 0)
            return;
        m_wanted.move(at, 0);
        trimKept();
    }
    m_wake.notify_all();
}

std::optional<LoadedPanorama> PanoramaPreloader::ready(const QString& hostPath) const
{
    LoadedPanorama found;
    {
        std::lock_guard lock(m_mutex);
        const auto it = std::find_if(m_kept.begin(), m_kept.end(), [&](const Entry& e) { return e.path == hostPath; });
        if (it == m_kept.end())
            return std::nullopt;
        found = it->loaded;  // the picture's pixels are shared, not copied
    }
    // Checked after the mutex is released, because it asks the file system and would otherwise
    // hold up the worker.
    if (!found.current())
        return std::nullopt;
    return found;
}

void PanoramaPreloader::waitIdle() const
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_stop || (m_reading.isEmpty() && !nextToRead()); });
}

int PanoramaPreloader::keptCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_kept.size());
}

qsizetype PanoramaPreloader::keptBytes() const
{
    std::lock_guard lock(m_mutex);
    qsizetype bytes = 0;
    for (const Entry& e : m_kept)
        bytes += e.loaded.picture.sizeInBytes();
    return bytes;
}

QStringList PanoramaPreloader::faults() const
{
    std::lock_guard lock(m_mutex);
    QStringList out;
    for (const Entry& e : m_kept)
        if (!e.loaded.ok())
            out.push_back(e.path);
    return out;
}

int PanoramaPreloader::reads() const
{
    std::lock_guard lock(m_mutex);
    return m_reads;
}

// Call with m_mutex held. Paths beyond the first m_slots wait until the order changes.
std::optional<QString> PanoramaPreloader::nextToRead() const
{
    for (qsizetype i = 0; i < std::min<qsizetype>(m_wanted.size(), m_slots); ++i) {
        const QString& p = m_wanted[i];
        if (p == m_reading)
            continue;
        if (std::none_of(m_kept.begin(), m_kept.end(), [&](const Entry& e) { return e.path == p; }))
            return p;
    }
    return std::nullopt;
}

void PanoramaPreloader::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        std::optional<QString> next;
        // The condition also fills next, so the path is chosen under the same lock that the wait
        // returns with.
        m_wake.wait(lock, [&] { return m_stop || (next = nextToRead()).has_value(); });
        if (m_stop)
            return;
        // Marks the read as under way while the mutex is free, so waitIdle() does not take the gap
        // for idleness.
        m_reading = *next;
        lock.unlock();
        LoadedPanorama loaded = readPanorama(*next, m_load);
        lock.lock();
        m_reading.clear();
        ++m_reads;
        // Kept only while it is still among the first wanted.
        if (m_wanted.mid(0, m_slots).contains(*next))
            m_kept.push_back({*next, std::move(loaded)});
        else
            loaded = {};
        // Told even when the result was thrown away, since that read may have been the last one
        // waitIdle() was waiting for.
        m_idle.notify_all();
    }
}

}  // namespace rw
