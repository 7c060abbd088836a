/*
 * Turns key presses into window actions before the widget they were sent to sees them: full
 * screen, a picture of the screen, or a volume change. eventFilter looks the press up in the key
 * bindings, swallows the ones it acts on and passes the rest on; it sees only objects it has been
 * installed on, and nothing here installs it. A volume key changes the level kept here, sends the
 * effective value to the mixer, then shows it in a label that a single-shot timer removes. A
 * picture key draws the stack of windows into one image, writes it to disk and reports through the
 * message service.
 */
#include "ui/window_keys.h"

#include "core/picture_file.h"
#include "core/services.h"
#include "platform/media/audio_output.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextEdit>
#include <QWidget>

namespace rw {

namespace {
constexpr int DisplayMs = 1500;

// A key that types into the text box that has the keyboard (a letter in a
// save name) is the box's, whatever action it has.
bool typesIntoBox(const QKeyEvent& key)
{
    // F9 carries no text and Ctrl+S does not type, so both stay free for actions. Shift is not in
    // the mask: a capital letter still belongs to the box.
    if (key.text().isEmpty() || !key.text()[0].isPrint() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // With no focus widget the casts below give null and the key counts as not typing. A read-only
    // box types nothing either, so actions work there.
    QWidget* w = QApplication::focusWidget();
    if (const auto* e = qobject_cast<QLineEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<QTextEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<QPlainTextEdit*>(w))
        return !e->isReadOnly();
    return false;
}
}  // namespace

WindowKeys::WindowKeys(AudioOutput& output, int startLevel, QObject* parent, const KeyBindings* keys)
    : QObject(parent), m_output(output), m_volume(startLevel), m_keys(keys)
{
    // Applied at once, so the start level holds before any key is pressed. The output is kept by
    // reference and must outlive this object.
    m_output.setVolume(m_volume.effective());
    m_hide.setSingleShot(true);
    m_hide.setInterval(DisplayMs);
    // The label is a child of the window it shows in and may have gone with it; the QPointer is
    // then null. Clearing the pointer right after deleteLater makes the next note build a new
    // label instead of reusing one about to be deleted.
    connect(&m_hide, &QTimer::timeout, this, [this] {
        if (m_display)
            m_display->deleteLater();
        m_display = nullptr;
    });
}

void WindowKeys::setLevel(int level)
{
    // The whole level is replaced, so a sound-off state does not carry over into the new one.
    m_volume = VolumeLevel(level);
    m_output.setVolume(m_volume.effective());
}

QLabel* WindowKeys::volumeDisplay() const
{
    return m_display;
}

QWidget* WindowKeys::screenOf(QWidget* w)
{
    QWidget* window = w->window();
    if (qobject_cast<QDialog*>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}

void WindowKeys::toggleFullScreen(QWidget* window)
{
    if (window->isFullScreen())
        window->showNormal();
    else
        window->showFullScreen();
}

QImage WindowKeys::screenPicture(QWidget* w)
{
    // The windows from the screen up to the one the key reached, each drawn
    // where it stands over the one below.
    QList<QWidget*> stack;
    // Prepending while climbing the parents leaves the window without a parent first, so the loop
    // below paints from the bottom up.
    for (QWidget* window = w->window(); window; window = window->parentWidget() ? window->parentWidget()->window() : nullptr)
        stack.prepend(window);
    QWidget* base = stack.first();
    QImage picture = base->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPainter p(&picture);
    for (qsizetype i = 1; i < stack.size(); ++i) {
        if (!stack[i]->isVisible())
            continue;
        // The difference of the two global origins is the place inside the base: a window at
        // global (130, 120) over a base at (30, 20) is drawn at (100, 100).
        p.drawPixmap(stack[i]->mapToGlobal(QPoint(0, 0)) - base->mapToGlobal(QPoint(0, 0)), stack[i]->grab());
    }
    return picture;
}

QString WindowKeys::savePicture(QWidget* w)
{
    // Both outcomes are told through messages, and fail uses the pointer unchecked, so nothing is
    // attempted without it.
    if (!m_pictures.messages)
        return {};
    const QImage picture = screenPicture(w);
    const QString folder = m_pictures.folder ? m_pictures.folder() : PicturesFolder();
    const QDateTime now = m_pictures.now ? m_pictures.now() : QDateTime::currentDateTime();
    const QString path = PictureFilePath(folder, now);
    const auto fail = [&](const QString& why) {
        m_pictures.messages->show(QStringLiteral("The picture of the screen could not be saved in %1:\r\n%2\r\n\r\n"
                                                 "Make the folder one you may write to, and press the key again.")
                                      .arg(QDir::toNativeSeparators(folder), why),
                                  mb::OKOnly | mb::Exclamation, QStringLiteral("Picture not saved"));
        return QString();
    };
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("The folder cannot be made."));
    // QSaveFile writes to a temporary file and renames it in commit. Leaving early on an error
    // therefore puts no half-written picture under the final name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (!picture.save(&file, "PNG"))
        return fail(QStringLiteral("The picture could not be written."));
    if (!file.commit())
        return fail(file.errorString());
    return path;
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application also sees the press on its way through the QWindow. The widget
    // test keeps the cast below valid and stops one press from acting twice.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = static_cast<QWidget*>(watched);
    static const KeyBindings defaults;
    const KeyBindings& keys = m_keys ? *m_keys : defaults;
    // The bindings are read at each press, so a key changed in them works from the next press on.
    const char* action = keys.actionOf(BindableKey(key->key(), int(key->modifiers())));
    if (!action || typesIntoBox(*key))
        return QObject::eventFilter(watched, event);
    using namespace keyaction;
    const auto is = [action](const char* a) { return qstrcmp(action, a) == 0; };
    if (is(FullScreen)) {
        // Holding the key would flip the window back and forth, so repeats are swallowed without
        // acting.
        if (!key->isAutoRepeat())
            toggleFullScreen(screenOf(widget));
        return true;
    }
    if (is(Screenshot)) {
        if (key->isAutoRepeat())
            return true;
        // Where it went is told in the game's message box: a note over the
        // screen would sit on whatever that screen shows there (a title).
        const QString path = savePicture(widget);
        // A path that is not empty proves messages is set, since savePicture returns empty without
        // it.
        if (!path.isEmpty())
            m_pictures.messages->show(QStringLiteral("Picture saved: %1").arg(QDir::toNativeSeparators(path)),
                                      mb::OKOnly | mb::Information, QStringLiteral("Picture saved"));
        return true;
    }
    // Repeats are let through here, so holding the key keeps stepping the volume.
    if (is(VolumeDown)) {
        m_volume.down();
    } else if (is(VolumeUp)) {
        m_volume.up();
    } else if (is(SoundOff)) {
        if (key->isAutoRepeat())
            return true;
        m_volume.toggleOff();
    } else {
        // An action that belongs to other code, such as turning the view, goes on to the widget.
        return QObject::eventFilter(watched, event);
    }
    m_output.setVolume(m_volume.effective());
    showVolume(widget->window());
    return true;
}

void WindowKeys::showVolume(QWidget* window) { showNote(window, m_volume.text(), DisplayMs); }

void WindowKeys::showNote(QWidget* window, const QString& text, int ms)
{
    if (m_display && m_display->window() != window) {
        m_display->deleteLater();
        m_display = nullptr;
    }
    if (!m_display) {
        m_display = new QLabel(window);
        m_display->setObjectName(QStringLiteral("volumeDisplay"));
        m_display->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_display->setStyleSheet(QStringLiteral(
            "QLabel { color: #f4ecd8; background: rgba(20, 16, 10, 190); border-radius: 6px; padding: 6px 12px;"
            " font: bold 14pt 'DejaVu Sans'; }"));
    }
    m_display->setText(text);
    m_display->adjustSize();
    // The size must be adjusted to the new text first, as the width is used here. A label 120 wide
    // in a window 400 wide goes to x = 264; in one 100 wide the result would be -36 and is held at
    // 0.
    m_display->move(std::max(0, window->width() - m_display->width() - 16), 16);
    m_display->show();
    m_display->raise();
    // Starting a running timer restarts it, so the note stays for the full time after the last
    // press.
    m_hide.start(ms);
}

}  // namespace rw
