#include "core/saved_game.h"

#include "core/file_report.h"
#include "core/outfitting/tags.h"
#include "core/paths.h"
#include "core/text_format.h"
#include "core/value_reader.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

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
    const QString path = hostPath(gamePath);
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        raise(err::PathNotFound);
    if (info.exists() && !info.isFile())
        raise(err::PathFileAccess);
    // Written beside the old file and renamed over it only when every byte
    // is on disk. (QSaveFile reports success on a short write to a full
    // disk, so the size is checked here by hand.)
    const QByteArray data = GameFileText(gs, kind);
    QTemporaryFile tmp(info.absolutePath() + QStringLiteral("/.rwsave-XXXXXX"));
    tmp.setAutoRemove(true);
    if (!tmp.open())
        raise(tmp.error() == QFileDevice::PermissionsError ? err::PermissionDenied : err::PathFileAccess);
    const bool written = tmp.write(data) == data.size() && tmp.flush() && tmp.size() == data.size()
                         && QFileInfo(tmp.fileName()).size() == data.size() && ::fsync(tmp.handle()) == 0;
    if (!written)
        raise(err::DiskFull);
    tmp.close();
    if (std::rename(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        raise(errno == EACCES || errno == EPERM ? err::PermissionDenied : err::PathFileAccess);
    tmp.setAutoRemove(false);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

QString SaveFilePath(const GameState& gs, const QString& name, const QString& kind)
{
    return gs.InstallDir + name + suffix(gs, kind);
}

QStringList ListSavedNames(const GameState& gs, const QString& kind)
{
    const QString folder = hostPath(gs.InstallDir);
    const QString ending = suffix(gs, kind).toUpper();
    QStringList names;
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& f : files) {
        const QString upper = f.toUpper();
        if (!upper.endsWith(ending))
            continue;
        // Only a name the save panel itself could have written is listed, so
        // that loading and deleting it touch that file and no other.
        const QString name = upper.left(upper.size() - ending.size());
        if (IsValidSaveName(name) && name == CleanSaveName(name))
            names << name;
    }
    names.sort();
    names.removeDuplicates();
    return names;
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
    QString out;
    for (const QChar c : typed)
        if (c.isLetterOrNumber() || c == ' ')
            out += c.toUpper();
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
    return removed;
}

}  // namespace rw
