#pragma once
// The conversation screen `Talkform`: the speaker's picture, the line's text
// and Exit, Previous and Next. It shows the line the conversation has read
// and plays it when it opens; in a conversation Previous and Next page
// through the lines of the cue.
#include "core/hunt/talk_pages.h"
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

    // The height of the box in design pixels for a text (at least the
    // speaker's picture frame, at most the whole dialog area).
    static int heightForText(const QFont& font, const QString& text);

private:
    void showLine();
    void showButtons();
    void fitToText(const QString& text);
    Conversation& m_conversation;
    TalkButtons m_buttons;
    QPixmap m_background;  // the background picture at the full dialog design size
    QRect m_fullArea;      // where the full dialog would go, global pixels
};

}  // namespace rw
