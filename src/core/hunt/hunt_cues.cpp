/*
 * Turns what happens in the hunt into captions and stereo levels, and keeps captions up for a
 * while. The caption functions are built from small phrase functions that return an empty string
 * for anything unknown, and the sentence then leaves that piece out. Directions count 3600 to the
 * degree, and a negative one is unknown. CaptionBoard keeps its lines oldest first, each with a
 * clock call that drops it when its time is up, and calls changed when lines come or go.
 * ScreensWithCaptions tells the board when a modal screen opens and closes, so that its lines do
 * not linger.
 */
#include "core/hunt/hunt_cues.h"

#include "core/hunt/words.h"
#include "core/reference.h"
#include "core/schema.h"
#include "core/table_lookup.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

namespace rw {

namespace {

// 1,296,000 units make a full turn.
constexpr qint64 kFullTurn = 360LL * 3600;

// The calls of the animal sound table, ids 1..32 (the first call of species
// n is id n, its second id n + 16), as a player would say them.
constexpr std::array<const char*, 32> kSoundWords = {
    "a bighorn sheep bleats",        "a bison grunts and bellows",   "a black bear huffs and pops its jaws",
    "a brown bear growls",           "a caribou grunts",             "a cougar screams",
    "a blacktail deer bleats",       "a coyote yips and howls",      "an elk bugles",
    "a grizzly bear roars",          "a bull moose grunts",          "a mountain goat bleats",
    "a mule deer snorts",            "a pronghorn snorts",           "a turkey gobbles",
    "a whitetail buck grunts",       "a bighorn sheep snorts",       "a bison bellows",
    "a black bear bawls",            "a brown bear huffs",           "a caribou snorts",
    "a cougar growls",               "a blacktail deer snorts",      "a coyote barks",
    "a cow elk mews",                "a grizzly bear huffs",         "a cow moose calls",
    "a mountain goat snorts",        "a mule deer bleats",           "a pronghorn buck wheezes",
    "a turkey yelps",                "a whitetail deer snort-wheezes",
};

// Makes "far" into "Far." and leaves text that already ends in a stop, an exclamation or a
// question mark without another.
QString sentence(QString text)
{
    text = text.trimmed();
    // Needed before the first character is touched, which an empty string does not have.
    if (text.isEmpty())
        return text;
    text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1Char('!')) && !text.endsWith(QLatin1Char('?')))
        text += QLatin1Char('.');
    return text;
}

// "far, to the north-west" / "to the north-west" / "far" / "".
QString whereWords(const SpotInfo& s)
{
    QStringList parts;
    if (const QString r = rangeWords(s.rangeBand); !r.isEmpty())
        parts << r;
    if (const QString t = towardsWords(s.direction); !t.isEmpty())
        parts << t;
    return parts.join(QStringLiteral(", "));
}

// Adds up the area shared with each rectangle. Where two of the others overlap each other, that
// part counts twice, so this is a measure for comparing places and not an exact cover.
int overlapArea(const QRect& r, const std::vector<QRect>& others)
{
    int sum = 0;
    for (const QRect& o : others) {
        const QRect i = r.intersected(o);
        if (!i.isEmpty())
            sum += i.width() * i.height();
    }
    return sum;
}

}  // namespace

QString compassPhrase(const QString& word)
{
    static const std::array<std::pair<const char*, const char*>, 8> phrases = {{
        {"N", "north"}, {"NE", "north-east"}, {"E", "east"}, {"SE", "south-east"},
        {"S", "south"}, {"SW", "south-west"}, {"W", "west"}, {"NW", "north-west"},
    }};
    for (const auto& [w, p] : phrases)
        if (word == QLatin1String(w))
            return QString::fromLatin1(p);
    // An unknown word gives an empty string, which towardsWords passes on.
    return {};
}

// Directions past a full turn wrap: 1,620,000 (450 degrees) is treated as 324,000 (90 degrees).
// Negative ones give no words.
QString towardsWords(qint64 direction)
{
    if (direction < 0)
        return {};
    const QString phrase = compassPhrase(compassWord(direction % kFullTurn));
    return phrase.isEmpty() ? QString() : QStringLiteral("to the ") + phrase;
}

QString rangeWords(int band)
{
    switch (band) {
    case 0: return QStringLiteral("close");
    case 1: return QStringLiteral("not far");
    case 2: return QStringLiteral("far");
    // Any other band counts as unknown, and the captions then leave the distance out.
    default: return {};
    }
}

QString animalSoundWords(int soundId)
{
    // Id 9 is an elk's first call, "an elk bugles", and 9 + 16 = 25 its second, "a cow elk mews".
    // Ids outside the table get the general words.
    if (soundId >= 1 && soundId <= int(kSoundWords.size()))
        return QString::fromLatin1(kSoundWords[std::size_t(soundId - 1)]);
    return QStringLiteral("an animal calls");
}

