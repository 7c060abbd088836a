#include "hunt/talk_form.h"

#include "core/hunt/conversation.h"
#include "platform/widgets/picture_button.h"

#include <QLabel>
#include <QTextEdit>

namespace rw {

namespace {
PictureButton* makeButton(const QString& caption)
{
    auto* b = new PictureButton(caption);
    QFont f = b->font();
    f.setPointSize(12);
    f.setBold(true);
    b->setFont(f);
    return b;
}
}  // namespace

TalkForm::TalkForm(GameContext& ctx, QWidget* owner, Conversation& conversation)
    : GameDialog(ctx, owner, QStringLiteral("peopbox.bmp")), m_conversation(conversation)
{
    setWindowTitle(QStringLiteral("Talk"));
    // The picture frame of the background sits on the left under the title band.
    Whostalking = put(new QLabel, QRect(26, 81, 203, 257));
    Whostalking->setScaledContents(true);
    Engconv = put(new QTextEdit, QRect(260, 80, 720, 380));
    Engconv->setReadOnly(true);
    {
        QFont f = Engconv->font();
        f.setPointSize(14);
        Engconv->setFont(f);
    }
    Engconv->setStyleSheet(QStringLiteral("background: rgba(250, 244, 228, 220); color: #2a1d10;"));
    Prevconv = put(makeButton(QStringLiteral("Previous")), QRect(260, 500, 200, 60));
    Nextconv = put(makeButton(QStringLiteral("Next")), QRect(520, 500, 200, 60));
    Closeframe = put(makeButton(QStringLiteral("Exit")), QRect(780, 500, 200, 60));
    Prevconv->hide();
    Nextconv->hide();
    if (conversation.TalkPaging && ctx.gs.ConvCount > 1)
        Nextconv->show();
    nameControls({{Engconv, "Engconv"}, {Whostalking, "Whostalking"}, {Closeframe, "Closeframe"}, {Prevconv, "Prevconv"},
                  {Nextconv, "Nextconv"}});
    connect(Nextconv, &QAbstractButton::clicked, this, &TalkForm::Nextconv_Click);
    connect(Prevconv, &QAbstractButton::clicked, this, &TalkForm::Prevconv_Click);
    connect(Closeframe, &QAbstractButton::clicked, this, &TalkForm::Closeframe_Click);
    showLine();
    unsetCursor();
    m_conversation.Soundplay();
}

void TalkForm::showLine()
{
    const VoiceLine& line = m_conversation.currentLine();
    Engconv->setPlainText(QString(line.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A missing picture leaves the frame empty.
    Whostalking->setPixmap(line.found ? ContentPicture(gs(), line.picture) : QPixmap());
}

void TalkForm::Nextconv_Click()
{
    GameState& g = gs();
    Prevconv->show();
    g.ConvIndex = g.ConvIndex + 1;
    if (g.ConvIndex == g.ConvCount - 1)
        Nextconv->hide();
    m_conversation.Saylist(g.ConvIndex);
    showLine();
    m_conversation.Soundplay();
}

void TalkForm::Prevconv_Click()
{
    GameState& g = gs();
    Nextconv->show();
    g.ConvIndex = g.ConvIndex - 1;
    if (g.ConvIndex == 0)
        Prevconv->hide();
    m_conversation.Saylist(g.ConvIndex);
    showLine();
    m_conversation.Soundplay();
}

void TalkForm::Closeframe_Click()
{
    m_conversation.stop();
    accept();
}

}  // namespace rw
