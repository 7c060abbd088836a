// The balance report: docs/balance.md (how the simulator is run, its hunter,
// the goals and the tables) and the plot docs/balance.png.
#include "balance.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>

namespace rw::balance {

namespace {

// Fixed notation, so large or tiny values never turn into exponents; num(0.256, 2) gives "0.26".
QString num(double v, int decimals = 1) { return QString::number(v, 'f', decimals); }
// Takes a value that is already a percentage, not a fraction, and drops the decimals; callers
// holding a 0 to 1 rate multiply it by 100 and use num instead.
QString pct(double v) { return QString::number(v, 'f', 0) + QStringLiteral(" %"); }

// Linear search for the row of one configuration. The pointer leads into the caller's vector, so
// it holds only while that vector lives unchanged; null means the configuration is not among the
// rows, as when only one world or skill was played.
const Summary* find(const std::vector<Summary>& rows, int world, int skill, Outfit o)
{
    for (const Summary& s : rows)
        if (s.setup.world == world && s.setup.skill == skill && s.setup.outfit == o)
            return &s;
    return nullptr;
}

// The clamp keeps a skill outside 0..2 from indexing past the goals: -1 is judged as 0, and 5 as
// 2.
const Goal& goalOf(int skill) { return kFillGoals[std::size_t(std::clamp(skill, 0, 2))]; }

// A missed goal is bold in the Markdown so that it stands out in the table.
QString mark(bool ok) { return ok ? QStringLiteral("yes") : QStringLiteral("**no**"); }

}  // namespace

// Builds the whole report as one Markdown string; writing it to a file or the terminal is left to
// the caller. The rows feed both the goals table and the full table, while the careless and
// reaction sections are left out when their lists are empty. Fixed prose and measured values are
// mixed in one stream, so the order of the statements is the order of the document.
QString markdownReport(const std::vector<Summary>& rows, const std::vector<Summary>& careless,
                       const std::vector<Summary>& reaction, const QString& runLine)
{
    QString out;
    // A text stream opened on a QString appends to it directly, so the string can be returned at
    // the end without a flush.
    QTextStream s(&out);
    // The hunter described in the text is the one of the first row, so all of the main rows should
    // share one hunter. With no rows the default model is described instead.
    const HunterModel h = rows.empty() ? HunterModel{} : rows.front().setup.hunter;
    // The adjacent literals join into one string, so each line needs its own \n, and a paragraph
    // needs \n\n. Four leading spaces make a Markdown code block. In the hunter's line further
    // down, callRate and identify are fractions: an identify of 0.95 prints as 95 %. A weapon of 0
    // means that the fitting weapon is chosen for each species.
    s << "# Balance\n\n"
         "How the content's numbers work out over whole hunts. Everything below the\n"
         "goals is written by the balance simulator `rw_balance` (tools/balance); run it\n"
         "again after changing a content value and commit the new report and plot.\n\n"
         "## Running it\n\n"
         "    cmake --build build --target rw_balance\n"
         "    build/tools/balance/rw_balance            # the default run: writes docs/balance.md and docs/balance.png\n"
         "    build/tools/balance/rw_balance --hunts 40 --world 0 --skill 1 --print\n\n"
         "Options: `--quick N` hunts per configuration with the quick-hunt outfit (the\n"
         "goals'; default 160), `--hunts N` without and with the best gear (default 50),\n"
         "`--careless N` of the careless hunter and each reaction time (default 30), `--seed S`,\n"
         "`--world W` and `--skill K` (one of each instead of all), `--outfit none|quick|best`,\n"
         "`--aim PX`, `--reaction SEC`, `--call RATE`, `--identify RATE`, `--weapon N`,\n"
         "`--scale S`, `--no-optics`, `--content DIR` (default: the build's content),\n"
         "`--out DIR` (default: docs/), `--print` (the table on the terminal, nothing\n"
         "written). A progress line shows the configurations as they are played. The\n"
         "default run (12 configurations of 160 hunts with the quick-hunt outfit, 24 of\n"
         "50 without and with the best gear, the careless hunter's 12 and six reaction\n"
         "times of 30: 3660 hunts) takes under a minute on one core.\n\n"
         "## What is simulated\n\n"
         "The hunt core's own rules, with no screen and no window: the walk to a stand\n"
         "and back (`HuntRules`: hotspot actions, the move timer, the camp), the\n"
         "encounter tick and the animal's coming with its threshold, the clock and\n"
         "nightfall, the judgement of the shot, tracking, jail and the end of the hunt\n"
         "(`HuntMechanics`), the hit test `Checkhit` over the clips' hit-zone files\n"
         "and the shot's result (`ShotResultFromHit`), the licence desk (tags, the\n"
         "quarry), the weapon rack, the store and the trophy award. The tables and\n"
         "files are the generated content. The guide is silent (voice lines change\n"
         "nothing), and the draws come from a seeded generator, so a run can be made\n"
         "again.\n\n"
         "A hunt starts on the world map at 6:00 AM on Monday, as the quick hunt does,\n"
         "and lasts until the game ends it: Saturday morning, all tags used, or jail.\n"
         "The outfits: *no gear* is a new hunt with the skill's money and the quick\n"
         "hunt's tags bought at the licence desk; *quick hunt* is the world's quick-hunt\n"
         "file; *best gear* buys the quick hunt's tags and then, in the store, the best\n"
         "item of every slot for the world (optics, calls, lures, scents and wind\n"
         "indicators by their worth for the tags held) as far as the money goes; where it\n"
         "does not go, the slot that loses least worth per dollar takes a cheaper item\n"
         "(a point of clothing weighs as much as a point off the encounter threshold).\n\n"
         "## The hunter\n\n"
         "- He walks from the camp to one of the four stands at random and takes one of\n"
         "  his open tags, at random, as his quarry, and the fitting weapon for it (the\n"
         "  weapon whose ratings for the species lie nearest 7 at the three ranges).\n"
         "- At the stand he raises his optics, when he has them, and keeps them up.\n"
         "- Before each tick with no animal near he sounds his call (when he carries\n"
         "  one) with the chance `call`.\n"
         "- When an animal comes he turns to its spot after `reaction` seconds (one\n"
         "  tick is 5.5 s; an animal stays 15 ticks). A wounded animal at the new stand\n"
         "  is looked for the same way.\n"
         "- In the shot scene he identifies the animal with the chance `identify`; one\n"
         "  he identifies as an animal he holds no open tag for he lets go. Otherwise\n"
         "  he fires at a moment the animal is in view, at the centre of its vital zone\n"
         "  (the box of heart and lungs, or shoulder), with a normal aim error of `aim`\n"
         "  pixels in each direction at the clip's scale `scale`.\n\n"
         "Hunter of this report: aim "
      << num(h.aimErrorPx, 0) << " px at scale " << h.scale << ", reaction " << num(h.reactionSec, 0)
      << " s, call " << num(h.callRate * 100, 0) << " % of the waiting ticks, identifies "
      << num(h.identify * 100, 0) << " %, optics " << (h.optics ? "raised" : "not used") << ", "
      << (h.weapon > 0 ? QStringLiteral("weapon %1").arg(h.weapon) : QStringLiteral("the fitting weapon")) << ".\n\n"
      << "Columns: *seen/day* animals that came per hunt day, *seen/stand day* per 13\n"
         "hours spent at a stand, *quarry* the share of them that were the hunted\n"
         "species; *shots*, *kills*, *wounds*, *misses*, *held* (looked at and let go),\n"
         "*tracked* and *found* per hunt; *filled* hunts with at least one tag filled,\n"
         "*taken* hunts with at least one animal on a tag; *jail* hunts that ended in\n"
         "jail; money at the start and at the end (mean).\n\n";

    // The bands in this paragraph are plain text, but the table below takes its limits from
    // kFillGoals, kSeenLow, kSeenHigh and kJailHigh. When a goal changes, the constants and the
    // sentence have to change together.
    s << "## Goals\n\n"
         "With the quick-hunt outfit, the fitting weapon and an aim error of 8 px at\n"
         "scale 1: at least one tag filled in 70-90 % of Beginner hunts, 50-75 % of\n"
         "Experienced and 30-55 % of Advanced hunts; 3 to 12 animals seen per day at a\n"
         "stand; jail in under 5 % of hunts for a hunter who identifies the animal.\n\n"
         "| World | Skill | filled | goal | met | seen/stand day | met | jail | met |\n"
         "|---|---|---:|---|---|---:|---|---:|---|\n";
    for (int w = 0; w < 4; ++w)
        for (int k = 0; k < 3; ++k) {
            // Only the quick-hunt outfit is held against the goals. A configuration that was not
            // played gets no line, so a run of one world and one skill yields a table of one row.
            const Summary* q = find(rows, w, k, Outfit::Quick);
            if (!q)
                continue;
            const Goal& g = goalOf(k);
            const double f = q->share(q->filled);
            const double seen = q->seenPerStandDay();
            const double j = q->share(q->jail);
            // The verdicts use the unrounded values while the cells show rounded ones: with a
            // lower bound of 70, a share of 69.6 prints as "70 %" and is still marked no. The fill
            // and seen bands include both ends; the jail limit itself already counts as missed.
            s << "| " << worldName(w) << " | " << skillName(k) << " | " << pct(f) << " | " << g.low << "-" << g.high
              << " % | " << mark(f >= g.low && f <= g.high) << " | " << num(seen) << " | "
              << mark(seen >= kSeenLow && seen <= kSeenHigh) << " | " << pct(j) << " | " << mark(j < kJailHigh) << " |\n";
        }

    // This section is fixed text: its figures do not follow the rows and need checking against the
    // tables after a content change. In the formula the skill is subtracted after the division by
    // 3, hence three zone steps per skill. With clothing 60 and rating 7 the lowest killing codes
    // are 2, 5 and 8: Int(15/3) - 0, Int(18/3) - 1 and Int(21/3) - 2 all come to 5.
    s << "\n### What the rules allow\n\n"
         "- **Beginners and experienced hunters fill a tag in every hunt.** In the hit\n"
         "  quality, `Int((ClothingScore/10 + zone + rating)/3) - Skill`, a skill step is\n"
         "  worth three steps of zone code: with the right gun (7) a beginner kills with\n"
         "  every zone from 8 - ClothingScore/10 up, an experienced hunter from 11 -\n"
         "  ClothingScore/10 and an advanced one from 14 - ClothingScore/10. Any outfit that\n"
         "  lets an advanced hunter kill at all (60 and more) lets the other two kill with\n"
         "  the heart and the lungs, which a shot at the vitals with an 8 px error hits\n"
         "  nine times in ten. And the chances are many: with no animal near, one comes\n"
         "  on 30 of 121 ticks, the hunted species in 77-87 % of them with the quick\n"
         "  hunt's outfit, and the hunter meets his first lawful animal within the first\n"
         "  hours. So both use up all their tags on the first day, with hardly a shot\n"
         "  that does not kill. Fewer chances do not change that: with the quick hunt's\n"
         "  threshold raised to 90-95 (the quarry then 13-32 % of the animals that come)\n"
         "  they still fill a tag in 99-100 % of hunts, while the advanced hunter drops\n"
         "  to 11-19 %. Only a kill in a few percent of the shots (vital zones a pixel\n"
         "  or two wide) would bring them into their bands, and that would undo the\n"
         "  rest: the advanced hunter could not kill at all.\n"
         "- **16-19 animals a day at a stand, not 3-12**, for a hunter who turns to an\n"
         "  animal within 20 s. An animal that is found is shot or let go and the next\n"
         "  can come on any tick; the threshold only decides which animal comes (the\n"
         "  quarry, or any of 1..42, of which a world holds 12-19 with clips; one without\n"
         "  clips there does not come). The quick hunt's thresholds are 34-43 (no gear\n"
         "  53-54, the best gear 32-36, a sounded call lowers them further). Raised to\n"
         "  about 70 they still give 14-15 in the Piedmont; at 90-95 the Piedmont comes\n"
         "  to 10-11, Dakota and Bitterroot to 12 (the edge) and the Yukon (19 of the 42\n"
         "  with clips) to 13. Such a threshold would put the quick hunt's gear far above\n"
         "  no gear, against the rule that gear helps, and leave the advanced\n"
         "  hunter a tag in 11-19 % of his hunts. A hunter who needs 40 s to find the\n"
         "  animal sees about 11, slower ones fewer (below, \"How quick the hunter is\").\n"
         "- **The advanced hunter** kills only through the neck with the quick hunt's\n"
         "  outfit (63-66 in every world) and fills a tag in about half his hunts; with\n"
         "  the region's best gear or a heavier gun he does better.\n"
         "- **Jail**: a hunter who identifies the animal never goes; one who shoots\n"
         "  whatever comes goes in a third to nearly all of his hunts (below).\n";
    // The heading, the alignment row and the values streamed in the loop must keep the same number
    // and order of columns. A colon at the end of the dashes aligns a column to the right.
    s << "\n## All configurations\n\n"
         "| World | Skill | Outfit | clothing | quarry tags (weapon) | seen/day | seen/stand day | quarry | shots | kills | "
         "wounds | misses | held | tracked | found | tags filled | filled | taken | jail | money start | money end |\n"
         "|---|---|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const Summary& r : rows) {
        // Simulator::run joins the species and the weapons with ", " in the same tag order, so
        // splitting both again pairs them by position: "A, B" and "X, Y" become "A (X), B (Y)".
        // This relies on no name containing that separator.
        QStringList quarry = r.quarry.split(QStringLiteral(", "));
        QStringList weapons = r.weapons.split(QStringLiteral(", "));
        QStringList both;
        // The index check guards against a shorter weapon list, which leaves the brackets empty.
        // Splitting an empty string yields one empty part, so a row without tags still runs this
        // loop once.
        for (qsizetype i = 0; i < quarry.size(); ++i)
            both << quarry[i] + QStringLiteral(" (") + (i < weapons.size() ? weapons[i] : QString()) + QStringLiteral(")");
        // perHunt gives means and share gives the part of the hunts in percent. The quarry share
        // is taken over the animals seen, not over the hunts, and is 0 when none came, which
        // avoids a division by zero. Start money is printed as it is, because every hunt of a row
        // begins from the same state; the end money is a sum over the hunts and needs the mean.
        s << "| " << worldName(r.setup.world) << " | " << skillName(r.setup.skill) << " | " << outfitName(r.setup.outfit)
          << " | " << r.clothingScore << " | " << both.join(QStringLiteral(", ")) << " | " << num(r.seenPerDay()) << " | "
          << num(r.seenPerStandDay()) << " | " << pct(r.seen > 0 ? 100.0 * r.seenQuarry / r.seen : 0) << " | "
          << num(r.perHunt(r.shots)) << " | " << num(r.perHunt(r.kills), 2) << " | " << num(r.perHunt(r.wounds), 2) << " | "
          << num(r.perHunt(r.misses), 2) << " | " << num(r.perHunt(r.held)) << " | " << num(r.perHunt(r.tracked), 2)
          << " | " << num(r.perHunt(r.found), 2) << " | " << num(r.perHunt(r.tagsFilled), 2) << " | "
          << pct(r.share(r.filled)) << " | " << pct(r.share(r.taken)) << " | " << pct(r.share(r.jail)) << " | "
          << r.startMoney << " | " << num(r.perHunt(r.money), 0) << " |\n";
    }

