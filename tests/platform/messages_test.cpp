// The real message boxes, on the offscreen platform, answered by a small
// driver that waits for the box to come up.
#include "platform/services/qt_messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace rw;

TEST(MessageBoxText, LineBreaks)
{
    // A pair in either order, "\r\n" or "\n\r", makes one newline, and a lone "\r" or "\n" makes
    // one too. Pairs are taken from left to right: "\n\r\n\r" is two pairs and gives two newlines,
    // where replacing each "\r\n" first would split it into three. "\r\r" is not a pair, so it
    // stays two breaks.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"a\r\nb", "a\nb"},   {"a\n\rb", "a\nb"},      {"a\rb", "a\nb"},
        {"a\nb", "a\nb"},     {"a\r\n\r\nb", "a\n\nb"}, {"a\n\r\n\rb", "a\n\nb"},
        {"a\r\rb", "a\n\nb"}, {"plain", "plain"},       {"end\r\n", "end\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(messageBoxText(c.in), c.out) << c.in.toStdString();
}

namespace {

// Waits for a message box, checks it and acts on it; a deadline closes any
// box left open so that a broken flow fails instead of hanging.
class BoxDriver : public QObject {
public:
    using Action = std::function<void(QMessageBox*)>;
    // Create the driver before calling show(). That call returns only once the box is answered, so
    // the timer has to be running already and does its polling while show() waits.
    explicit BoxDriver(Action action) : m_action(std::move(action))
    {
        m_clock.start();
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        m_poll.start(5);
    }
    bool acted = false;
    bool timedOut = false;

private:
    void poll()
    {
        // Null until a modal widget is up. qobject_cast passes null through, so early ticks fall
        // to the deadline check and polling goes on.
        QWidget* w = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(w); box && !acted && box->isVisible()) {
            // Set before the action is queued, so a tick that comes before the box has closed
            // cannot act a second time.
            acted = true;
            // Runs from the event loop after poll() has returned. With the box as context object,
            // Qt drops the call if the box is destroyed first.
            QTimer::singleShot(0, box, [this, box] { m_action(box); });
            return;
        }
        // Also reached when the action ran but left its box open, since acted then blocks the
        // branch above. The timer is not stopped, so later modal widgets are closed as well.
        if (m_clock.elapsed() > 5000) {
            timedOut = true;
            if (w)
                QTimer::singleShot(0, w, [w] { w->close(); });
        }
    }
    Action m_action;
    QTimer m_poll;
    QElapsedTimer m_clock;
};

void pressEscape(QMessageBox* box)
{
    // The event goes straight to the box, so the test does not depend on which window has the
    // keyboard focus.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

}  // namespace

TEST(QtMessages, EscapeAnswersNoOrCancel)
{
    const struct {
        int style;
        int answer;
    } cases[] = {{mb::YesNo, mb::No}, {mb::OKCancel, mb::Cancel}, {mb::OKOnly, mb::OK}};
    // Each case needs a fresh driver, because acted is never reset. With OKOnly there is no
    // negative button, and Escape answers OK.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        BoxDriver driver(pressEscape);
        QtMessages messages;
        EXPECT_EQ(messages.show("Quit?", c.style, "Question"), c.answer);
        EXPECT_TRUE(driver.acted);
        EXPECT_FALSE(driver.timedOut);
    }
}

TEST(QtMessages, ShowsTitleIconButtonsAndText)
{
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // The action runs while show() is waiting, so the captured locals are filled when it returns.
    // Everything is copied before the click, which ends the box.
    BoxDriver driver([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->button(QMessageBox::Yes)->click();
    });
    QtMessages messages;
    EXPECT_EQ(messages.show("First\r\nSecond\n\rThird", mb::YesNo | mb::Exclamation, "Have Item"), mb::Yes);
    EXPECT_EQ(title, "Have Item");
    EXPECT_EQ(text, "First\nSecond\nThird");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);

    // Critical and Information name no buttons here, yet an Ok button is expected. Neighbouring
    // cases expect different icons, and the first differs from the Warning above, so a value left
    // over in icon fails the comparison.
    const struct {
        int style;
        QMessageBox::Icon icon;
    } icons[] = {{mb::Critical, QMessageBox::Critical},
                 {mb::Information, QMessageBox::Information},
                 {mb::OKOnly, QMessageBox::NoIcon}};
    for (const auto& c : icons) {
        BoxDriver d([&](QMessageBox* box) {
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(messages.show("x", c.style, "t"), mb::OK);
        EXPECT_EQ(icon, c.icon);
    }
}
