// The balance report: docs/balance.md (how the simulator is run, its
// hunters, the goals and the tables) and its plots: success against aim
// error, animals met per stand day, and the day of the first kill.
#include "balance.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace rw::balance {

namespace {

// Fixed notation, never an exponent, with trailing zeros kept: num(2, 2) gives "2.00".
QString num(double v, int decimals = 1) { return QString::number(v, 'f', decimals); }
QString pct(double v) { return QString::number(v, 'f', 0) + QStringLiteral(" %"); }

// Gives the first row of a world and skill, or nullptr when that pair wasn't played, so callers
// must test the result. A negative aim accepts any aim error. Otherwise the comparison is exact,
// so pass the very value the row was set up with, such as an element of kAimSweep. The pointer
// goes into rows and lasts as long as that vector is left alone.
const Summary* find(const std::vector<Summary>& rows, int world, int skill, double aim = -1)
{
    for (const Summary& s : rows)
        if (s.setup.world == world && s.setup.skill == skill && (aim < 0 || s.setup.hunter.aimErrorPx == aim))
            return &s;
    return nullptr;
}

// Pairs a GoalLine's name with its text in the goal table. The first column must match the name
// exactly; a goal with no entry here is shown under its bare name. The figures in the texts, such
// as the 3 px, are fixed and don't follow the hunter models.
const char* const kGoalText[][2] = {
    {"quarry", "Lawful quarry met per stand day (game animals of an open tag that came)"},
    {"animals", "Animals of any kind met per stand day"},
    {"first-kill", "First kill on Monday (share of hunts)"},
    {"taken", "At least one tag taken"},
    {"filled", "Every tag filled"},
    {"wounds", "Wounded animals per hunt"},
    {"tracked", "Wounded animals found by tracking"},
    {"practiced", "Practiced hunter (heart, 3 px): a tag taken"},
    {"minutes", "Real minutes at stands before the last tag is filled (a hunt that never fills it: its whole stand time)"},
    {"jail", "Jail, hunter who identifies 99 % of animals"},
    {"jail-careless", "Jail, hunter who shoots whatever comes"},
    {"aim", "Largest fall of success (a tag taken) from one aim error of the sweep to the next finer one"},
    {"gear", "No gear: filled less half the quick outfit's; then the quick outfit's filled less the best gear's"},
};

// Writes one row of the "All configurations" table. The cells must keep the number and order of
// the header in markdownReport; a column added here needs its heading and its alignment mark
// there. The starting money is printed as it stands, while the end money is an average per hunt.
void summaryRow(QTextStream& s, const Summary& r, const QString& who)
{
    // Quarry and weapons are two lists joined by ", " that belong together by position. "A, B"
    // with "X, Y" becomes "A (X), B (Y)"; when the weapons run short the brackets stay empty
    // instead of reading past the list.
    QStringList quarry = r.quarry.split(QStringLiteral(", "));
    QStringList weapons = r.weapons.split(QStringLiteral(", "));
    QStringList both;
    for (qsizetype i = 0; i < quarry.size(); ++i)
        both << quarry[i] + QStringLiteral(" (") + (i < weapons.size() ? weapons[i] : QString()) + QStringLiteral(")");
    // The divisions by stand days and by animals seen are guarded, so a row where nobody stood or
    // nothing came shows 0 and not "nan" or "inf".
    s << "| " << worldName(r.setup.world) << " | " << skillName(r.setup.skill) << " | " << who << " | "
      << outfitName(r.setup.outfit) << " | " << r.clothingScore << " | " << both.join(QStringLiteral(", ")) << " | "
      << r.hunts << " | " << num(r.seenPerStandDay()) << " | "
      << num(r.standDays > 0 ? r.seenLawful / r.standDays : 0, 2) << " | "
      << pct(r.seen > 0 ? 100.0 * r.noticed / r.seen : 0) << " | " << num(r.perHunt(r.shots)) << " | "
      << num(r.perHunt(r.kills), 2) << " | " << num(r.perHunt(r.wounds), 2) << " | " << num(r.perHunt(r.misses), 2)
      << " | " << num(r.perHunt(r.held)) << " | " << num(r.perHunt(r.unlawfulSeen)) << " | " << num(r.perHunt(r.found), 2) << " | " << pct(r.share(r.taken))
      << " | " << pct(r.share(r.filled)) << " | " << pct(r.share(r.jail)) << " | " << r.startMoney << " | "
      << num(r.perHunt(r.money), 0) << " |\n";
}

}  // namespace