    if (!careless.empty()) {
        s << "\n## A hunter who does not identify\n\n"
             "The same hunter with the quick-hunt outfit, but he shoots whatever comes\n"
             "(identify 0 %): a protected animal, or a game animal without an open tag,\n"
             "ends the hunt in jail.\n\n"
             "| World | Skill | seen/stand day | shots | non-game shot | kills | filled | jail |\n"
             "|---|---|---:|---:|---:|---:|---:|---:|\n";
        // The non-game shots are part of the shots column, not in addition to it: the simulated
        // hunter counts a shot when he fires, and its result is sorted afterwards.
        for (const Summary& r : careless)
            s << "| " << worldName(r.setup.world) << " | " << skillName(r.setup.skill) << " | " << num(r.seenPerStandDay())
              << " | " << num(r.perHunt(r.shots)) << " | " << num(r.perHunt(r.strangersShot), 2) << " | "
              << num(r.perHunt(r.kills), 2) << " | " << pct(r.share(r.filled)) << " | " << pct(r.share(r.jail)) << " |\n";
    }
    if (!reaction.empty()) {
        // World, skill and outfit are named once, from the first row, so the rows of this list may
        // differ only in their reaction time.
        const Summary& f = reaction.front();
        s << "\n## How quick the hunter is\n\n"
             "The animals that come depend on how soon the hunter turns to them: one that\n"
             "is found is shot or let go and the next can come, one that is not stays its\n"
             "15 ticks. "
          << worldName(f.setup.world) << ", " << skillName(f.setup.skill) << ", " << outfitName(f.setup.outfit)
          << " outfit, other reaction times:\n\n"
             "| reaction | seen/stand day | shots | kills | filled |\n"
             "|---:|---:|---:|---:|---:|\n";
        // The simulator rounds the reaction down to whole ticks of 5.5 s, so 20 s means 3 ticks of
        // waiting and 40 s means 7. Two times within the same tick, such as 0 and 5 s, make the
        // hunter wait equally long.
        for (const Summary& r : reaction)
            s << "| " << num(r.setup.hunter.reactionSec, 0) << " s | " << num(r.seenPerStandDay()) << " | "
              << num(r.perHunt(r.shots)) << " | " << num(r.perHunt(r.kills), 2) << " | " << pct(r.share(r.filled)) << " |\n";
    }
    // Errors are gathered from all three groups, so trouble in the careless or reaction hunts
    // shows up too. A sum of 0 adds nothing to the closing line.
    int errors = 0;
    for (const Summary& r : rows)
        errors += r.errors;
    for (const Summary& r : careless)
        errors += r.errors;
    for (const Summary& r : reaction)
        errors += r.errors;
    // The margins are twice sqrt(p(1-p)/n) at p = 0.5, where it is widest: 2 * sqrt(0.25/160) is
    // 0.079, about 8 points; 50 hunts give 0.141 and 30 give 0.183. They are written out for the
    // default hunt counts and do not follow other counts.
    s << "\nWith 160 hunts a share is known to about 8 points either way (twice its standard\n"
         "error), with 50 to about 14, with 30 to about 18.\n\n" << runLine << (errors ? QStringLiteral(" %1 hunts reported a file error.").arg(errors) : QString()) << "\n";
    return out;
}

