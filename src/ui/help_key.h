#pragma once
// The help key (F1 unless the player chose another) opens the program's help
// from any window of the game, as the Help buttons do (they send the help
// key to their own screen).
#include "ui/game_context.h"

#include <QObject>

namespace rw {

class HelpKey : public QObject {
    Q_OBJECT
public:
    explicit HelpKey(GameContext& ctx, QObject* parent = nullptr) : QObject(parent), m_ctx(ctx) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GameContext& m_ctx;
    bool m_open = false;
};

}  // namespace rw
