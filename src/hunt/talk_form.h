#pragma once
// The conversation screen `Talkform`: the speaker's picture, the line's text
// and Exit, Previous and Next. It shows the line the conversation has read
// and plays it when it opens; in a conversation Previous and Next page
// through the lines of the cue.
#include "ui/game_dialog.h"

class QLabel;
class QTextEdit;

namespace rw {

class Conversation;
class PictureButton;

class TalkForm : public GameDialog {
    Q_OBJECT
public:
    TalkForm(GameContext& ctx, QWidget* owner, Conversation& conversation);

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
    Conversation& m_conversation;
};

}  // namespace rw