// Builds the whole report as one string and writes no file; main prints or saves it. Fixed prose
// alternates with figures from the run, section by section. A run limited to one world or skill
// still gives a full report, with rows left out or cells left empty where nothing was played.
QString markdownReport(const GoalRun& run)
{
    QString out;
    QTextStream s(&out);
    // The hunters' chances, times and aim errors are read from the models, so the text follows a
    // change there. Figures typed into the prose don't: the "24 screen pixels at 3x" fit an aim
    // error of 8 px (8 * 3) and must be changed by hand with it.
    const HunterModel n = HunterModel::newcomer(), p = HunterModel::practiced();
    s << "# Balance\n\n"
         "How the content's numbers work out over whole hunts. Everything below is\n"
         "written by the balance simulator `rw_balance` (tools/balance); run it again\n"
         "after changing a content value and commit the new report and plots.\n\n"
         "## Running it\n\n"
         "    cmake --build build --target rw_balance\n"
         "    build/tools/balance/rw_balance --goals    # one line per goal; exit 0 when every goal passes\n"
         "    build/tools/balance/rw_balance            # the same, and writes docs/balance.md and its plots\n\n"
         "Options: `--scale X` (hunts times X; the default plays 600 hunts of the\n"
         "newcomer per world and skill and about 2000 in all per world and skill),\n"
         "`--threads N` (1 to 6, default 6), `--seed S`, `--world W`, `--skill K`,\n"
         "`--content DIR`, `--out DIR`, `--print`. A goal line reads\n"
         "`goal <name> <skill> <world> <measured>[<low>,<high>] <band> PASS|FAIL`, the\n"
         "bracket holding the 95 % interval; a goal passes when its interval lies inside\n"
         "its band. The comparisons that may well be even (`aim`, the second `gear`)\n"
         "pass when they are not shown to exceed 0 (the interval reaches 0) and the\n"
         "figure stays within its bound.\n\n"
         "## What is simulated\n\n"
         "The hunt core's own rules, with no screen and no window: the walk to a stand\n"
         "and back (`HuntRules`), the encounter tick and the animal's coming with its\n"
         "threshold, the clock and nightfall, the judgement of the shot, tracking, jail\n"
         "and the end of the hunt, the hit test `Checkhit` over the clips' hit-zone\n"
         "files and the shot's result, the licence desk, the weapon rack, the store and\n"
         "the trophy award, over the generated content (the tables, the clips' hit-zone\n"
         "files and the stands' panorama descriptions, whatever animals and clips a\n"
         "world holds). A hunt starts on the world map at 6:00 AM on Monday, as the\n"
         "quick hunt does, and lasts until the game ends it: Saturday morning, every\n"
         "tag used, or jail. A stand day is 144 ticks of 5.5 s (13.2 real minutes).\n"
         "Outfits: *quick hunt* is the world's quick-hunt file; *no gear* buys the\n"
         "quick hunt's tags at the licence desk and nothing else; *best gear* buys\n"
         "them and then the best item the store sells for every slot (whatever the\n"
         "skill's money: money buys nothing in the field).\n\n"
         "## The hunters\n\n"
         "Neither is told which spot holds an animal. Each tick an animal is near, the\n"
         "hunter notices it with the chance "
      << pct(100 * n.noticeRate)
      << " (its sound, its caption, a movement); after his\n"
         "reaction of "
      << num(n.reactionSec, 0)
      << " s he turns to the compass sector its cue names (the sector of\n"
         "the direction of the animal's spot, as the caption and the sound's stereo\n"
         "side give it) and looks at the spots of that sector, nearest the sector's\n"
         "middle first, "
      << num(n.lookSec, 0)
      << " s a look (the spot of the terrain the guide named first,\n"
         "once the guide has named it), until he finds the animal or it leaves. After\n"
         "a wound he follows to the new stand, where the guide has said where the\n"
         "animal went, and looks for it the same way. He sounds his call before a\n"
         "tick with nothing near with the chance "
      << pct(100 * n.callRate)
      << " and keeps his optics up.\n"
         "He identifies "
      << pct(100 * n.identify)
      << " of animals and lets go those he holds no open tag for.\n\n"
         "- *Newcomer*: aims at the middle of the body (the box of every hit zone but\n"
         "  the neck's) with "
      << num(n.aimErrorPx, 0)
      << " clip pixels of error each way (24 screen pixels at 3x).\n"
         "- *Practiced hunter*: aims at the heart with "
      << num(p.aimErrorPx, 0)
      << " px of error.\n"
         "- *Careless hunter*: the newcomer who shoots whatever comes.\n\n";

    // The world names are fixed text here and stand for worlds 0 to 3 in that order, as cells[w]
    // fills them. They must stay in step with worldName.
    s << "## Goals\n\n"
         "Measured figure with its 95 % interval; **FAIL** marks a goal missed.\n\n"
         "| Goal | Skill | Band | Piedmont | Dakota | Bitterroot | Yukon |\n"
         "|---|---|---|---|---|---|---|\n";
    // Lines of one name and skill side by side; "gear" has two lines a cell.
    std::vector<QString> order;
    // Collects each goal name once, in the order of its first line, so the table keeps the order
    // in which the run lists its goals.
    for (const GoalLine& l : run.lines) {
        const QString key = l.name;
        if (std::find(order.begin(), order.end(), key) == order.end())
            order.push_back(key);
    }
    for (const QString& name : order) {
        for (int k = 0; k < 3; ++k) {
            // A name may have two lines for the same skill and world, as "gear" has. Pass 0 shows
            // the first of them and pass 1 the second, in a row of its own; a third would need one
            // more pass.
            for (int pass = 0; pass < 2; ++pass) {
                QString band;
                QString cells[4];
                bool any = false;
                for (int w = 0; w < 4; ++w) {
                    // Counts the matching lines of this world, so that seen++ != pass lets through
                    // just the line whose place is this pass. It starts again for each world,
                    // which keeps first lines beside first lines.
                    int seen = 0;
                    for (const GoalLine& l : run.lines) {
                        if (l.name != name || l.skill != k || l.world != w)
                            continue;
                        if (seen++ != pass)
                            continue;
                        any = true;
                        // A row has one band cell, and each world found writes it again, so the
                        // last one stays. The worlds of one goal and skill must therefore share a
                        // band. The unit is added after a space, and a goal without a unit gets
                        // none.
                        band = l.bandText() + (l.unit == QLatin1String("%") ? QStringLiteral(" %") : l.unit.isEmpty() ? QString() : QLatin1Char(' ') + l.unit);
                        // Figures without a unit are mostly small counts or ratios and get two
                        // decimals; percentages and minutes get one.
                        const int d = l.unit.isEmpty() ? 2 : 1;
                        cells[w] = num(l.measured.value, d) + QStringLiteral(" [") + num(l.measured.low, d) + QStringLiteral(", ") +
                                   num(l.measured.high, d) + QStringLiteral("]") + (l.pass() ? QString() : QStringLiteral(" **FAIL**"));
                    }
                }
                // Goals with a single line find nothing in the second pass, and skills that
                // weren't played find nothing at all; neither leaves an empty row.
                if (!any)
                    continue;
                // The name itself stands in when kGoalText has no entry for it.
                QString text = name;
                for (const auto& g : kGoalText)
                    if (name == QLatin1String(g[0]))
                        text = QLatin1String(g[1]);
                // Worlds without a line keep an empty cell, so the columns don't shift: a run of
                // world 2 alone fills the third world column.
                s << "| " << text << " | " << skillName(k) << " | " << band << " | " << cells[0] << " | " << cells[1] << " | "
                  << cells[2] << " | " << cells[3] << " |\n";
            }
        }
    }
    // Counted from the lines themselves and not from the table, so the total holds whatever the
    // table shows.
    int failed = 0;
    for (const GoalLine& l : run.lines)
        failed += l.pass() ? 0 : 1;
    s << "\n" << (failed ? QStringLiteral("%1 of %2 goal lines fail.").arg(failed).arg(run.lines.size())
                         : QStringLiteral("Every one of the %1 goal lines passes.").arg(run.lines.size()))
      << "\n\n";

    s << "## What the rules and the worlds' animals allow\n\n";
    for (int w = 0; w < 4; ++w) {
        // Sums per skill over this world's newcomer rows. The test of the skill below keeps the
        // index inside these arrays of three.
        double u[3] = {0, 0, 0}, played[3] = {0, 0, 0};
        for (const Summary& r : run.newcomer)
            if (r.setup.world == w && r.setup.skill >= 0 && r.setup.skill <= 2) {
                u[r.setup.skill] += r.unlawfulSeen;
                played[r.setup.skill] += r.hunts;
            }
        // A world without hunts gets no line, which also avoids a division by zero.
        const double all = played[0] + played[1] + played[2];
        if (all <= 0)
            continue;
        // Weighted by hunts, not the mean of the three skills' means. With 3000 animals in 600
        // hunts (5 each) and 2000 in 200 hunts (10 each) it gives 5000 / 800 = 6.25, not 7.5.
        const double mean = (u[0] + u[1] + u[2]) / all;
        s << "- " << worldName(w) << ": the newcomer looks at " << num(mean) << " animals a hunt that a shot would "
          << "take to jail";
        QStringList each;
        // Skills without hunts are left out of the bracket instead of being divided by zero.
        for (int k = 0; k < 3; ++k)
            if (played[k] > 0)
                each << skillName(k) + QLatin1Char(' ') + num(u[k] / played[k]);
        if (!each.isEmpty())
            s << " (" << each.join(QStringLiteral(", ")) << ")";
        // The chance that at least one of the animals is shot by mistake is one less the chance
        // that every one is told rightly. With a mean of 10, 0.99^10 is about 0.904, so the line
        // says "10 %". The 0.99 is fixed here and isn't taken from the hunter model.
        s << "; at 1 in 100 of them shot by mistake that is jail in about " << pct(100 * (1 - std::pow(0.99, mean)))
          << " of hunts.\n";
    }
    // These paragraphs are fixed text. Their figures, such as the 19 in 100 for an escape or the 8
    // for U, aren't worked out from the run; read them again by hand when a rule, a goal or the
    // number of protected animals changes.
    s << "\n- **Jail.** A hunter who identifies 99 % of animals goes to jail in about 1 - 0.99^U of his hunts,\n"
         "  U the animals he looks at that a shot would take to jail. The random draw brings each\n"
         "  animal with clips in the world alike, protected animals and game without a quick-hunt tag\n"
         "  among them; with 5 to 12 animals a stand day and the newcomer finding\n"
         "  nine in ten, U is the figure above (more for the advanced hunter, who hunts longer).\n"
         "  Jail in 10 % or less (with its interval) needs U under about 8, so each world holds\n"
         "  few protected animals: two or three, the protected lookalikes of its game among them.\n"
         "  The game species it holds without a quick-hunt tag count as well, and a world with\n"
         "  four of them (Bitterroot, Yukon) cannot bring U much under 8.\n"
         "- **Tracking.** Coming upon a tracked animal at its spot, the rules let it escape with one\n"
         "  chance in two (and a grave wound always); on every tick before that it escapes with a\n"
         "  chance of 19 in 100. So at most half of the wounded animals can be found, and a hunter who\n"
         "  needs a tick or two to reach the spot finds about a third of them. The goals for wounded\n"
         "  animals found (50 %, 40 %, 30 %) lie at or above that bound: those lines fail, or pass\n"
         "  only narrowly, whatever the content, and no rule of tracking is changed for them.\n"
         "- **The practiced hunter** kills with nearly every shot, so his hunts without a tag taken are\n"
         "  those that end in jail first (he too identifies 99 %) or meet no lawful quarry.\n\n";
    // The links are bare file names, so the pictures must lie beside balance.md and be called what
    // writePlots calls them.
    s << "## Plots\n\n"
         "![Success against aim error](balance-aim.png)\n\n"
         "Hunts with a tag taken against the newcomer's aim error, per world and skill.\n\n"
         "![Animals met per stand day](balance-animals.png)\n\n"
         "Animals of any kind and lawful quarry that came per stand day (newcomer).\n\n"
         "![Day of the first kill](balance-first-kill.png)\n\n"
         "The day of the newcomer's first kill, per skill, over all worlds.\n\n";

    // This header and its alignment row set the columns that summaryRow fills; the three must
    // change together.
    s << "## All configurations\n\n"
         "Per hunt unless said: *met/stand day* animals that came per stand day, "
         "*lawful/stand day* of them game animals of an open tag, *noticed* the share "
         "the hunter noticed; *held* animals looked at and let go, *unlawful seen* "
         "animals looked at that a shot would take to jail (protected, or game without "
         "an open tag); *found* wounded animals found again.\n\n"
         "| World | Skill | Hunter | Outfit | clothing | quarry tags (weapon) | hunts | met/stand day | lawful/stand day | noticed | "
         "shots | kills | wounds | misses | held | unlawful seen | found | taken | filled | jail | money start | money end |\n"
         "|---|---|---|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (int w = 0; w < 4; ++w)
        for (int k = 0; k < 3; ++k) {
            // Up to five rows for a world and skill. The runs without gear and with the best gear
            // are the newcomer's as well, so their rows differ from the first one in the Outfit
            // column and not in the Hunter column.
            if (const Summary* r = find(run.newcomer, w, k))
                summaryRow(s, *r, QStringLiteral("newcomer"));
            if (const Summary* r = find(run.practiced, w, k))
                summaryRow(s, *r, QStringLiteral("practiced"));
            if (const Summary* r = find(run.careless, w, k))
                summaryRow(s, *r, QStringLiteral("careless"));
            if (const Summary* r = find(run.noGear, w, k))
                summaryRow(s, *r, QStringLiteral("newcomer"));
            if (const Summary* r = find(run.bestGear, w, k))
                summaryRow(s, *r, QStringLiteral("newcomer"));
        }
    // The header, the alignment marks and the rows all walk kAimSweep, so a new aim error there
    // adds its column without a change here.
    s << "\n## Aim sweep\n\nHunts with a tag taken (newcomer, quick outfit) by aim error.\n\n| World | Skill |";
    for (double px : kAimSweep)
        s << " " << num(px, 0) << " px |";
    s << "\n|---|---|";
    for (std::size_t i = 0; i < kAimSweep.size(); ++i)
        s << "---:|";
    s << "\n";
    for (int w = 0; w < 4; ++w)
        for (int k = 0; k < 3; ++k) {
            // Without an aim error find takes any row of the sweep, so this asks whether the pair
            // was played at all.
            if (!find(run.aim, w, k))
                continue;
            s << "| " << worldName(w) << " | " << skillName(k) << " |";
            for (double px : kAimSweep) {
                // An aim error without a row gives an empty cell, which keeps the later figures
                // under their own headings.
                const Summary* r = find(run.aim, w, k, px);
                s << " " << (r ? pct(r->share(r->taken)) : QString()) << " |";
            }
            s << "\n";
        }
    // Filled by the caller before the report is made; main puts the seed, the scale and the number
    // of hunts there.
    s << "\n" << run.runLine << "\n";
    return out;
}

