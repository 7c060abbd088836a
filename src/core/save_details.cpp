/*
 * Loads a saved file into a throwaway game state and turns the result into short texts for
 * display. ReadSaveDetails finds the file, runs the ordinary loader with a message sink that
 * records instead of showing, and fills a SaveDetails; SaveDetailsLines then formats that record.
 * Both need the same kind, because an equipment set leaves the world, day and place empty.
 */
#include "core/save_details.h"

#include "core/names.h"
#include "core/reference.h"
#include "core/saved_game.h"
#include "core/text_format.h"

#include <QRegularExpression>

namespace rw {

namespace {

// Takes the reader's reports instead of showing them: the first failure
// ("Error Test") is why the file cannot be read; mended tags are no failure.
class QuietMessages : public Messages {
public:
    int show(const QString& text, int, const QString& title) override
    {
        if (title == QLatin1String("Error Test") && failure.isEmpty())
            failure = text;
        // Answering OK at once lets the loader carry on without a dialog.
        return mb::OK;
    }
    QString failure;
};

// "Error: 62 Input past end of file" without the path that follows it.
QString failureReason(const QString& report)
{
    QString first = report.section(QRegularExpression(QStringLiteral("[\\r\\n]")), 0, 0).trimmed();
    // Cuts the six characters of "Error:", so "Error: 62 Input past end of file" comes out as
    // "error 62 Input past end of file".
    if (first.startsWith(QLatin1String("Error:")))
        first = first.mid(6).trimmed();
    // Nothing is left when the load failed without an "Error Test" report, hence the general
    // wording.
    return first.isEmpty() ? QStringLiteral("the file is damaged") : QStringLiteral("error ") + first;
}

QString placeOf(const GameState& g)
{
    switch (int(g.LocKind)) {
    case place::Lodge: return QStringLiteral("the lodge");
    case place::Camp: return QStringLiteral("the camp");
    case place::Range: return QStringLiteral("the target range");
    case place::Stand: {
        QString s = QStringLiteral("Stand ") + plainText(g.StandNum);
        if (!g.StandDesc.trimmed().isEmpty())
            s += QStringLiteral(", ") + g.StandDesc.trimmed();
        return s;
    }
    // Any other kind of place goes by its panorama name, or by "on the way" when that is blank.
    default: return g.PanoName.trimmed().isEmpty() ? QStringLiteral("on the way") : g.PanoName.trimmed();
    }
}

QStringList tagsOf(const GameState& g)
{
    QStringList tags;
    for (int s = 1; s <= 16; ++s) {
        const int state = g.TagState[s];
        // States 128 to 254 are tags still held, with the number taken added to 128: 128 lists the
        // bare name, 130 adds "(2 taken)". 255 is left out, as is every other state except 32.
        if (state >= 128 && state < 255) {
            const int taken = state - 128;
            tags << SpeciesNameOf(s) + (taken > 0 ? QStringLiteral(" (%1 taken)").arg(taken) : QString());
        } else if (state == 32) {
            tags << SpeciesNameOf(s) + QStringLiteral(" (filled)");
        }
    }
    return tags;
}

}  // namespace

QString SavedPlaceText(const GameState& gs) { return placeOf(gs); }

SaveDetails ReadSaveDetails(const GameState& gs, const QString& name, const QString& kind)
{
    SaveDetails d;
    // The file is looked up again because it may have gone since the listing, and because its name
    // on disk can differ from the listed one in letter case.
    const QString file = FindSaveFile(gs, name, kind);
    if (file.isEmpty()) {
        d.problem = QStringLiteral("the file is no longer there");
        return d;
    }
    // A state of its own with the environment of the game in hand (folders,
    // content set), so that names come out as the game would show them.
    GameState g;
    g.ContentRoot = gs.ContentRoot;
    g.InstallDir = gs.InstallDir;
    g.DbaseDir = gs.DbaseDir;
    g.SaveExt = gs.SaveExt;
    g.ExpansionInstalled = gs.ExpansionInstalled;
    g.PlayExpansion = gs.PlayExpansion;
    QuietMessages quiet;
    // A failed load may leave g half filled, so nothing from it is copied and readable stays
    // false.
    if (!LoadGameFile(g, quiet, file, kind)) {
        d.problem = failureReason(quiet.failure);
        return d;
    }
    d.readable = true;
    d.tags = tagsOf(g);
    d.money = moneyText(g.Money);
    // The loader stops after the money for an equipment set, so these fields of g would hold only
    // their starting values.
    if (kind.compare(QLatin1String("G"), Qt::CaseInsensitive) == 0) {
        d.world = WorldName(g, g.World);
        d.dayAndTime = g.GameTime.isValid() ? dayTimeText(g.GameTime) : QString();
        d.place = placeOf(g);
    }
    return d;
}

QStringList SaveDetailsLines(const SaveDetails& d, const QString& kind)
{
    if (!d.readable)
        return {QStringLiteral("Cannot read this saved file."), QStringLiteral("(%1)").arg(d.problem)};
    const QString tags = d.tags.isEmpty() ? QStringLiteral("none") : d.tags.join(QStringLiteral(", "));
    if (kind.compare(QLatin1String("G"), Qt::CaseInsensitive) != 0)
        return {QStringLiteral("Tags: ") + tags, QStringLiteral("Money: ") + d.money};
    return {QStringLiteral("World: ") + d.world, QStringLiteral("Day: ") + d.dayAndTime, QStringLiteral("Place: ") + d.place,
            QStringLiteral("Tags: ") + tags};
}

}  // namespace rw