// Draws the bar chart from the same rows as the report and returns false when the image cannot be
// saved. Fonts and text drawing need a running QGuiApplication. Configurations missing from the
// rows leave a gap in their group, so a partial run still gives a full frame.
bool writePlot(const std::vector<Summary>& rows, const QString& pngPath)
{
    const int W = 1200, H = 620;
    QImage img(W, H, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn. The format
    // has no alpha channel; the translucent goal bands blend with this background.
    img.fill(QColor(252, 250, 245));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QString family = QStringLiteral("DejaVu Sans");
    // The font is loaded from the font folder fixed at build time, so that the plot does not
    // depend on the fonts installed on the machine. A result of -1 means that loading failed; the
    // family name set above then stays, and Qt picks a substitute if it is not installed.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(RIDGEWILD_FONT_DIR "/DejaVuSans.ttf"));
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        family = QFontDatabase::applicationFontFamilies(id).front();
    QFont font(family);
    // Sizes in pixels keep the text in proportion to the fixed layout, whatever the screen's
    // resolution.
    font.setPixelSize(14);
    p.setFont(font);

    // The plot area runs from x 70 to 1180 and from y 60 to 530. The left margin holds the percent
    // labels, the top one the title, and the 90 pixels below hold the skill names, the world names
    // and the legend.
    const int left = 70, right = W - 20, top = 60, bottom = H - 90;
    const double groupW = double(right - left) / 4;
    // Image y grows downwards, so higher percentages give smaller values: 0 maps to 530, 50 to 295
    // and 100 to 60.
    auto yOf = [&](double percent) { return bottom - (bottom - top) * percent / 100.0; };

    // A copy is changed for the title, so the normal font can be set again right after it.
    QFont title = font;
    title.setPixelSize(18);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QRect(0, 10, W, 30), Qt::AlignCenter, QStringLiteral("Hunts with at least one tag filled, by world, skill and outfit"));
    p.setFont(font);

    // Grid and axis.
    for (int v = 0; v <= 100; v += 20) {
        const int y = int(yOf(v));
        p.setPen(QColor(220, 215, 205));
        p.drawLine(left, y, right, y);
        p.setPen(QColor(70, 70, 70));
        p.drawText(QRect(0, y - 10, left - 8, 20), Qt::AlignRight | Qt::AlignVCenter, QString::number(v) + QStringLiteral(" %"));
    }
    // Indexed by the number of the outfit, as are the legend's names below; a change in the order
    // of Outfit has to be made in both. The goal band uses the middle colour with a low alpha,
    // since the goals apply to the quick hunt.
    const QColor colours[3] = {QColor(170, 170, 160), QColor(196, 98, 45), QColor(62, 110, 60)};
    const double skillW = groupW / 3.0;
    // Each world's group is 277.5 pixels wide and each skill gets 92.5 of them. Dividing by 4.2
    // makes a bar about 22 wide, so three bars take 66 and the rest, with the tenth left free in
    // front, separates the skills.
    const double barW = skillW / 4.2;
    for (int w = 0; w < 4; ++w) {
        const double gx = left + w * groupW;
        for (int k = 0; k < 3; ++k) {
            const double sx = gx + k * skillW + skillW * 0.1;
            // The goal's band behind the bars.
            const Goal& g = kFillGoals[std::size_t(k)];
            // Drawn before the bars so that they cover it. The rectangle starts at the upper goal
            // because that has the smaller y: a band of 70 to 90 % begins at 107 and is 94 high.
            // It is drawn for every world and skill, even where no hunts were played.
            p.fillRect(QRectF(sx - 2, yOf(g.high), barW * 3 + 4, yOf(g.low) - yOf(g.high)), QColor(196, 98, 45, 45));
            for (int o = 0; o < 3; ++o) {
                const Summary* s = nullptr;
                // The loop does not stop at a match, so the last row of a configuration would be
                // the one drawn, whereas find returns the first.
                for (const Summary& r : rows)
                    if (r.setup.world == w && r.setup.skill == k && int(r.setup.outfit) == o)
                        s = &r;
                if (!s)
                    continue;
                const double v = s->share(s->filled);
                // The bar hangs from its value down to the baseline: 50 % starts at 295 and is 235
                // high, and 0 % has no height. Two pixels less than the step leave a gap to the
                // next bar.
                p.fillRect(QRectF(sx + o * barW, yOf(v), barW - 2, bottom - yOf(v)), colours[o]);
            }
            p.setPen(QColor(70, 70, 70));
            static const char* const shortSkill[] = {"Beg.", "Exp.", "Adv."};
            p.drawText(QRectF(sx - 4, bottom + 4, barW * 3 + 8, 18), Qt::AlignCenter, QLatin1String(shortSkill[k]));
        }
        p.setPen(QColor(40, 40, 40));
        QFont bold = font;
        bold.setBold(true);
        p.setFont(bold);
        p.drawText(QRectF(gx, bottom + 24, groupW, 20), Qt::AlignCenter, worldName(w));
        // Back to the normal weight, or the skill labels of the next world would be bold.
        p.setFont(font);
        // Lines stand only between the groups; the first world begins at the plot's left edge and
        // needs none.
        if (w > 0) {
            p.setPen(QColor(200, 195, 185));
            p.drawLine(QPointF(gx, top), QPointF(gx, bottom));
        }
    }
    // Drawn after the bars, so the darker baseline lies over the pale grid line at 0 % and the
    // feet of the bars.
    p.setPen(QColor(70, 70, 70));
    p.drawLine(left, bottom, right, bottom);
    // Legend.
    const char* const names[3] = {"no gear", "quick hunt", "best gear"};
    // The position moves on by 140 for each outfit, from 80 to 220 and 360, and ends at 500, where
    // the entry for the goal band is placed after the loop.
    int lx = left + 10;
    const int ly = H - 28;
    for (int o = 0; o < 3; ++o) {
        p.fillRect(QRect(lx, ly, 16, 14), colours[o]);
        p.setPen(QColor(40, 40, 40));
        p.drawText(QRect(lx + 22, ly - 3, 120, 20), Qt::AlignLeft | Qt::AlignVCenter, QLatin1String(names[o]));
        lx += 140;
    }
    p.fillRect(QRect(lx, ly, 16, 14), QColor(196, 98, 45, 45));
    p.drawText(QRect(lx + 22, ly - 3, 400, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("goal band for the quick-hunt outfit"));
    // The painter has to let go of the image before it is saved. The format is named explicitly,
    // so the file is a PNG whatever the ending of its path.
    p.end();
    return img.save(pngPath, "PNG");
}

}  // namespace rw::balance
