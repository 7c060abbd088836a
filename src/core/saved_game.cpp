#include "core/saved_game.h"

#include "core/backups.h"
#include "core/file_report.h"
#include "core/outfitting/tags.h"
#include "core/paths.h"
#include "core/text_format.h"
#include "core/value_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace rw {

namespace {

// One list of the saved fields in file order serves the reader and the writer.
// Where a whole number has a range the game can hold (a world 0..3, a wind
// direction 0..7 ...) the range is given; the reader treats a value outside
// it as a damaged value at that field, as it does a number that is no number.
constexpr int kAny = -32768, kAll = 32767;
template <typename State, typename V>
void visitFields(State& gs, const QString& kind, V&& v)
{
    visitOutfitArrays(gs, v);
    v.integer(gs.TestPassed);
    v.integer(gs.Money);
    if (kind.compare(QLatin1String("G"), Qt::CaseInsensitive) != 0)
        return;
    v.integer(gs.HuntSpecies, 0, 16);
    v.integer(gs.Skill, 0, 2);
    v.date(gs.GameTime);
    v.integer(gs.World, 0, 3);
    v.text(gs.WorldLetter);
    v.text(gs.WorldCode);
    v.text(gs.HunterName);
    v.integer(gs.LocKind, 0, 5);
    v.integer(gs.LodgeGreeting);
    v.integer(gs.CallUsed);
    v.integer(gs.OpticsPower);
    v.integer(gs.SpookTicks, 0, 6);
    v.text(gs.ClipHit);
    v.text(gs.ClipEscape);
    v.text(gs.ClipMain);
    v.real(gs.TrophySize);
    v.real(gs.TrophyWeight);
    v.text(gs.PanoName);
    v.integer(gs.StandNum, 0, 9);
    v.integer(gs.Terrain);
    v.integer(gs.RangeBand);
    v.integer(gs.RangeYards);
    v.integer(gs.Skill, 0, 2);  // written twice; the second copy is the one that stays
    v.integer(gs.ClothingScore);
    v.integer(gs.ToolScore);
    v.integer(gs.Weapon, 0, 9);
    v.text(gs.WeaponPic);
    v.integer(gs.WeaponRating);
    v.integer(gs.HitZone);
    v.integer(gs.HitQuality);
    v.text(gs.TrophyUnit);
    v.integer(gs.Species);
    v.integer(gs.ShotResult, 0, 10);
    v.integer(gs.HitFlags);
    v.integer(gs.Tracking);
    v.integer(gs.OpticsUp, 0, 1);
    v.integer(gs.WindDir, 0, 7);
    v.integer(gs.WindStrength, 0, 4);
    v.integer(gs.ConvCount, 0, 51);
    v.text(gs.StandDesc);
    for (int i = 0; i <= 9; ++i) {
        v.integer(gs.SightV[i], -10, 10);
        v.integer(gs.SightH[i], -10, 10);
    }
}

struct Reader {
    ValueReader& r;
    void integer(Int& f, int low = kAny, int high = kAll)
    {
        const Int v = r.readInt();
        if (v < low || v > high)
            raise(err::Overflow);
        f = v;
    }
    void real(double& f) { f = r.readReal(); }
    void text(QString& f) { f = r.readText(); }
    void date(QDateTime& f)
    {
        const auto d = parseSavedDate(r.readText());
        if (!d)
            raise(err::TypeMismatch);
        f = *d;
    }
};

// A text that would not read back whole (a comma, a leading quote, a line
// break, blanks at either end) is written in double quotes with inner quotes
// doubled. The game's own files never needed this, but a hunter named
// "Smith, Jr." must survive a save and a load.
QString textValue(const QString& t)
{
    const bool needsQuotes = t.contains(',') || t.startsWith('"') || t.contains('\r') || t.contains('\n')
                             || (!t.isEmpty() && (t.front().isSpace() || t.back().isSpace()));
    if (!needsQuotes)
        return t;
    QString q = t;
    q.replace('"', QLatin1String("\"\""));
    return '"' + q + '"';
}

struct Writer {
    QString out;
    void line(const QString& s) { out += s + QStringLiteral("\r\n"); }
    void integer(const Int& f, int = kAny, int = kAll) { line(signedText(f) + ' '); }
    void real(const double& f) { line(signedRealText(f) + ' '); }
    void text(const QString& f) { line(textValue(f)); }
    void date(const QDateTime& f) { line(savedDateText(f)); }
};

QString suffix(const GameState& gs, const QString& kind) { return gs.SaveExt + kind.toUpper(); }

}  // namespace

