#pragma once
// The week's summary "WeekSummary", shown when the hunt ends and before its
// closing screens: each day's animals met, shots, hits, kills, wounds and
// unlawful shots, a bar plot of them drawn by the game, and the best trophy
// of the week. The figures are the hunt session's (core/hunt/week_tally.h);
// the screen only shows them. A click or a key closes it.
#include "core/hunt/week_tally.h"
#include "ui/game_dialog.h"

#include <QColor>
#include <QSize>
#include <QTransform>
#include <QWidget>

#include <optional>
#include <vector>

namespace rw {

// The table, the bars and the trophy, painted.
class WeekPlot : public QWidget {
    Q_OBJECT
public:
    // The figures in the order of the table's columns, and their colours.
    static constexpr int kSeries = 6;
    // The size it is drawn at; it scales to the size it is given.
    static constexpr QSize kDesign{954, 478};
    static QColor seriesColour(int series);
    static int figure(const WeekDay& d, int series);

    explicit WeekPlot(QWidget* parent = nullptr);
    void setWeek(std::vector<WeekDay> days, WeekDay total, std::optional<WeekTrophy> best);
    // Where the bar of one figure of one day is drawn, in the widget's
    // pixels (empty for a zero).
    QRect barRect(int day, int series) const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    QTransform toWidget() const;
    QRect designBar(int day, int series) const;
    QRect plotArea() const;
    int scaleTop() const;

    std::vector<WeekDay> m_days;
    WeekDay m_total;
    std::optional<WeekTrophy> m_best;
};

class WeekSummary : public GameDialog {
    Q_OBJECT
public:
    WeekSummary(GameContext& ctx, QWidget* owner, const WeekTally& week);

    WeekPlot* plot() const { return m_plot; }

protected:
    void keyPressEvent(QKeyEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    WeekPlot* m_plot;
};

}  // namespace rw
