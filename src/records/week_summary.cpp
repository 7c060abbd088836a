/*
 * Draws a hunt's week as a table, a group of bars for each day and a line for the best trophy, and
 * closes at a key or a click. WeekSummary passes the tally's days, total and best trophy to a
 * WeekPlot, which keeps them and paints from them. Positions are worked out on a fixed design
 * size, and toWidget() turns them into widget pixels for painting and for barRect(). Table, bars
 * and legend share one series number from 0 to kSeries - 1, so the headings, the colours and
 * figure() must keep the same order.
 */
#include "records/week_summary.h"

#include "records/record_widgets.h"
#include "ui/screen_pointer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>

namespace rw {

namespace {
const char* const kHeadings[WeekPlot::kSeries] = {"Met", "Shots", "Hits", "Kills", "Wounds", "Unlawful"};
const QColor kInk(40, 30, 20);
const QColor kPlate(245, 238, 220);

// The table takes the upper part, the bars the lower part of the plate.
constexpr int kRowHeight = 26;
constexpr int kMargin = 18;
constexpr int kDayColumn = 150;
constexpr int kTrophyHeight = 56;
}  // namespace

// Width and height scale separately, so the plot fills its widget without keeping its shape: at
// 477 x 478 the x values are halved and the y values stay.
QTransform WeekPlot::toWidget() const
{
    return QTransform::fromScale(double(width()) / kDesign.width(), double(height()) / kDesign.height());
}

QColor WeekPlot::seriesColour(int series)
{
    static const QColor colours[kSeries] = {QColor(70, 110, 160), QColor(120, 120, 120), QColor(200, 140, 40),
                                            QColor(60, 140, 60),  QColor(170, 60, 50),   QColor(110, 60, 140)};
    // Clamped, so a number out of range gets the first or the last colour instead of reading past
    // the array.
    return colours[std::clamp(series, 0, kSeries - 1)];
}

int WeekPlot::figure(const WeekDay& d, int series)
{
    switch (series) {
    case 0: return d.met;
    case 1: return d.shots;
    case 2: return d.hits;
    case 3: return d.kills;
    case 4: return d.wounds;
    // Series 5 lands here, and so does a number out of range.
    default: return d.unlawful;
    }
}

WeekPlot::WeekPlot(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void WeekPlot::setWeek(std::vector<WeekDay> days, WeekDay total, std::optional<WeekTrophy> best)
{
    m_days = std::move(days);
    m_total = total;
    m_best = std::move(best);
    // Only asks for a repaint; the new figures appear when the event loop delivers it.
    update();
}

QRect WeekPlot::plotArea() const
{
    // Below the table: a heading row, a row per day and the week's row.
    const int tableBottom = kMargin + kRowHeight * (int(m_days.size()) + 2) + 12;
    // With seven days the table ends at 18 + 26 * 9 + 12 = 264, which leaves a plot of 758 x 96 at
    // (48, 292). The 130 taken off the width is for the legend, and the 34 above the trophy strip
    // leaves room for the day names.
    const QRect r(kMargin + 30, tableBottom + 28, kDesign.width() - 2 * kMargin - 30 - 130,
                  kDesign.height() - tableBottom - 28 - kTrophyHeight - 34);
    // Each day takes 26 pixels from the height, which would fall below zero at eleven days; the
    // floor of 10 keeps the bars upright.
    return r.height() > 10 ? r : QRect(r.topLeft(), QSize(r.width(), 10));
}

int WeekPlot::scaleTop() const
{
    // Starting at 1 keeps a week of zeros from causing a division by zero in designBar() and
    // paintEvent(). One scale serves all the series, so their bars can be compared.
    int top = 1;
    for (const WeekDay& d : m_days)
        for (int s = 0; s < kSeries; ++s)
            top = std::max(top, figure(d, s));
    return top;
}

QRect WeekPlot::barRect(int day, int series) const
{
    const QRect r = designBar(day, series);
    // toAlignedRect() rounds outwards, so the result covers the whole scaled bar.
    return r.isEmpty() ? QRect() : toWidget().mapRect(QRectF(r)).toAlignedRect();
}

QRect WeekPlot::designBar(int day, int series) const
{
    // This check also turns away a week without days, before the division by their number below.
    if (day < 0 || day >= int(m_days.size()))
        return {};
    const QRect area = plotArea();
    const int group = area.width() / int(m_days.size());
    // Seven days give groups of 108 and bars of (108 - 16) / 6 = 15, and the six bars stand
    // centred with 9 pixels on each side. The minimum of 2 leaves one visible pixel after the gap
    // taken off in bar - 1.
    const int bar = std::max(2, (group - 16) / kSeries);
    const int value = figure(m_days[std::size_t(day)], series);
    // On a scale up to 12 and a height of 96, a figure of 3 gives a bar of 24.
    const int h = area.height() * value / scaleTop();
    if (h <= 0)
        return {};
    const int x = area.left() + day * group + (group - bar * kSeries) / 2 + series * bar;
    // QRect::bottom() is the last row inside the rectangle, so the + 1 makes the bar end exactly
    // on that row.
    return QRect(x, area.bottom() - h + 1, bar - 1, h);
}

void WeekPlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Filled before the transform is set, because rect() is already in widget pixels.
    p.fillRect(rect(), kPlate);
    // Drawn on the plot's design size, scaled with the screen.
    p.setTransform(toWidget());
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const int width = kDesign.width(), height = kDesign.height();
    p.setPen(kInk);
    QFont f = font();
    f.setPixelSize(17);
    p.setFont(f);

    // The table: a heading row, one row a day, the week's row.
    const int columns = width - 2 * kMargin - kDayColumn;
    const int col = columns / kSeries;
    auto row = [&](int y, const QString& first, const std::array<QString, kSeries>& cells, bool bold) {
        QFont rf = f;
        rf.setBold(bold);
        p.setFont(rf);
        p.drawText(QRect(kMargin, y, kDayColumn, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter, first);
        for (int s = 0; s < kSeries; ++s)
            p.drawText(QRect(kMargin + kDayColumn + s * col, y, col, kRowHeight), Qt::AlignCenter, cells[std::size_t(s)]);
    };
    std::array<QString, kSeries> head;
    for (int s = 0; s < kSeries; ++s)
        head[std::size_t(s)] = QString::fromLatin1(kHeadings[s]);
    int y = kMargin;
    row(y, QStringLiteral("Day"), head, true);
    // A stripe in the series colour under each heading ties the column to its bars.
    for (int s = 0; s < kSeries; ++s)
        p.fillRect(QRect(kMargin + kDayColumn + s * col + col / 2 - 30, y + kRowHeight - 3, 60, 3), seriesColour(s));
    auto figures = [](const WeekDay& d) {
        std::array<QString, kSeries> c;
        for (int s = 0; s < kSeries; ++s)
            c[std::size_t(s)] = QString::number(figure(d, s));
        return c;
    };
    for (const WeekDay& d : m_days) {
        y += kRowHeight;
        row(y, d.day.toString(QStringLiteral("dddd")), figures(d), false);
    }
    y += kRowHeight;
    p.drawLine(kMargin, y, width - kMargin, y);
    row(y, QStringLiteral("The week"), figures(m_total), true);
    // The row lambda leaves its bold font on the painter; the labels of the bars need the plain
    // one.
    p.setFont(f);

    // The bars: one group a day, one bar a figure, on a scale of whole numbers.
    const QRect area = plotArea();
    const int top = scaleTop();
    p.setPen(QColor(150, 140, 120));
    // A fifth of the top, rounded up, so there are at most six lines: a top of 12 gives steps of 3
    // up to 12, a top of 7 gives 0, 2, 4 and 6.
    const int step = top <= 5 ? 1 : (top + 4) / 5;
    for (int v = 0; v <= top; v += step) {
        const int gy = area.bottom() - area.height() * v / top;
        p.drawLine(area.left(), gy, area.right(), gy);
        p.setPen(kInk);
        p.drawText(QRect(area.left() - 34, gy - 10, 28, 20), Qt::AlignRight | Qt::AlignVCenter, QString::number(v));
        p.setPen(QColor(150, 140, 120));
    }
    // Without days the loop body does not run, so the division by their number inside it cannot
    // meet zero.
    for (int d = 0; d < int(m_days.size()); ++d) {
        for (int s = 0; s < kSeries; ++s) {
            const QRect b = designBar(d, s);
            if (!b.isEmpty())
                p.fillRect(b, seriesColour(s));
        }
        const int group = area.width() / int(m_days.size());
        p.setPen(kInk);
        p.drawText(QRect(area.left() + d * group, area.bottom() + 4, group, 22), Qt::AlignCenter,
                   m_days[std::size_t(d)].day.toString(QStringLiteral("ddd")));
    }
    p.setPen(kInk);
    p.drawLine(area.left(), area.bottom() + 1, area.right(), area.bottom() + 1);
    // The legend beside the bars.
    for (int s = 0; s < kSeries; ++s) {
        const int ly = area.top() + s * 24;
        p.fillRect(QRect(area.right() + 24, ly + 4, 16, 14), seriesColour(s));
        p.drawText(QRect(area.right() + 46, ly, 100, 22), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(kHeadings[s]));
    }

    // The best trophy.
    QFont tf = f;
    tf.setPixelSize(18);
    tf.setBold(true);
    p.setFont(tf);
    const QRect trophy(kMargin, height - kTrophyHeight - 6, width - 2 * kMargin, kTrophyHeight);
    const QString text = m_best ? QStringLiteral("Best trophy of the week: ") + m_best->what
                                : QStringLiteral("No trophy taken this week.");
    p.drawText(trophy, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
}

void WeekPlot::mousePressEvent(QMouseEvent* e)
{
    // Accepting keeps the press from travelling on to the dialog, whose own handler would close it
    // a second time.
    e->accept();
    emit clicked();
}

WeekSummary::WeekSummary(GameContext& ctx, QWidget* owner, const WeekTally& week)
    : GameDialog(ctx, owner, QStringLiteral("award.bmp"))
{
    setWindowTitle(QStringLiteral("The Week's Hunt"));
    // The plates cover the trophy page's own title and motto in the background.
    QLabel* title = put(recordLabel(QStringLiteral("The Week's Hunt"), 22, true), QRect(30, 4, 954, 62));
    title->setAlignment(Qt::AlignCenter);
    m_plot = put(new WeekPlot, QRect(30, 74, WeekPlot::kDesign.width(), WeekPlot::kDesign.height()));
    QLabel* hint = put(recordLabel(QStringLiteral("Click or press any key to go on."), 12), QRect(30, 558, 954, 44));
    hint->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {title, hint})
        l->setStyleSheet(QStringLiteral("QLabel { color: #2a1c0e; background: rgb(245,238,220); border-radius: 4px; }"));
    nameControls({{title, "Titlelab"}, {m_plot, "Weekplot"}, {hint, "Hintlab"}});
    m_plot->setWeek(week.days(), week.total(), week.best());
    connect(m_plot, &WeekPlot::clicked, this, &QDialog::accept);
    placeOverOwner();
    RestoreNormalPointer(this);
}

// The base handler is not called, so Escape too ends in accept() and not in reject().
void WeekSummary::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    accept();
}

// Takes the clicks beside the plot; those on it arrive through WeekPlot::clicked.
void WeekSummary::mousePressEvent(QMouseEvent* e)
{
    e->accept();
    accept();
}

}  // namespace rw
