#pragma once
// The shot card over the shot scene: the clip's picture at the trigger, the
// outlines of its hit zones with their names, the reticle where the shot
// went, and the card's texts. It only shows a ShotCard
// (core/hunt/shot_card.h); one click or key closes it.
#include "core/hunt/shot_card.h"

#include <QImage>
#include <QWidget>

namespace rw {

class ShotCardView : public QWidget {
    Q_OBJECT
public:
    // `frame`: the clip's picture at the trigger (a null image draws none).
    ShotCardView(ShotCard card, QImage frame, QWidget* parent);

    const ShotCard& card() const { return m_card; }
    // The lines of text the card shows, top to bottom.
    QStringList lines() const;

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void finish();

    ShotCard m_card;
    QImage m_frame;
    bool m_closed = false;
};

}  // namespace rw