bool LoadGameFile(GameState& gs, Messages& msg, const QString& gamePath, const QString& kind)
{
    const QString path = hostPath(gamePath);
    const CArray<Int, 0, 16> before = gs.TagState;
    const bool ok = underFileTrap(msg, path, [&] {
        ValueReader r = ValueReader::open(path);
        visitFields(gs, kind, Reader{r});
    });
    // A failed read is reported already; what it left is mended quietly.
    MendTagStates(gs, ok ? &msg : nullptr);
    if (kind.compare(QLatin1String("E"), Qt::CaseInsensitive) == 0)
        KeepThisWorldsMarks(gs, before);
    return ok;
}

QByteArray GameFileText(const GameState& gs, const QString& kind)
{
    Writer w;
    visitFields(gs, kind, w);
    return w.out.toUtf8();
}

void WriteGameFile(const GameState& gs, const QString& gamePath, const QString& kind)
{
    WriteFileAtomically(hostPath(gamePath), GameFileText(gs, kind));
}

void WriteFileAtomically(const QString& path, const QByteArray& data)
{
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        raise(err::PathNotFound);
    if (info.exists() && !info.isFile())
        raise(err::PathFileAccess);
    // Written beside the old file and renamed over it only when every byte
    // is on disk. (QSaveFile reports success on a short write to a full
    // disk, so the size is checked here by hand.)
    QTemporaryFile tmp(info.absolutePath() + QStringLiteral("/.rwsave-XXXXXX"));
    tmp.setAutoRemove(true);
    errno = 0;
    if (!tmp.open()) {
        // A folder that takes no new file (read-only, or on a read-only disk)
        // is told apart from other failures, so the player can be told what to do.
        const int why = errno;
        const bool denied = tmp.error() == QFileDevice::PermissionsError || why == EACCES || why == EPERM || why == EROFS;
        raise(denied ? err::PermissionDenied : why == ENOSPC ? err::DiskFull : err::PathFileAccess);
    }
    const bool written = tmp.write(data) == data.size() && tmp.flush() && tmp.size() == data.size()
                         && QFileInfo(tmp.fileName()).size() == data.size() && ::fsync(tmp.handle()) == 0;
    if (!written)
        raise(err::DiskFull);
    tmp.close();
    if (std::rename(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        raise(errno == EACCES || errno == EPERM || errno == EROFS ? err::PermissionDenied : err::PathFileAccess);
    tmp.setAutoRemove(false);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

QString SaveFilePath(const GameState& gs, const QString& name, const QString& kind)
{
    return gs.InstallDir + name + suffix(gs, kind);
}

namespace {

// One entry of the installation folder that holds a saved file of a kind.
struct SavedEntry {
    QString name;  // the save name it lists as
    QString file;  // its file name as it is on disk
    bool link = false;
};

// Every entry whose name a save panel could have written (a save name and the
// kind's ending, in any letter case), the name folded as a typed one is.
// Saves of earlier builds kept a letter whose capital is two letters (ß) as
// typed; they list under the folded name too. Links are reported as links.
QList<SavedEntry> savedEntries(const GameState& gs, const QString& kind)
{
    const QString ending = suffix(gs, kind);
    QList<SavedEntry> out;
    const QFileInfoList infos = QDir(hostPath(gs.InstallDir)).entryInfoList(QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : infos) {
        // A folder, a pipe or a device under a save's name is no saved file either.
        if (!info.isSymLink() && !info.isFile())
            continue;
        const QString f = info.fileName();
        if (f.size() <= ending.size() || !f.endsWith(ending, Qt::CaseInsensitive))
            continue;
        const QString stem = f.left(f.size() - ending.size());
        if (!IsValidSaveName(stem))
            continue;
        const QString name = CleanSaveName(stem);
        if (!name.isEmpty())
            out.append({name, f, info.isSymLink()});
    }
    return out;
}

}  // namespace

QStringList ListSavedNames(const GameState& gs, const QString& kind)
{
    QStringList names;
    for (const SavedEntry& e : savedEntries(gs, kind))
        if (!e.link)
            names << e.name;
    names.sort();
    names.removeDuplicates();
    return names;
}

QString FindSaveFile(const GameState& gs, const QString& name, const QString& kind)
{
    QString found;
    for (const SavedEntry& e : savedEntries(gs, kind)) {
        if (e.link || e.name != name)
            continue;
        if (e.file == name + suffix(gs, kind))
            return gs.InstallDir + e.file;
        if (found.isEmpty())
            found = gs.InstallDir + e.file;
    }
    return found;
}

bool SaveNameIsLink(const GameState& gs, const QString& name, const QString& kind)
{
    const QList<SavedEntry> entries = savedEntries(gs, kind);
    return std::any_of(entries.begin(), entries.end(), [&](const SavedEntry& e) { return e.link && e.name == name; });
}

void DeleteGameFile(const QString& gamePath)
{
    const QString path = hostPath(gamePath);
    if (std::remove(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return;
    raise(errno == EACCES || errno == EPERM || errno == EROFS ? err::PermissionDenied : err::PathFileAccess);
}

QString SaveFileProblemText(const RuntimeError& e, const QString& hostFile)
{
    QString text = fileErrorText(e.number(), e.description(), QDir::toNativeSeparators(hostFile));
    const QString folder = QDir::toNativeSeparators(QFileInfo(hostFile).absolutePath());
    if (e.number() == err::PermissionDenied)
        text += QStringLiteral("\r\nThe saved-games folder %1 is read-only. Make it writable (or choose another folder "
                               "with the Fileloc setting) and try again.")
                    .arg(folder);
    else if (e.number() == err::DiskFull)
        text += QStringLiteral("\r\nThe disk that holds the saved-games folder %1 is full. Make room on it and try again.").arg(folder);
    return text;
}

bool SaveNameFits(const QString& name)
{
    return name.size() <= kMaxSaveNameLength && QFile::encodeName(name).size() <= kMaxSaveNameBytes;
}

bool IsValidSaveName(const QString& name)
{
    if (name.isEmpty() || !SaveNameFits(name) || name != name.trimmed())
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == ' '))
            return false;
    return true;
}

QString FitSaveName(QString name)
{
    name.truncate(kMaxSaveNameLength);
    while (!SaveNameFits(name))
        name.chop(1);
    // Never half of a character beyond the basic plane.
    if (!name.isEmpty() && name.back().isHighSurrogate())
        name.chop(1);
    return name;
}

QString CleanSaveName(const QString& typed)
{
    // The whole text in capitals, as the name box and the listing take it: a
    // letter whose capital is two letters (ß, ﬁ, ŉ) becomes both, so what is
    // saved under a name is found under it again.
    QString out;
    for (const QChar c : typed.toUpper())
        if (c.isLetterOrNumber() || c == ' ')
            out += c;
    return FitSaveName(out.trimmed());
}

int RemoveStaleSaveTemporaries(const QString& installHostDir)
{
    static const QRegularExpression own(QStringLiteral(R"(^\.rwsave-[A-Za-z0-9]{6}$)"));
    int removed = 0;
    const QDir dir(installHostDir);
    const QStringList entries = dir.entryList({QStringLiteral(".rwsave-*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& f : entries)
        if (own.match(f).hasMatch() && QFile::remove(dir.filePath(f)))
            ++removed;
    return removed + RemoveStaleBackupTemporaries(installHostDir);
}

}  // namespace rw
