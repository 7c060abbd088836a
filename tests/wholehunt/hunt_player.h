#pragma once
// The player of the whole-hunt test: a runner of named steps that says which
// step broke, and a hand on the real screens. The hand answers the modal
// screens as they come up (each step queues what it expects), closes the
// guide's conversation screen with Exit, holds Escape through the intro, and
// moves the test's clock on while the game waits on it: while a night, end or
// jail picture is held, through every other wait of the game, and while a
// shot scene plays out after the shot.
#include "app/app_controller.h"
#include "hunt/hunt_screen.h"
#include "hunt/talk_form.h"
#include "platform/panorama/panorama_view.h"
#include "platform/widgets/picture_button.h"
#include "shooting/videoshot.h"
#include "startup/gamestart.h"
#include "support/fakes.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>

namespace rw::test {

// Runs named steps in order; the first step that fails is named in the
// failure ("step 7 (licence desk: buy a tag) failed") and every later step
// is passed over. Steps may run inside others (a screen that comes up while
// a step waits on the hunt screen is a step of its own).
class Steps {
public:
    bool run(const std::string& name, const std::function<void()>& body)
    {
        if (m_failed)
            return false;
        const std::string label = "step " + std::to_string(++m_number) + " (" + name + ")";
        // RW_STEPS=1 lists the steps as they run.
        if (qEnvironmentVariableIsSet("RW_STEPS"))
            std::printf("  %s\n", label.c_str());
        {
            SCOPED_TRACE(label);
            body();
        }
        if (!m_failed && ::testing::Test::HasFailure()) {
            m_failed = true;
            ADD_FAILURE() << label << " failed";
        }
        return !m_failed;
    }
    bool failed() const { return m_failed || ::testing::Test::HasFailure(); }

private:
    int m_number = 0;
    bool m_failed = false;
};

// A real click in the middle of a control (or at a point of it).
inline void clickOn(QWidget* w, QPoint at = QPoint(-1, -1))
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible()) << qPrintable(w->objectName()) << " is not shown";
    ASSERT_TRUE(w->isEnabled()) << qPrintable(w->objectName()) << " takes no clicks";
    QTest::mouseClick(w, Qt::LeftButton, {}, at.x() < 0 ? w->rect().center() : at);
}

// A control of a screen, found by its name (an array's control by its name
// and index: "Tagpic16"). A control that is not there fails the step; a
// stand-in is returned so that the step goes on to its end.
template <typename W = QWidget>
W* named(const QWidget* screen, const char* name, int index = -1)
{
    const QString n = QString::fromLatin1(name) + (index >= 0 ? QString::number(index) : QString());
    if (W* w = screen ? screen->findChild<W*>(n) : nullptr)
        return w;
    ADD_FAILURE() << (screen ? screen->metaObject()->className() : "no screen") << " has no control " << qPrintable(n);
    static W* standIn = new W;  // only after a failure; kept for the rest of the run
    return standIn;
}

class Player {
public:
    Player(AppController& app, FakeClock& clock, Steps& steps) : m_app(app), m_clock(clock), m_steps(steps)
    {
        m_poll.setInterval(2);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }
    ~Player() { m_poll.stop(); }

    // The shot cards the player has closed so far.
    int cardsClosed() const { return m_cardsClosed; }

    // The next modal screen of this kind is the named step: `act` plays it
    // and closes it, once `ready` holds (the screen may still be starting up
    // in turns of the event loop). A screen nobody expects fails the step
    // that is running.
    template <typename Screen>
    void expect(const std::string& step, std::function<void(Screen*)> act, std::function<bool(Screen*)> ready = {})
    {
        m_expected.push_back({step,
                              [ready](QWidget* w) {
                                  auto* s = qobject_cast<Screen*>(w);
                                  return s && (!ready || ready(s));
                              },
                              [act](QWidget* w) { act(qobject_cast<Screen*>(w)); }});
    }
    bool allExpectedCame() const { return m_expected.empty(); }
    std::string nextExpected() const { return m_expected.empty() ? std::string() : m_expected.front().step; }
    void forgetExpected() { m_expected.clear(); }

    // Conversation screens closed, and the held pictures seen (by their image).
    int talksClosed() const { return m_talks; }
    QList<QImage> heldPictures() const { return m_held; }
    void clearHeldPictures() { m_held.clear(); }
    // Escapes pressed to skip the intro.
    int introsSkipped() const { return m_introsSkipped; }

private:
    struct Expected {
        std::string step;
        std::function<bool(QWidget*)> matches;
        std::function<void(QWidget*)> act;
    };

