#pragma once
// The real Screens service: screens register a factory under their name;
// showModal builds the screen, shows it modally over its owner and deletes it
// when it closes (unless the screen has the property "rwStaysLoaded": then it
// is only hidden). Names without a factory show nothing.
//
// A screen with the property kOpensUnasked (the conversation box, which the
// game opens on its own) never takes the keyboard from a text box the player
// is typing in on another screen: it then shows over that screen without
// taking the focus, and showModal returns when it is closed as usual.
#include "core/services.h"
#include "ui/game_context.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace rw {

inline constexpr char kOpensUnasked[] = "rwOpensUnasked";

using ScreenFactory = std::function<QDialog*(GameContext& ctx, QWidget* owner)>;

class ScreenRegistry : public Screens {
public:
    void setContext(GameContext* ctx) { m_ctx = ctx; }
    void add(const QString& name, ScreenFactory factory) { m_factories.insert(name.toLower(), std::move(factory)); }
    bool has(const QString& name) const { return m_factories.contains(name.toLower()); }
    // The names registered so far, in lower case (names are matched without case).
    QStringList names() const { return m_factories.keys(); }
    void showModal(const QString& name) override;
    // The owner of dialog screens: the hunt screen when it is there.
    void setOwner(QWidget* owner) { m_owner = owner; }
    // Called with each screen just before it is shown (tests drive it from here).
    std::function<void(const QString& name, QDialog*)> beforeShow;

private:
    GameContext* m_ctx = nullptr;
    QWidget* m_owner = nullptr;
    QHash<QString, ScreenFactory> m_factories;
};

}  // namespace rw
