#pragma once
// The settings screen, from the world selection and from the game menu: the
// sound volume (with a test sound), full screen or a window, the window's
// size, videos, voice lines, captions, the reticle, the shot card and the
// keys. What each setting is lives in the core (core/game_settings.h); the
// screen shows the values, puts a change into effect at once and says which
// ones wait for the next start. Done writes the settings file the game reads
// at start; Cancel (or Escape) puts back what was in effect.
#include "core/game_settings.h"
#include "ui/game_dialog.h"

#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTableWidget;

namespace rw {

class MediaPlayer;
class PictureButton;
class ScreenRegistry;

class SettingsScreen : public GameDialog {
    Q_OBJECT
public:
    SettingsScreen(GameContext& ctx, QWidget* owner);
    ~SettingsScreen() override;
    static void registerScreen(ScreenRegistry& registry);

    QLabel* Title;
    QLabel* Problems;  // what was bad in the file, when anything was
    QSlider* Volume;
    QLabel* VolumeText;
    PictureButton* TestSound;
    QCheckBox* FullScreen;
    QComboBox* WindowSize;
    QCheckBox* Videos;
    QCheckBox* Voice;
    QCheckBox* Captions;
    QCheckBox* Crossfade;
    QComboBox* Reticle;
    QCheckBox* ShotCard;
    QTableWidget* Keys;
    PictureButton *ChangeKey, *AddKey, *UsualKeys;
    QLabel* KeyNote;
    QLabel* Note;  // what waits for the next start
    PictureButton *Defaults, *Cancelbut, *Done;

    const GameSettings& values() const { return m_values; }
    // True while the next key pressed becomes the selected action's key.
    bool capturing() const { return m_capture != Capture::None; }

public slots:
    void TestSound_Click();
    void ChangeKey_Click();
    void AddKey_Click();
    void UsualKeys_Click();
    void Defaults_Click();
    void Cancelbut_Click();
    void Done_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    enum class Capture { None, Replace, Add };
    void showValues();
    void showKeys();
    void changed();
    void showNote();
    void startCapture(Capture how);
    void endCapture();
    void takeKey(int key);
    const char* selectedAction() const;

    GameSettings m_before;  // in effect when the screen opened
    GameSettings m_values;
    QList<QSize> m_sizes;   // the window size choices, pixels
    Capture m_capture = Capture::None;
    MediaPlayer* m_player = nullptr;  // the test sound, when there is no hunt screen's channel
    bool m_showing = false;  // the controls are being filled, not changed
};

}  // namespace rw
