#pragma once
// Keys that work in every window of the game (the player may choose others
// on the settings screen; these are the defaults):
//   F11            full screen and back (the screen scaler keeps the aspect
//                  and the dark border)
//   F9, F10        sound down and up by a step (or the keyboard's volume keys)
//   F12            sound off and back on (or the keyboard's mute key)
//   F8, Print      a picture of the screen, saved as PNG in the player's
//                  pictures folder; where it went shows briefly
// The volume acts on the one mixer and shows briefly at the window's top right.
#include "core/key_bindings.h"
#include "core/volume.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QDateTime;
class QImage;
class QLabel;
class QWidget;

namespace rw {

class AudioOutput;
class Messages;

class WindowKeys : public QObject {
    Q_OBJECT
public:
    // output: the mixer the volume acts on; startLevel: the "VOLUME" setting;
    // keys: the player's keys (null: the defaults), which outlive this.
    WindowKeys(AudioOutput& output, int startLevel, QObject* parent = nullptr, const KeyBindings* keys = nullptr);

    const VolumeLevel& volume() const { return m_volume; }
    // The settings screen's level: the sound comes on at it.
    void setLevel(int level);
    // The on-screen display while it shows (for tests), else null.
    QLabel* volumeDisplay() const;

    // Where the picture key saves, and how a failure is told (null: the
    // picture is not saved). The folder is asked each time (empty: the
    // player's pictures folder), the moment names the file.
    struct Pictures {
        Messages* messages = nullptr;
        std::function<QString()> folder;
        std::function<QDateTime()> now;
    };
    void setPictures(Pictures pictures) { m_pictures = std::move(pictures); }
    // Saves a picture of what `w`'s screen shows; the file's path, or empty
    // when it could not be saved (told through the messages).
    QString savePicture(QWidget* w);
    // What the screen shows: its window with the dialogs open over it.
    static QImage screenPicture(QWidget* w);

    // The window F11 acts on for a key sent to w: its own window, or the
    // screen a dialog stands on.
    static QWidget* screenOf(QWidget* w);
    static void toggleFullScreen(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showVolume(QWidget* window);
    void showNote(QWidget* window, const QString& text, int ms);

    AudioOutput& m_output;
    VolumeLevel m_volume;
    const KeyBindings* m_keys;
    Pictures m_pictures;
    QPointer<QLabel> m_display;
    QTimer m_hide;
};

}  // namespace rw