    void poll()
    {
        moveTheClockOn();
        skipTheIntro();
        if (m_handled && (m_handled->isHidden() || QApplication::activeModalWidget() != m_handled.data()))
            m_handled.clear();
        QWidget* top = QApplication::activeModalWidget();
        if (!top || top == m_handled.data()) {
            m_unexpectedPolls = 0;
            return;
        }
        if (auto* talk = qobject_cast<TalkForm*>(top)) {
            // The player has heard the guide: Exit.
            m_handled = talk;
            QTimer::singleShot(0, talk, [this, talk] {
                ++m_talks;
                QWidget* exit = named(talk, "Closeframe");
                QTest::mouseClick(exit, Qt::LeftButton, {}, exit->rect().center());
            });
            return;
        }
        if (m_steps.failed()) {
            closeAfterAFailure(top);
            return;
        }
        if (!m_expected.empty() && m_expected.front().matches(top)) {
            Expected e = std::move(m_expected.front());
            m_expected.pop_front();
            m_handled = top;
            m_unexpectedPolls = 0;
            QPointer<QWidget> screen(top);
            QTimer::singleShot(0, top, [this, e, screen] {
                m_steps.run(e.step, [&] { e.act(screen.data()); });
                if (m_steps.failed() && screen)
                    closeAfterAFailure(screen.data());
            });
            return;
        }
        // Give a screen that is still coming up a moment; then it is one nobody expected.
        if (++m_unexpectedPolls > 2500) {
            ADD_FAILURE() << "an unexpected screen came up: " << top->metaObject()->className() << " \""
                          << qPrintable(top->windowTitle()) << "\"; expected: "
                          << (m_expected.empty() ? std::string("none") : m_expected.front().step);
            closeAfterAFailure(top);
        }
    }

    // After a failure every screen is closed so that the test ends rather than hangs.
    void closeAfterAFailure(QWidget* top)
    {
        m_unexpectedPolls = 0;
        m_expected.clear();
        if (auto* d = qobject_cast<QDialog*>(top))
            QTimer::singleShot(0, d, [d] { d->done(QDialog::Rejected); });
    }

    void moveTheClockOn()
    {
        HuntScreen* hunt = m_app.huntScreen();
        if (hunt) {
            auto* held = hunt->findChild<QLabel*>(QStringLiteral("Sleeppic"));
            if (held && held->isVisible()) {
                const QImage img = held->pixmap().toImage();
                if (!m_heldShown)
                    m_held << img;
                m_heldShown = true;
                m_clock.advanceMs(500);
                return;
            }
            m_heldShown = false;
        }
        // Any other wait of the game (a turn, a step of a walk) runs out.
        if (m_clock.waiting()) {
            m_clock.advanceMs(m_clock.waitEndsAt() - m_clock.steadyMs());
            return;
        }
        // The hit or escape clip after the shot plays out on the test's clock.
        // Then its card, closed with a click as soon as it shows.
        if (auto* shot = qobject_cast<Videoshot*>(QApplication::activeModalWidget()); shot && shot->shotDone()) {
            if (ShotCardView* card = shot->cardView(); card && card->isVisible()) {
                ++m_cardsClosed;
                QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
            } else {
                m_clock.advanceMs(100);
            }
        }
    }

    void skipTheIntro()
    {
        Gamestart* start = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<Gamestart*>(w); g && g->isVisible())
                start = g;
        if (start && start != m_escapeHeld.data()) {
            // Held down until the intro has gone, as a player does.
            QTest::keyPress(start, Qt::Key_Escape);
            m_escapeHeld = start;
            m_escapeDown = true;
            ++m_introsSkipped;
        } else if (!start && m_escapeHeld.isNull() && m_escapeDown) {
            m_escapeDown = false;
            if (QWidget* w = QApplication::activeWindow())
                QTest::keyRelease(w, Qt::Key_Escape);
        }
    }

    AppController& m_app;
    FakeClock& m_clock;
    Steps& m_steps;
    QTimer m_poll;
    std::deque<Expected> m_expected;
    QPointer<QWidget> m_handled;
    QPointer<QWidget> m_escapeHeld;
    int m_unexpectedPolls = 0;
    int m_talks = 0;
    int m_introsSkipped = 0;
    bool m_heldShown = false;
    bool m_escapeDown = false;
    int m_cardsClosed = 0;
    QList<QImage> m_held;
};

}  // namespace rw::test
