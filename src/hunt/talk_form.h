#pragma once
// The conversation screen `Talkform`: the speaker's picture, the line's text
// and Exit, Previous and Next. It shows the line the hunt screen has read and
// plays it when it opens; in a conversation Previous and Next page through
// the lines of the cue.
#include "ui/game_dialog.h"

class QLabel;
class QTextEdit;

namespace rw {

class HuntScreen;
class PictureButton;

class TalkForm : public GameDialog {
    Q_OBJECT
public:
    TalkForm(GameContext& ctx, QWidget* owner, HuntScreen& hunt);

    QTextEdit* Engconv = nullptr;
    QLabel* Whostalking = nullptr;
    PictureButton* Closeframe = nullptr;
    PictureButton* Prevconv = nullptr;
    PictureButton* Nextconv = nullptr;

public slots:
    void Nextconv_Click();
    void Prevconv_Click();
    void Closeframe_Click();

private:
    void showLine();
    HuntScreen& m_hunt;
};

}  // namespace rw
