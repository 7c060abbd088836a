#pragma once
// Keys that work in every window of the game:
//   F11            full screen and back (the screen scaler keeps the aspect
//                  and the dark border); nothing of it is remembered
//   F9, F10        sound down and up by a step (or the keyboard's volume keys)
//   F12            sound off and back on (or the keyboard's mute key)
// The volume acts on the one mixer and shows briefly at the window's top right.
#include "core/volume.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QLabel;
class QWidget;

namespace rw {

class AudioOutput;

class WindowKeys : public QObject {
    Q_OBJECT
public:
    // output: the mixer the volume acts on; startLevel: the "VOLUME" setting.
    WindowKeys(AudioOutput& output, int startLevel, QObject* parent = nullptr);

    const VolumeLevel& volume() const { return m_volume; }
    // The on-screen display while it shows (for tests), else null.
    QLabel* volumeDisplay() const;

    // The window F11 acts on for a key sent to w: its own window, or the
    // screen a dialog stands on.
    static QWidget* screenOf(QWidget* w);
    static void toggleFullScreen(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showVolume(QWidget* window);

    AudioOutput& m_output;
    VolumeLevel m_volume;
    QPointer<QLabel> m_display;
    QTimer m_hide;
};

}  // namespace rw
