// The captions over the real hunt screen and content: an animal that comes
// and a line said without text are shown in words, in a strip that covers
// no hotspot of the panorama whichever way the view faces; a call's sound
// sits on the side its spot lies; with captions off nothing is shown.
#include "hunt/hunt_mechanics_binding.h"
#include "hunt_support.h"

#include "platform/media/media_player.h"
#include "ui/game_dialog.h"
#include "platform/panorama/panorama_view.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QTest>

namespace rw::test {
namespace {

class Captioned : public BoundHuntFixture {
protected:
    void SetUp() override
    {
        BoundHuntFixture::SetUp();
        if (IsSkipped())
            return;
        gs.CaptionsOn = true;
        whitetailHunterAtStand1();
        // The stand is on screen: the encounter tick may roll.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(hunt.get()));
        hunt->mainView().repaint();
    }
    QLabel* strip() { return hunt->captionStrip(); }
    // The strip covers none of the hotspots the main view shows.
    void expectClearOfHotspots(const char* what)
    {
        PanoramaView& v = hunt->mainView();
        const QRect s = strip()->geometry();
        const QPoint at = v.mapTo(strip()->parentWidget(), QPoint(0, 0));
        for (const QRect& cell : v.hotspotCover())
            EXPECT_FALSE(s.intersects(cell.translated(at))) << what;
    }

};

TEST_F(Captioned, AnAnimalThatComesIsShownInWordsClearOfEveryHotspot)
{
    ASSERT_FALSE(up(strip()));
    // Facing 60 degrees to the left of the spot the whitetail comes to.
    const qint64 spot = hunt->mainView().hotspotDirection(QStringLiteral("~PPOI13"));
    ASSERT_GE(spot, 0);
    hunt->mainView().setViewDirection((spot - 60 * 3600 + 360 * 3600) % (360 * 3600));
    const QString rulesChannel = hunt->mediaPlayer().fileName();
    const int busy = gs.MediaBusy;
    random.draws = {pick(60, 121), pick(3, 10), pick(99, 100), 0.0};
    hunt->Timer2_Timer();
    ASSERT_EQ(int(gs.Species), 16);
    // It stirs where it stands, heard on the right, on the screen's own
    // player: the rules' sound channel is as it was.
    EXPECT_TRUE(hunt->cuePlayer().fileName().endsWith(QStringLiteral("moving.wav"))) << qPrintable(hunt->cuePlayer().fileName());
    const auto [left, right] = hunt->cuePlayer().stereoWeights();
    EXPECT_GT(right, left);
    EXPECT_EQ(hunt->mediaPlayer().fileName(), rulesChannel);
    EXPECT_EQ(int(gs.MediaBusy), busy);
    ASSERT_TRUE(up(strip()));
    EXPECT_TRUE(strip()->text().startsWith(QStringLiteral("Something moves"))) << qPrintable(strip()->text());
    EXPECT_TRUE(strip()->text().contains(QStringLiteral(", to the "))) << qPrintable(strip()->text());
    // Whichever way the player faces, the strip keeps clear of the hotspots.
    std::size_t hotspotCells = 0;
    for (int d = 0; d < 360; d += 20) {
        hunt->mainView().setViewDirection(qint64(d) * 3600);
        ASSERT_TRUE(up(strip()));
        expectClearOfHotspots(qPrintable(QString::number(d)));
        hotspotCells += hunt->mainView().hotspotCover().size();
    }
    EXPECT_GT(hotspotCells, 20u) << "the stand shows its hotspots";
    // It goes after its time (no tick meanwhile: its sounds would be captioned).
    hunt->setEncounterTimer(false);
    clock.advanceMs(CaptionBoard::holdMs(strip()->text()));
    EXPECT_FALSE(up(strip()));
}

TEST_F(Captioned, ALineSaidWithoutTextShowsItsTextAndACallSitsOnItsSide)
{
    // The "Stand" remark, said without text: its text from the lines table.
    random.draws = {pick(15, 121), 0.0};
    hunt->Timer2_Timer();
    ASSERT_TRUE(up(strip()));
    EXPECT_TRUE(strip()->text().startsWith(QStringLiteral("Guide: "))) << qPrintable(strip()->text());
    EXPECT_GT(strip()->text().size(), 12);

    // An animal near at spot 3, a call: the sound sits on the spot's side.
    random.draws = {pick(60, 121), pick(3, 10), pick(99, 100), 0.0};
    hunt->Timer2_Timer();
    ASSERT_EQ(int(gs.Species), 16);
    PanoramaView& v = hunt->mainView();
    const qint64 spot = v.hotspotDirection(QStringLiteral("~PPOI13"));
    ASSERT_GE(spot, 0);
    for (const int side : {-1, 1}) {
        // Face 60 degrees to the other side of the spot.
        v.setViewDirection((spot - side * 60 * 3600 + 360 * 3600) % (360 * 3600));
        random.draws = {pick(5, 51), pick(30, 50)};
        hunt->Timer2_Timer();
        const auto [left, right] = hunt->mediaPlayer().stereoWeights();
        if (side > 0)
            EXPECT_GT(right, left) << "the spot on the right";
        else
            EXPECT_GT(left, right) << "the spot on the left";
        EXPECT_TRUE(strip()->text().contains(QStringLiteral("A whitetail buck grunts, "))) << qPrintable(strip()->text());
    }
}

// A dialog over the hunt (the conversation screen, the store, the shot
// scene with its aiming picture) is never covered: the caption goes above it.
TEST_F(Captioned, ACaptionKeepsClearOfAnOpenDialog)
{
    QDialog dialog(hunt.get());
    dialog.setGeometry(DialogRectOver(gs, hunt.get(), kDialogDesign));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    hunt->showCaption(QStringLiteral("Clerk: Thank you for your order."));
    ASSERT_TRUE(up(strip()));
    const QRect shown(strip()->mapToGlobal(QPoint(0, 0)), strip()->size());
    EXPECT_FALSE(shown.intersects(dialog.frameGeometry()));
    dialog.hide();
    hunt->placeCaptions();
    EXPECT_TRUE(hunt->mainView().geometry().contains(strip()->geometry())) << "back over the panorama";
}

// On the way to a stand the licence desk, the guide's talk and the gun rack
// open one after the other: what the clerk said is not shown over the
// guide's talk or the rack, nor what was said at the rack over the stand
// for longer than a moment.
TEST_F(Captioned, ACaptionGoesWithTheScreenItWasSaidOn)
{
    startAt(QStringLiteral("Pcamp"), 2);
    hunt->captions().clear();
    const QString greeting = QStringLiteral("Clerk: Which animal will you be hunting today?");
    const QString sure = QStringLiteral("Clerk: Good choice. Are you sure?");
    const QString rack = QStringLiteral("Guide: Pick the gun you will carry.");
    QStringList atTalk, atRack;
    screens.actions.insert(QString::fromLatin1(screen::Licence), [&] {
        hunt->showCaption(greeting);
        gs.HuntSpecies = 16;
        hunt->showCaption(sure);
    });
    screens.actions.insert(QString::fromLatin1(screen::Talk), [&] { atTalk = hunt->captions().lines(); });
    screens.actions.insert(QString::fromLatin1(screen::Weapons), [&] {
        atRack = hunt->captions().lines();
        hunt->showCaption(rack);
        gs.Weapon = 1;
    });
    select(QStringLiteral("^3Pstnd2"));
    ASSERT_EQ(screens.shown, (QStringList{"Licence", "Talkform", "Weapons"}));
    ASSERT_EQ(int(gs.LocKind), 3);
    EXPECT_TRUE(atTalk.isEmpty()) << qPrintable(atTalk.join(" | "));
    EXPECT_TRUE(atRack.isEmpty()) << qPrintable(atRack.join(" | "));
    hunt->setEncounterTimer(false);
    clock.advanceMs(CaptionBoard::kAfterScreenMs);
    EXPECT_FALSE(hunt->captions().lines().contains(rack));
    EXPECT_FALSE(up(strip())) << qPrintable(strip()->text());
}

// The window sizes a player may run the game at: the screen scales its
// 1024 x 768 layout to each, with a border at the sides of a wide one. The
// first caption comes at the enlarged size, as in a game started there.
const QSize kWindowSizes[] = {{1920, 1080}, {1024, 768}, {1280, 800}, {2560, 1440}};

// What the tester saw at 1920 x 1080: three lines at once, the longest
// wider than the strip may be.
const char* const kThreeLines[] = {
    "Something moves, far, to the north-east, by the woods edge across the field.",
    "A whitetail buck grunts, far, to the north-east.",
    "Guide: Timber edge. Game likes to stand just inside the trees. (over by the woods edge across the field, to the "
    "north-east)"};

class CaptionsAtEverySize : public Captioned {
protected:
    void sizeWindow(QSize size)
    {
        hunt->resize(size);
        QApplication::processEvents();
        ASSERT_EQ(hunt->size(), size);
    }
    // The strip lies inside the window and the screen's surface, its words
    // all in it (none cut at an edge, none wrapped below its bottom), in
    // letters as large against the surface as at any other size.
    void expectWhole(const QString& what)
    {
        const QLabel* s = strip();
        ASSERT_TRUE(up(s)) << qPrintable(what);
        const QWidget* surface = s->parentWidget();
        const QRect inWindow(s->mapTo(hunt.get(), QPoint(0, 0)), s->size());
        EXPECT_TRUE(hunt->rect().contains(inWindow)) << qPrintable(what);
        EXPECT_TRUE(surface->rect().contains(s->geometry())) << qPrintable(what);
        EXPECT_LE(s->heightForWidth(s->width()), s->height()) << qPrintable(what) << ": the words run below the strip";
        const QFontMetrics fm(s->font());
        const int room = s->contentsRect().width();
        for (const QString& line : s->text().split(QLatin1Char('\n')))
            for (const QString& word : line.split(QLatin1Char(' ')))
                EXPECT_LE(fm.horizontalAdvance(word), room) << qPrintable(what) << ": " << qPrintable(word);
        letterShare[what] = QFontInfo(s->font()).pixelSize() / double(surface->height());
    }
    void expectLettersInStep()
    {
        const double base = letterShare.value(QStringLiteral("1024x768"));
        ASSERT_GT(base, 0);
        for (auto it = letterShare.cbegin(); it != letterShare.cend(); ++it)
            EXPECT_NEAR(it.value(), base, base * 0.1) << qPrintable(it.key()) << ": letters out of step with the screen";
    }
    QHash<QString, double> letterShare;
};

TEST_F(CaptionsAtEverySize, OverThePanoramaTheStripStaysInTheViewLowDownAndWhole)
{
    PanoramaView& v = hunt->mainView();
    // A way to face with no hotspot in sight: the strip takes the bottom.
    qint64 clear = -1;
    for (int d = 0; d < 360 && clear < 0; d += 10) {
        v.setViewDirection(qint64(d) * 3600);
        if (v.hotspotCover().empty())
            clear = qint64(d) * 3600;
    }
    ASSERT_GE(clear, 0) << "the stand has a way to face with no hotspot in sight";
    for (const QSize size : kWindowSizes) {
        const QString what = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        sizeWindow(size);
        for (const char* line : kThreeLines)
            hunt->showCaption(QString::fromLatin1(line));
        for (int d = 0; d < 360; d += 45) {
            v.setViewDirection(qint64(d) * 3600);
            expectWhole(what);
            const QRect view(v.mapTo(strip()->parentWidget(), QPoint(0, 0)), v.size());
            EXPECT_TRUE(view.contains(strip()->geometry())) << qPrintable(what) << " facing " << d;
            expectClearOfHotspots(qPrintable(what));
        }
        v.setViewDirection(clear);
        const QRect view(v.mapTo(strip()->parentWidget(), QPoint(0, 0)), v.size());
        EXPECT_GT(strip()->geometry().top(), view.center().y()) << qPrintable(what) << ": in the lower half";
    }
    expectLettersInStep();
}

TEST_F(CaptionsAtEverySize, OverADialogTheStripStaysInTheBarAboveItAndWhole)
{
    for (const QSize size : kWindowSizes) {
        const QString what = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        sizeWindow(size);
        QDialog dialog(hunt.get());
        dialog.setGeometry(DialogRectOver(gs, hunt.get(), kDialogDesign));
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        hunt->showCaption(QStringLiteral("Clerk: Which animal will you be hunting today?"));
        hunt->placeCaptions();
        expectWhole(what);
        const QRect shown(strip()->mapToGlobal(QPoint(0, 0)), strip()->size());
        EXPECT_FALSE(shown.intersects(dialog.frameGeometry())) << qPrintable(what);
        // A question over the screen ("are you sure?"): neither is covered.
        QDialog question(&dialog);
        QRect middle(QPoint(0, 0), QSize(360, 140));
        middle.moveCenter(dialog.geometry().center());
        question.setGeometry(middle);
        question.setWindowModality(Qt::ApplicationModal);
        question.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &question);
        hunt->showCaption(QStringLiteral("Clerk: Good choice. Are you sure?"));
        expectWhole(what);
        const QRect asked(strip()->mapToGlobal(QPoint(0, 0)), strip()->size());
        EXPECT_FALSE(asked.intersects(dialog.frameGeometry())) << qPrintable(what) << ": over the screen under the question";
        EXPECT_FALSE(asked.intersects(question.frameGeometry())) << qPrintable(what);
        question.hide();
        dialog.hide();
        hunt->captions().clear();
    }
    expectLettersInStep();
}

TEST_F(Captioned, WithCaptionsOffNothingIsShown)
{
    hunt->setCaptionsOn(false);
    random.draws = {pick(60, 121), pick(3, 10), pick(99, 100), 0.0};
    hunt->Timer2_Timer();
    ASSERT_EQ(int(gs.Species), 16);
    EXPECT_FALSE(up(strip()));
    // On again: the next cue is shown; off again: it goes at once.
    hunt->setCaptionsOn(true);
    random.draws = {pick(5, 51), pick(30, 50)};
    hunt->Timer2_Timer();
    EXPECT_TRUE(up(strip()));
    hunt->setCaptionsOn(false);
    EXPECT_FALSE(up(strip()));
    // Turned off in the game state alone (as a settings screen does): gone
    // at the next placing.
    hunt->setCaptionsOn(true);
    hunt->showCaption(QStringLiteral("A turkey gobbles somewhere out of sight."));
    ASSERT_TRUE(up(strip()));
    gs.CaptionsOn = false;
    hunt->placeCaptions();
    EXPECT_FALSE(up(strip()));
    EXPECT_TRUE(hunt->captions().lines().isEmpty());
}

}  // namespace
}  // namespace rw::test
