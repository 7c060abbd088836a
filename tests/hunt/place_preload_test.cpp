// Moving through the hunt screen with the ways out read ahead: the move
// takes the panorama ready and fades into it when the setting asks; a
// damaged place is told when the hunter goes there, as it always was.
#include "hunt_support.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace rw::test {
namespace {

using PlacePreload = HuntFixture;

TEST_F(PlacePreload, TheMoveTakesTheWayReadAheadAndFadesWhenAsked)
{
    struct Case {
        const char* what;
        bool fade;
    };
    for (const Case c : {Case{"fade on", true}, Case{"fade off", false}}) {
        gs.CrossfadeOn = c.fade;
        hunt->Form_Load();
        startAt(QStringLiteral("3lodge"), 0);
        PanoramaView& view = hunt->mainView();
        view.repaint();
        ASSERT_NE(view.preloader(), nullptr) << c.what;
        view.preloader()->waitIdle();
        EXPECT_EQ(view.preloader()->keptCount(), 2) << c.what << ": the camp and the range";
        const int hits = view.preloadHits();
        const QDateTime before = gs.GameTime;
        select(QStringLiteral("^camp"));
        EXPECT_EQ(shownPanorama(), QStringLiteral("1Pcamp.svh")) << c.what;
        EXPECT_EQ(view.preloadHits(), hits + 1) << c.what;
        EXPECT_EQ(view.isFading(), c.fade) << c.what;
        // The move's rules are the same either way.
        EXPECT_EQ(before.secsTo(gs.GameTime), 2 * 3600) << c.what;
        EXPECT_EQ(int(gs.LocKind), 2) << c.what;
        EXPECT_DOUBLE_EQ(view.zoom(), 1.0) << c.what;
        // Now the camp's ways are wanted.
        view.preloader()->waitIdle();
        EXPECT_EQ(view.preloader()->keptCount(), PanoramaPreloader::kDefaultSlots) << c.what;
        EXPECT_TRUE(messages.shown.empty()) << c.what;
    }
}

TEST_F(PlacePreload, ADamagedPlaceIsToldWhenTheHunterGoesThere)
{
    // The content with the camp's picture damaged (every other file linked).
    TempFolder content;
    const QDir real(contentFolder());
    for (const QString& e : real.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (e != QLatin1String("surnd"))
            QFile::link(real.filePath(e), content.file(e));
    QDir().mkpath(content.file(QStringLiteral("surnd")));
    const QDir surnd(real.filePath(QStringLiteral("surnd")));
    for (const QString& e : surnd.entryList(QDir::Files))
        if (e != QLatin1String("Pcamp.jpg"))
            QFile::link(surnd.filePath(e), content.file(QStringLiteral("surnd/") + e));
    content.write(QStringLiteral("surnd/Pcamp.jpg"), QByteArray("not a picture at all"));
    gs.ContentRoot = content.path();
    if (!gs.ContentRoot.endsWith(QLatin1Char('/')))
        gs.ContentRoot += QLatin1Char('/');

    // What a load that was not read ahead tells.
    PanoramaView plain;
    QSignalSpy plainFailed(&plain, &PanoramaView::loadFailed);
    plain.setPanorama(content.file(QStringLiteral("surnd/1Pcamp.svh")));
    ASSERT_EQ(plainFailed.count(), 1);

    startAt(QStringLiteral("3lodge"), 0);
    PanoramaView& view = hunt->mainView();
    view.preloader()->waitIdle();
    QCoreApplication::processEvents();
    ASSERT_EQ(view.preloader()->faults().size(), 1);
    EXPECT_TRUE(messages.shown.empty()) << "nothing is told while the hunter is at the lodge";
    const QDateTime before = gs.GameTime;
    select(QStringLiteral("^camp"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, plainFailed.at(0).at(0).toString());
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Panorama"));
    // The move itself is made as it always was: the time, the place kind.
    EXPECT_EQ(before.secsTo(gs.GameTime), 2 * 3600);
    EXPECT_EQ(int(gs.LocKind), 2);
    EXPECT_EQ(view.readyState(), PanoramaView::kReadyEmpty);
}

}  // namespace
}  // namespace rw::test