QString speakerWords(const QString& picturePath)
{
    static const std::array<std::pair<const char*, const char*>, 5> speakers = {{
        {"whoguide", "Guide"}, {"whooutft", "Outfitter"}, {"whoclerk", "Clerk"}, {"whowardn", "Warden"}, {"whocook", "Cook"},
    }};
    // Reduces the path to the bare file name, with either kind of slash: "art\whocook.bmp" becomes
    // "whocook", the Cook. A picture not in the table gives no speaker.
    QString name = picturePath.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1);
    name = name.left(name.lastIndexOf(QLatin1Char('.')) < 0 ? name.size() : name.lastIndexOf(QLatin1Char('.')));
    for (const auto& [picture, who] : speakers)
        if (name.compare(QLatin1String(picture), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(who);
    return {};
}

// Prepares a place's description for the middle of a sentence, without final stops and with a
// small first letter unless it looks like a name.
QString placeWords(const QString& description)
{
    QString d = description.trimmed();
    while (d.endsWith(QLatin1Char('.')))
        d.chop(1);
    // "Elk wallow" reads "elk wallow"; "Oak Ridge" and "ATV trail" keep their capitals.
    const QString second = d.section(QLatin1Char(' '), 1, 1);
    // A capital on the second word marks a name. The length is tested below before the second
    // letter is read, so a description of one letter passes unchanged.
    const bool name = !second.isEmpty() && second[0].isUpper();
    if (d.size() >= 2 && d[0].isUpper() && d[1].isLower() && !name)
        d[0] = d[0].toLower();
    return d;
}

// Pan and level of a sound for a hunter facing a given way. A source 120 degrees to the right gets
// pan 0.87 and gain 0.8; one straight behind gets pan 0 and gain 0.6. An unknown direction gives
// the default place.
StereoPlace stereoPlace(qint64 source, qint64 facing)
{
    if (source < 0 || facing < 0)
        return {};
    // The angle of the source from straight ahead, -180..180 degrees, to the right positive.
    double rel = std::fmod(double(source - facing) / 3600.0, 360.0);
    // The remainder keeps its sign, so it can lie anywhere between -360 and 360. Facing 350 with
    // the source at 10 gives -340, which becomes 20 to the right.
    if (rel > 180.0)
        rel -= 360.0;
    if (rel <= -180.0)
        rel += 360.0;
    const double rad = rel * std::numbers::pi / 180.0;
    StereoPlace p;
    p.pan = std::clamp(std::sin(rad), -1.0, 1.0);
    // In front (within 90 degrees) at full level; behind falls to 0.6.
    const double behind = std::max(0.0, -std::cos(rad));
    p.gain = 1.0 - 0.4 * behind;
    return p;
}

// The direction of the view in use: ViewPan2 belongs to the raised optics, ViewPan1 to the main
// view.
qint64 facingDirection(const GameState& gs) { return gs.OpticsUp == 1 ? qint64(gs.ViewPan2) : qint64(gs.ViewPan1); }

// Tries places in order of preference and takes the first that covers nothing. Failing that, it
// takes the one that hides least of keepClear. An empty rectangle comes back when the caption does
// not fit or every place touches mustClear.
QRect placeCaption(const QRect& area, QSize size, const std::vector<QRect>& keepClear, const std::vector<QRect>& mustClear,
                   int margin)
{
    if (size.width() > area.width() - 2 * margin || size.height() > area.height() - 2 * margin || size.isEmpty())
        return {};
    const int left = area.left() + margin;
    // QRect's right edge is left + width - 1, hence the + 1. For an area from 0 with width 100,
    // margin 10 and a caption 30 wide, this is 60: the caption fills 60 to 89 and 10 pixels stay
    // free.
    const int right = area.right() - margin - size.width() + 1;
    const int top = area.top() + margin;
    const int bottom = area.bottom() - margin - size.height() + 1;
    const int middle = area.left() + (area.width() - size.width()) / 2;
    std::vector<QPoint> places = {{middle, bottom}, {middle, top}};
    // Along the bottom and the top rows, from either edge towards the middle.
    const int step = std::max(16, size.width() / 4);
    for (int row : {bottom, top})
        for (int dx = 0; left + dx <= right; dx += step) {
            places.push_back({left + dx, row});
            places.push_back({right - dx, row});
        }
    // Rows up from the bottom, at the middle and the edges.
    for (int y = bottom - size.height() - margin; y > top; y -= size.height() + margin)
        for (int x : {middle, left, right})
            places.push_back({x, y});

    QRect best;
    int bestCover = std::numeric_limits<int>::max();
    for (const QPoint& p : places) {
        const QRect r(p, size);
        // Touching mustClear rules a place out altogether, however little it covers elsewhere.
        if (overlapArea(r, mustClear) > 0)
            continue;
        const int cover = overlapArea(r, keepClear);
        if (cover == 0)
            return r;
        // Only a smaller cover replaces the best, so among equals the earlier place wins.
        if (cover < bestCover) {
            bestCover = cover;
            best = r;
        }
    }
    return best;
}

// Looks up description and distance of a spot in the world's path table. A missing row or failed
// read leaves just the name in capitals. The direction is not filled in here, so a caller who
// wants it in a caption must set it.
SpotInfo readSpot(const GameState& gs, const QString& spot)
{
    // Told to no one: the encounter that chose the spot read the same row.
    class Quiet : public Messages {
    public:
        int show(const QString&, int, const QString&) override { return mb::OK; }
    } quiet;
    SpotInfo s;
    s.spot = spot.toUpper();
    namespace paths = schema::paths;
    lookUp(gs, quiet, {paths::file(gs.WorldLetter), paths::Hypername, s.spot, {}}, [&](DataTable& t) {
        if (t.eof())
            return;
        s.description = t.text(paths::Description).trimmed();
        // A null distance keeps the default band, not band 0, which would read "close".
        if (!t.field(paths::Range).isNull())
            s.rangeBand = intField(t, paths::Range);
    });
    return s;
}

// Gives "An elk bugles, far, to the east." for a near animal, "An elk bugles close by." when its
// spot says nothing, and "An elk bugles somewhere out of sight." otherwise.
QString animalSoundCaption(const AnimalSoundCue& cue)
{
    const QString what = animalSoundWords(cue.soundId);
    if (!cue.near)
        return sentence(what + QStringLiteral(" somewhere out of sight"));
    const QString where = whereWords(cue.from);
    return sentence(where.isEmpty() ? what + QStringLiteral(" close by") : what + QStringLiteral(", ") + where);
}

// With all parts known it reads "Something moves, far, to the north-west, by the elk wallow."
QString arrivalCaption(const SpotInfo& spot)
{
    QString text = QStringLiteral("Something moves");
    if (const QString where = whereWords(spot); !where.isEmpty())
        text += QStringLiteral(", ") + where;
    if (!spot.description.isEmpty())
        text += QStringLiteral(", by the ") + placeWords(spot.description);
    return sentence(text);
}

QString arrivalHint()
{
    return QStringLiteral("Turn that way and move the pointer over the spots there: the spot where the animal stands takes you to the shot.");
}

// Puts speech on one line, with the speaker before it and the place after it: "Guide: Look there
// (over by the elk wallow, to the east)". The place may be null.
QString lineCaption(const QString& picturePath, const QString& text, const SpotInfo* place)
{
    QString said = text;
    said.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    said = said.simplified();
    // Text of blanks alone gives no caption at all, not a lone speaker's name; CaptionBoard::show
    // ignores an empty text.
    if (said.isEmpty())
        return {};
    if (place && !place->description.isEmpty()) {
        QString over = QStringLiteral("over by the ") + placeWords(place->description);
        if (const QString t = towardsWords(place->direction); !t.isEmpty())
            over += QStringLiteral(", ") + t;
        said += QStringLiteral(" (") + over + QStringLiteral(")");
    }
    const QString who = speakerWords(picturePath);
    return who.isEmpty() ? said : who + QStringLiteral(": ") + said;
}

// The whole cue must match: "Terrain12" does, while "terrain" and "terrain1a" do not. Blanks
// around it do not matter.
bool isTerrainCue(const QString& cue)
{
    static const QRegularExpression re(QStringLiteral("^terrain\\d+$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(cue.trimmed()).hasMatch();
}

QString trailLaidWords(const TrailCue& trail)
{
    QString text = QStringLiteral("The wounded ") + SpeciesNameOf(trail.species).toLower() + QStringLiteral(" ran off towards stand ") +
                   QString::number(trail.stand);
    if (!trail.standDescription.trimmed().isEmpty())
        text += QStringLiteral(", the ") + placeWords(trail.standDescription);
    return sentence(text);
}

// Lists what is known of the spot, in the order place, distance, direction. With none of them the
// sentence ends in "on from here", so it is complete either way.
QString trailFollowedWords(const TrailCue& trail)
{
    QString text = QStringLiteral("Blood on the ground: the trail of the wounded ") + SpeciesNameOf(trail.species).toLower() +
                   QStringLiteral(" leads ");
    QStringList where;
    if (!trail.spot.description.isEmpty())
        where << QStringLiteral("to the ") + placeWords(trail.spot.description);
    if (const QString r = rangeWords(trail.spot.rangeBand); !r.isEmpty())
        where << r;
    if (const QString t = towardsWords(trail.spot.direction); !t.isEmpty())
        where << t;
    text += where.isEmpty() ? QStringLiteral("on from here") : where.join(QStringLiteral(", "));
    return sentence(text);
}

// --- the board -------------------------------------------------------------------

CaptionBoard::~CaptionBoard()
{
    // The pending calls hold a pointer to this board and must not run after it is gone.
    for (const Line& l : m_lines)
        m_clock.cancel(l.call);
}

// Turning the board off also removes the lines already up; show ignores new ones until it is on
// again.
void CaptionBoard::setOn(bool on)
{
    m_on = on;
    if (!on)
        clear();
}

// Reading time by length: 50 characters stay 6000 ms. Up to 16 characters get the minimum of 4000,
// and from 117 on the maximum of 10000 applies.
int CaptionBoard::holdMs(const QString& text) { return std::clamp(3000 + 60 * int(text.size()), 4000, 10000); }

void CaptionBoard::show(const QString& text)
{
    if (!m_on || text.trimmed().isEmpty())
        return;
    // A text already up is taken out and added again as the newest with its full time, so it never
    // stands there twice.
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it)
        if (it->text == text) {
            m_clock.cancel(it->call);
            m_lines.erase(it);
            break;
        }
    // Makes room before adding, so the board never shows more than kMaxShown lines; the oldest go
    // first.
    while (int(m_lines.size()) >= kMaxShown) {
        m_clock.cancel(m_lines.front().call);
        m_lines.erase(m_lines.begin());
    }
    Line line{text};
    // Remembers how deep in modal screens the line was shown, which closeScreen goes by.
    line.screen = m_depth;
    // Must come before the line is stored: the list gets a copy, and drop can find it only by the
    // call number set here.
    hold(line, holdMs(text));
    m_lines.push_back(line);
    tell();
}

void CaptionBoard::hold(Line& line, qint64 ms)
{
    // The call's number is known only once it is asked for: it finds its line by a shared number.
    auto id = std::make_shared<int>(0);
    // Relies on callAfter returning before the call runs, since the shared number is still 0 until
    // then.
    line.call = m_clock.callAfter(ms, [this, id] { drop(*id); });
    *id = line.call;
    // Kept so that closeScreen can tell how much time a line has left.
    line.dueMs = m_clock.steadyMs() + ms;
}

// Takes off what an earlier, closed screen left behind and goes one level deeper. The number
// returned belongs to this screen and must be handed to closeScreen.
int CaptionBoard::openScreen()
{
    const auto left = std::remove_if(m_lines.begin(), m_lines.end(), [](const Line& l) { return l.screen == kClosedScreen; });
    const bool dropped = left != m_lines.end();
    for (auto it = left; it != m_lines.end(); ++it)
        m_clock.cancel(it->call);
    m_lines.erase(left, m_lines.end());
    if (dropped)
        tell();
    return ++m_depth;
}

void CaptionBoard::closeScreen(int depth)
{
    if (depth < 1)
        return;
    // Goes back to the level below the closed screen, even if deeper ones were not closed: closing
    // 2 at depth 3 gives 1. The minimum keeps a late call from raising the depth.
    m_depth = std::min(m_depth, depth - 1);
    const qint64 now = m_clock.steadyMs();
    for (Line& l : m_lines) {
        if (l.screen < depth)
            continue;
        l.screen = kClosedScreen;
        // Time is only ever cut short: a line with less than kAfterScreenMs left keeps the call it
        // has.
        if (l.dueMs - now > kAfterScreenMs) {
            m_clock.cancel(l.call);
            hold(l, kAfterScreenMs);
        }
    }
}

void ScreensWithCaptions::showModal(const QString& name)
{
    // Each showing keeps its own depth, so a screen opened from within another closes just its own
    // level and those above it.
    const int depth = m_board.openScreen();
    m_screens.showModal(name);
    m_board.closeScreen(depth);
}

void CaptionBoard::drop(int call)
{
    // Lines are found by call number, not by position, since others may have come or gone
    // meanwhile. If the line is no longer there, nothing is reported.
    const auto it = std::find_if(m_lines.begin(), m_lines.end(), [call](const Line& l) { return l.call == call; });
    if (it == m_lines.end())
        return;
    m_lines.erase(it);
    tell();
}

void CaptionBoard::clear()
{
    // An empty board reports no change, so turning it off twice calls the listener at most once.
    if (m_lines.empty())
        return;
    for (const Line& l : m_lines)
        m_clock.cancel(l.call);
    m_lines.clear();
    tell();
}

// The texts in the order shown, oldest first, as copies that later changes do not touch.
QStringList CaptionBoard::lines() const
{
    QStringList out;
    for (const Line& l : m_lines)
        out << l.text;
    return out;
}

void CaptionBoard::tell()
{
    // The listener is optional; calling an empty std::function would throw.
    if (changed)
        changed();
}

}  // namespace rw
