#pragma once
// The video player screen: plays one clip of the content ("art\" + the name
// in FlowState + ".avi") and closes itself when the clip has ended; "Exit"
// stops it early. The location movies and the tracking movies use it. The
// player window is centred over the hunt screen at the clip's size times the
// video scale.
#include "ui/game_context.h"

#include <QDialog>

class QPushButton;

namespace rw {

class MediaPlayer;
class PictureButton;

class Aviplay : public QDialog {
    Q_OBJECT
public:
    Aviplay(GameContext& ctx, QWidget* owner);

    // The file of the clip: ContentRoot + "art\" + trimmed FlowState + ".avi".
    static QString clipPath(const GameState& gs);
    // Whole-number scale of a clip on a screen of this height: 1 for small
    // video, else the screen height over 240, at least 1.
    static int videoScale(bool smallVideo, int screenHeight);

    void Form_Activate();
    void MCIWnd1_ExtendedModeChange(int mode);
    void Closebut_Click();

    bool pausedSeen() const { return PausedSeen; }
    MediaPlayer* MCIWnd1 = nullptr;
    PictureButton* Closebut = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void yieldOnce();
    void placeOverHunt();
    void finish();

    GameContext& m_ctx;
    bool PausedSeen = false;
    bool m_activated = false;
    bool m_closing = false;
};

}  // namespace rw
