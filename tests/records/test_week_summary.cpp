// The week's summary as a screen: the bars it draws for each day, and the
// click or key that closes it.
#include "core/hunt/week_tally.h"
#include "core/names.h"
#include "records/record_screens.h"
#include "records/week_summary.h"
#include "support/screen_fixture.h"
#include "ui/screen_registry.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace rw {
namespace {

WeekTally threeDays()
{
    WeekTally t;
    const QDate mon(1997, 12, 22), tue(1997, 12, 23), wed(1997, 12, 24);
    auto add = [&](WeekEventKind k, QDate d, int result = 0) {
        WeekEvent e{k, d};
        e.result = result;
        t.add(e);
    };
    add(WeekEventKind::DayBegun, mon);
    for (int i = 0; i < 4; ++i)
        add(WeekEventKind::AnimalMet, mon);
    add(WeekEventKind::Shot, mon, 1);
    add(WeekEventKind::Shot, mon, 4);
    add(WeekEventKind::DayBegun, tue);  // a quiet day: no bars at all
    add(WeekEventKind::AnimalMet, wed);
    add(WeekEventKind::Shot, wed, 2);
    WeekEvent k{WeekEventKind::Taken, wed};
    k.species = 16;
    k.score = 8;
    k.what = QStringLiteral("Whitetail Deer: 8.00 Points");
    t.add(k);
    return t;
}

TEST(WeekSummaryScreen, EachDayHasABarForEachFigureItHas)
{
    const WeekTally week = threeDays();
    WeekPlot plot;
    plot.setWeek(week.days(), week.total(), week.best());
    plot.resize(WeekPlot::kDesign * 3 / 2);  // as on a large display
    const QImage image = plot.grab().toImage();
    const std::vector<WeekDay> days = week.days();
    ASSERT_EQ(days.size(), 3u);
    for (int d = 0; d < 3; ++d) {
        for (int s = 0; s < WeekPlot::kSeries; ++s) {
            const int value = WeekPlot::figure(days[std::size_t(d)], s);
            const QRect bar = plot.barRect(d, s);
            ASSERT_EQ(bar.isEmpty(), value == 0) << "day " << d << " figure " << s;
            if (value == 0)
                continue;
            ASSERT_TRUE(image.rect().contains(bar)) << "day " << d << " figure " << s;
            EXPECT_EQ(image.pixelColor(bar.center()), WeekPlot::seriesColour(s)) << "day " << d << " figure " << s;
            // Heights keep the figures' proportions: the four animals of Monday are the scale's top.
            EXPECT_NEAR(double(bar.height()) / plot.barRect(0, 0).height(), value / 4.0, 0.02) << "day " << d << " figure " << s;
        }
    }
    // Each day's bars stay inside its own part of the plot, in day order.
    EXPECT_LT(plot.barRect(0, 4).right(), plot.barRect(2, 0).left());
    EXPECT_LT(plot.barRect(0, 0).left(), plot.barRect(0, 1).left());
}

TEST(WeekSummaryScreen, AClickOrAKeyClosesIt)
{
    test::ScreenTestContext t;
    ScreenRegistry registry;
    registry.setContext(&t.ctx);
    RegisterRecordScreens(registry);
    ASSERT_TRUE(registry.has(QString::fromLatin1(screen::WeekSummary)));
    const WeekTally week = threeDays();
    for (const bool key : {true, false}) {
        WeekSummary summary(t.ctx, nullptr, week);
        summary.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&summary));
        if (key)
            QTest::keyClick(&summary, Qt::Key_Space);
        else
            QTest::mouseClick(summary.plot(), Qt::LeftButton, {}, summary.plot()->rect().center());
        EXPECT_EQ(summary.result(), QDialog::Accepted) << (key ? "key" : "click");
        EXPECT_FALSE(summary.isVisible());
    }
}

}  // namespace
}  // namespace rw
