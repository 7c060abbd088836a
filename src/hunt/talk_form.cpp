#include "hunt/talk_form.h"

#include "core/hunt/conversation.h"
#include "platform/widgets/picture_button.h"
#include "ui/screen_registry.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTextEdit>

#include <algorithm>

namespace rw {

namespace {
// Design pixels of the box (1014 wide): the text beside the speaker's
// picture frame that the background draws, the buttons under the text.
constexpr int kTextLeft = 260, kTextTop = 80, kTextWidth = 720;
constexpr int kFrameBottom = 338;     // the picture frame of the background
constexpr int kButtonGap = 20, kButtonHeight = 60, kBottomMargin = 28;
constexpr int kTextPadding = 16;      // the text box's frame and margins, top and bottom together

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
    // The game opens it on its own (a remark on a tick or after a move).
    setProperty(kOpensUnasked, true);
    // The picture frame of the background sits on the left under the title band.
    Whostalking = put(new QLabel, QRect(26, 81, 203, 257));
    Whostalking->setScaledContents(true);
    Engconv = put(new QTextEdit, QRect(kTextLeft, kTextTop, kTextWidth, 380));
    Engconv->setReadOnly(true);
    {
        QFont f = Engconv->font();
        f.setPointSize(14);
        Engconv->setFont(f);
    }
    Engconv->setStyleSheet(QStringLiteral("background: rgba(250, 244, 228, 220); color: #2a1d10;"));
    Engconv->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Prevconv = put(makeButton(QStringLiteral("Previous")), QRect(260, 500, 200, kButtonHeight));
    Nextconv = put(makeButton(QStringLiteral("Next")), QRect(520, 500, 200, kButtonHeight));
    Closeframe = put(makeButton(QStringLiteral("Exit")), QRect(780, 500, 200, kButtonHeight));
    m_background = canvas()->background();
    m_fullArea = geometry();
    m_buttons = TalkOpening(conversation.TalkPaging, ctx.gs.ConvCount);
    showButtons();
    nameControls({{Engconv, "Engconv"}, {Whostalking, "Whostalking"}, {Closeframe, "Closeframe"}, {Prevconv, "Prevconv"},
                  {Nextconv, "Nextconv"}});
    connect(Nextconv, &QAbstractButton::clicked, this, &TalkForm::Nextconv_Click);
    connect(Prevconv, &QAbstractButton::clicked, this, &TalkForm::Prevconv_Click);
    connect(Closeframe, &QAbstractButton::clicked, this, &TalkForm::Closeframe_Click);
    showLine();
    unsetCursor();
    m_conversation.Soundplay();
}

namespace {
// The text's own height in design pixels, with the box's frame and margins.
int textHeightFor(const QFont& font, const QString& text)
{
    const QFontMetrics fm(font);
    return std::max(fm.height(), fm.boundingRect(QRect(0, 0, kTextWidth - kTextPadding, 100000), Qt::TextWordWrap, text).height()) +
           kTextPadding;
}
}  // namespace

int TalkForm::heightForText(const QFont& font, const QString& text)
{
    const int buttonsBottom = kTextTop + textHeightFor(font, text) + kButtonGap + kButtonHeight;
    return std::min(std::max(buttonsBottom, kFrameBottom) + kBottomMargin, kDialogDesign.height());
}

// The box is as tall as its text needs, under the bar where every dialog
// starts: a one-line remark leaves most of the panorama in sight.
void TalkForm::fitToText(const QString& text)
{
    QFont designFont = Engconv->font();
    designFont.setPointSizeF(14);
    const int h = heightForText(designFont, text);
    const int buttonsTop = h - kBottomMargin - kButtonHeight;
    const int textHeight = std::min(textHeightFor(designFont, text), buttonsTop - kButtonGap - kTextTop);
    scaler().place(Engconv, QRect(kTextLeft, kTextTop, kTextWidth, std::max(1, textHeight)));
    for (QWidget* b : {static_cast<QWidget*>(Prevconv), static_cast<QWidget*>(Nextconv), static_cast<QWidget*>(Closeframe)}) {
        const QRect r = scaler().designGeometry(b);
        scaler().place(b, QRect(r.x(), buttonsTop, r.width(), kButtonHeight));
    }
    // The background keeps its top (title band and picture frame) and its
    // bottom edge; the middle is what a shorter box leaves out.
    if (!m_background.isNull()) {
        const QPixmap full = m_background.scaled(kDialogDesign, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmap cut(kDialogDesign.width(), h);
        QPainter p(&cut);
        const int edge = std::min(kBottomMargin, h / 4);
        p.drawPixmap(QRect(0, 0, full.width(), h - edge), full, QRect(0, 0, full.width(), h - edge));
        p.drawPixmap(QRect(0, h - edge, full.width(), edge), full, QRect(0, full.height() - edge, full.width(), edge));
        p.end();
        canvas()->setBackground(cut);
    }
    const double scale = m_fullArea.width() / double(kDialogDesign.width());
    QRect area = m_fullArea;
    area.setHeight(std::min(m_fullArea.height(), int(h * scale + 0.5)));
    setGeometry(area);
    scaler().setDesignSize(QSize(kDialogDesign.width(), h));
}

void TalkForm::showLine()
{
    const VoiceLine& line = m_conversation.currentLine();
    const QString text = QString(line.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    fitToText(text);
    Engconv->setPlainText(text);
    // A missing picture leaves the frame empty.
    Whostalking->setPixmap(line.found ? ContentPicture(gs(), line.picture) : QPixmap());
}

void TalkForm::showButtons()
{
    Prevconv->setVisible(m_buttons.previous);
    Nextconv->setVisible(m_buttons.next);
}

void TalkForm::Nextconv_Click()
{
    GameState& g = gs();
    g.ConvIndex = TalkNext(g.ConvIndex, g.ConvCount, m_buttons);
    showButtons();
    m_conversation.Saylist(g.ConvIndex);
    showLine();
    m_conversation.Soundplay();
}

void TalkForm::Prevconv_Click()
{
    GameState& g = gs();
    g.ConvIndex = TalkPrevious(g.ConvIndex, m_buttons);
    showButtons();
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