namespace {

// An image with a painter open on it from construction until save. The painter holds a pointer to
// img, so a Canvas must stay where it was built, and img is declared first so that it outlives the
// painter. The text needs a living QGuiApplication.
struct Canvas {
    QImage img;
    QPainter p;
    QFont font;
    Canvas(int w, int h, const QString& title) : img(w, h, QImage::Format_RGB32)
    {
        img.fill(QColor(252, 250, 245));
        p.begin(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        QString family = QStringLiteral("DejaVu Sans");
        // Loading the font from its file makes the lettering independent of the fonts installed.
        // The id is -1 when that fails; the name alone is then asked of the system, which may put
        // another font in its place.
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(RIDGEWILD_FONT_DIR "/DejaVuSans.ttf"));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
            family = QFontDatabase::applicationFontFamilies(id).front();
        font = QFont(family);
        // Sizes in pixels, not points, so the text keeps to the fixed layout whatever the screen's
        // resolution is said to be.
        font.setPixelSize(13);
        QFont t = font;
        t.setPixelSize(17);
        t.setBold(true);
        p.setFont(t);
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRect(0, 8, w, 28), Qt::AlignCenter, title);
        p.setFont(font);
    }
    // Ends the painter before the image is written, so that all drawing is finished; nothing can
    // be drawn on the canvas after this. False means the file couldn't be written.
    bool save(const QString& path)
    {
        p.end();
        return img.save(path, "PNG");
    }
};

// Indexed by skill 0 to 2. The aim and first-kill plots share them for their lines, bars and
// legends; the animals plot colours by kind of animal instead.
const QColor kSkillColour[3] = {QColor(62, 110, 60), QColor(196, 98, 45), QColor(60, 80, 160)};

// Draws one panel a world and in it one line a skill, from the rows of the aim sweep. Every panel
// has the same scale from 0 to 100 %, so they can be compared side by side.
bool aimPlot(const GoalRun& run, const QString& path)
{
    const int W = 1200, H = 460;
    Canvas c(W, H, QStringLiteral("Hunts with a tag taken against aim error (newcomer, quick outfit)"));
    QPainter& p = c.p;
    const double panelW = (W - 80) / 4.0;
    for (int w = 0; w < 4; ++w) {
        // Each panel takes (1200 - 80) / 4 = 280 px, of which 30 are the gap to the next: the
        // first runs from 60 to 310, the last from 900 to 1150.
        const double x0 = 60 + w * panelW, x1 = x0 + panelW - 30, top = 60, bottom = H - 80;
        // The axis runs backwards, so aim gets better to the right: 16 px falls on x0, 9 in the
        // middle and 2 on x1. A sweep value outside 2 to 16 would land outside the panel, so the 2
        // and the 14 must change with kAimSweep.
        auto xOf = [&](double px) { return x1 - (x1 - x0) * (px - 2) / 14.0; };  // 16 px left, 2 px right
        // Pixels count downwards, so a larger share gets a smaller y: 0 % lies at 380, 50 % at 220
        // and 100 % at 60.
        auto yOf = [&](double v) { return bottom - (bottom - top) * v / 100.0; };
        for (int v = 0; v <= 100; v += 20) {
            p.setPen(QColor(220, 215, 205));
            p.drawLine(QPointF(x0, yOf(v)), QPointF(x1, yOf(v)));
            // The panels share their scale, so the percentages stand once, in the margin left of
            // the first.
            if (w == 0) {
                p.setPen(QColor(70, 70, 70));
                p.drawText(QRectF(0, yOf(v) - 9, x0 - 6, 18), Qt::AlignRight | Qt::AlignVCenter, QString::number(v) + QStringLiteral(" %"));
            }
        }
        p.setPen(QColor(70, 70, 70));
        for (double px : kAimSweep)
            p.drawText(QRectF(xOf(px) - 15, bottom + 4, 30, 16), Qt::AlignCenter, num(px, 0));
        p.drawText(QRectF(x0, bottom + 20, x1 - x0, 16), Qt::AlignCenter, QStringLiteral("aim error, px"));
        QFont b = c.font;
        b.setBold(true);
        p.setFont(b);
        p.drawText(QRectF(x0, top - 20, x1 - x0, 18), Qt::AlignCenter, worldName(w));
        p.setFont(c.font);
        for (int k = 0; k < 3; ++k) {
            QPolygonF line;
            // An aim error without a row adds no point, and the line then joins its neighbours
            // directly.
            for (double px : kAimSweep)
                if (const Summary* r = find(run.aim, w, k, px))
                    line << QPointF(xOf(px), yOf(r->share(r->taken)));
            p.setPen(QPen(kSkillColour[k], 2.5));
            p.drawPolyline(line);
            // The rings mark the measured points, and they show a single point too, for which the
            // polyline draws nothing.
            for (const QPointF& pt : line)
                p.drawEllipse(pt, 3, 3);
        }
    }
    int lx = 80;
    for (int k = 0; k < 3; ++k) {
        p.fillRect(QRect(lx, H - 30, 16, 12), kSkillColour[k]);
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRect(lx + 22, H - 34, 140, 20), Qt::AlignLeft | Qt::AlignVCenter, skillName(k));
        lx += 160;
    }
    return c.save(path);
}

// Draws a pair of bars for each world and skill: all animals that came per stand day and, beside
// it, the lawful quarry among them. The shaded stripes are the goal bands, so a bar is in its band
// when its top ends inside the stripe of its colour.
bool animalsPlot(const GoalRun& run, const QString& path)
{
    const int W = 1200, H = 460;
    Canvas c(W, H, QStringLiteral("Animals met per stand day (newcomer): any kind, and lawful quarry"));
    QPainter& p = c.p;
    const int left = 60, right = W - 20, top = 60, bottom = H - 80;
    // The scale is fixed and doesn't grow with the figures, so plots of different runs compare
    // directly. Nothing clips the bars: one above 16 would rise past the top line.
    const double maxV = 16;
    auto yOf = [&](double v) { return bottom - (bottom - top) * v / maxV; };
    // The stripes come first and are nearly transparent, so the grid and the bars drawn later stay
    // readable on them. Their limits, 5 to 12 and 0.5 to 1.5, are typed here and again in the
    // legend below; change both with the goals.
    p.fillRect(QRectF(left, yOf(12), right - left, yOf(5) - yOf(12)), QColor(62, 110, 60, 30));
    p.fillRect(QRectF(left, yOf(1.5), right - left, yOf(0.5) - yOf(1.5)), QColor(196, 98, 45, 40));
    for (int v = 0; v <= 16; v += 2) {
        p.setPen(QColor(220, 215, 205));
        p.drawLine(QPointF(left, yOf(v)), QPointF(right, yOf(v)));
        p.setPen(QColor(70, 70, 70));
        p.drawText(QRectF(0, yOf(v) - 9, left - 6, 18), Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
    }
    const double groupW = double(right - left) / 4, skillW = groupW / 3;
    for (int w = 0; w < 4; ++w) {
        for (int k = 0; k < 3; ++k) {
            const Summary* r = find(run.newcomer, w, k);
            // Leaves the place empty for a pair that wasn't played, and keeps the divisions below
            // from a zero.
            if (!r || r->standDays <= 0)
                continue;
            // With 280 px a world and about 93 a skill, the pair starts 14 px into its place and
            // each bar is about 31 wide, which leaves a gap before the next pair.
            const double x = left + w * groupW + k * skillW + skillW * 0.15, bw = skillW * 0.33;
            const double any = r->seen / r->standDays, lawful = r->seenLawful / r->standDays;
            p.fillRect(QRectF(x, yOf(any), bw, bottom - yOf(any)), QColor(62, 110, 60));
            p.fillRect(QRectF(x + bw, yOf(lawful), bw, bottom - yOf(lawful)), QColor(196, 98, 45));
            p.setPen(QColor(70, 70, 70));
            // Short forms, as a label has about 74 px under its two bars.
            static const char* const shortSkill[] = {"Beg.", "Exp.", "Adv."};
            p.drawText(QRectF(x - 6, bottom + 4, 2 * bw + 12, 16), Qt::AlignCenter, QLatin1String(shortSkill[k]));
        }
        QFont b = c.font;
        b.setBold(true);
        p.setFont(b);
        p.drawText(QRectF(left + w * groupW, bottom + 22, groupW, 18), Qt::AlignCenter, worldName(w));
        // Back to the plain font, or the next world's labels and the legend would come out bold.
        p.setFont(c.font);
    }
    p.fillRect(QRect(80, H - 30, 16, 12), QColor(62, 110, 60));
    p.drawText(QRect(102, H - 34, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("any kind (band 5-12)"));
    p.fillRect(QRect(400, H - 30, 16, 12), QColor(196, 98, 45));
    p.drawText(QRect(422, H - 34, 300, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("lawful quarry (band 0.5-1.5)"));
    return c.save(path);
}

// Shows for each skill the share of hunts whose first kill fell on each day, and the share without
// a kill. It reads the single hunts in each summary's list, since it needs the day of every one.
bool firstKillPlot(const GoalRun& run, const QString& path)
{
    const int W = 900, H = 420;
    Canvas c(W, H, QStringLiteral("Day of the first kill (newcomer, quick outfit, all worlds)"));
    QPainter& p = c.p;
    const int left = 60, right = W - 20, top = 60, bottom = H - 80;
    // The axis ends at 80 %, not 100: 40 % lies at 200, halfway between 340 and 60.
    auto yOf = [&](double v) { return bottom - (bottom - top) * v / 80.0; };
    for (int v = 0; v <= 80; v += 20) {
        p.setPen(QColor(220, 215, 205));
        p.drawLine(QPointF(left, yOf(v)), QPointF(right, yOf(v)));
        p.setPen(QColor(70, 70, 70));
        p.drawText(QRectF(0, yOf(v) - 9, left - 6, 18), Qt::AlignRight | Qt::AlignVCenter, QString::number(v) + QStringLiteral(" %"));
    }
    // The place in the list is the value of firstKillDay: 0 for a hunt without a kill, then 1 for
    // Monday to 5 for Friday.
    static const char* const days[] = {"none", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
    const double groupW = double(right - left) / 6, bw = groupW / 4;
    for (int d = 0; d < 6; ++d) {
        const int day = d == 0 ? 0 : d;
        // Moves "none" to the right end, after the days: d = 0 goes to place 5, and Monday to
        // Friday go to places 0 to 4.
        const double gx = left + (d == 0 ? 5 : d - 1) * groupW;
        for (int k = 0; k < 3; ++k) {
            // Pools the hunts of all worlds, so a world with more hunts weighs more. The total n
            // counts every hunt of the skill, whatever its first day, so each bar is a share of
            // all hunts and not of those with a kill.
            double n = 0, hits = 0;
            for (const Summary& r : run.newcomer)
                if (r.setup.skill == k)
                    for (const HuntTally& t : r.each) {
                        ++n;
                        hits += t.firstKillDay == day ? 1 : 0;
                    }
            // A skill that wasn't played gets a bar of no height instead of a division by zero.
            const double v = n > 0 ? 100 * hits / n : 0;
            // A day is four bar widths wide: half a width free on each side and three bars
            // between. The 2 px taken off keep neighbouring bars apart.
            p.fillRect(QRectF(gx + bw * (0.5 + k), yOf(v), bw - 2, bottom - yOf(v)), kSkillColour[k]);
        }
        p.setPen(QColor(70, 70, 70));
        p.drawText(QRectF(gx, bottom + 4, groupW, 16), Qt::AlignCenter, QLatin1String(days[d]));
    }
    int lx = 80;
    for (int k = 0; k < 3; ++k) {
        p.fillRect(QRect(lx, H - 30, 16, 12), kSkillColour[k]);
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRect(lx + 22, H - 34, 140, 20), Qt::AlignLeft | Qt::AlignVCenter, skillName(k));
        lx += 160;
    }
    return c.save(path);
}

}  // namespace

// Draws the three plots into a folder that must already exist. It stops at the first that can't be
// saved: the later ones aren't drawn, and those already saved stay. The file names are the ones
// markdownReport links to.
bool writePlots(const GoalRun& run, const QString& folder)
{
    return aimPlot(run, folder + QStringLiteral("/balance-aim.png")) &&
           animalsPlot(run, folder + QStringLiteral("/balance-animals.png")) &&
           firstKillPlot(run, folder + QStringLiteral("/balance-first-kill.png"));
}

}  // namespace rw::balance
