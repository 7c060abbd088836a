/*
 * Builds the licence dialog, a grid of sixteen species tags, and acts as the view of its licence
 * desk. A click on a tag or on Exit goes to the desk, which answers through the view methods that
 * change tag pictures, prices, texts and the yellow selection box. Species numbers 1 to 16 serve
 * as array index, grid position and click argument alike. The constructor creates the controls
 * first and runs Form_Load last.
 */
#include "outfitting/licence_screen.h"

#include "core/reference.h"
#include "outfitting/outfitting_style.h"
#include "platform/widgets/picture_button.h"

#include <QPainter>
#include <QPainterPath>

namespace rw {

namespace {
// Four rows of four tags: the tag picture with the species name beside it.
QRect tagRect(int n)
{
    // Tags count from 1, the grid from 0. Tag 6 gives i = 5, so column 1 and row 1: x = 27 + 240 =
    // 267, y = 170 + 88 = 258.
    const int i = n - 1;
    return QRect(27 + (i % 4) * 240, 170 + (i / 4) * 88, 104, 70);
}
}  // namespace

QPixmap LicenceScreen::blankTag()
{
    QPixmap pm(96, 64);
    // A new pixmap has undefined contents; the transparent fill lets the background show at the
    // tag's cut corners.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A rectangle with its two left corners cut off, like a luggage tag; the small ellipse further
    // down is its string hole.
    QPainterPath tag;
    tag.moveTo(14, 2);
    tag.lineTo(93, 2);
    tag.lineTo(93, 61);
    tag.lineTo(14, 61);
    tag.lineTo(2, 44);
    tag.lineTo(2, 19);
    tag.closeSubpath();
    p.fillPath(tag, QColor(236, 228, 206));
    p.setPen(QPen(QColor(120, 104, 76), 1.5, Qt::DashLine));
    p.drawPath(tag);
    p.setBrush(QColor(90, 80, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(13, 32), 3.5, 3.5);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(120, 104, 76));
    p.drawText(QRect(20, 4, 72, 56), Qt::AlignCenter, QStringLiteral("NO TAG"));
    return pm;
}

LicenceScreen::LicenceScreen(GameContext& ctx, QWidget* owner)
    : GameDialog(ctx, owner, QStringLiteral("license.bmp")), m_desk(ctx.gs, ctx.messages, ctx.voice, *this)
{
    setWindowTitle(QStringLiteral("Licence"));
    Licencelab = put(new QLabel, QRect(207, 76, 600, 44));
    Licencelab->setStyleSheet(outfit::kTitle);
    Licencelab->setAlignment(Qt::AlignCenter);
    Licencelab->setFont(outfit::font(17, true, true));
    Namelab = put(outfit::panelLabel(), QRect(27, 128, 420, 34));
    Namelab->setFont(outfit::font(14, true));
    Wallet = put(outfit::panelLabel(Qt::AlignRight | Qt::AlignVCenter), QRect(747, 128, 240, 34));
    Wallet->setFont(outfit::font(14, true));
    // Stays hidden until the desk calls showWallet, so a visit in which it gives no sum shows no
    // empty panel.
    Wallet->hide();

    const QPixmap blank = blankTag();
    // Kept because the name lookups in the loop work on the live game state; the value is put back
    // after the loop.
    const QString unit = ctx.gs.TrophyUnit;  // the names are only looked at here
    for (int n = 1; n <= 16; ++n) {
        auto* t = put(new ClickablePicture, tagRect(n));
        t->setScaledContents(true);
        t->setPixmap(blank);
        t->setToolTip(SpeciesName(ctx.gs, n));
        connect(t, &ClickablePicture::clicked, this, [this, n] { Tagpic_Click(n); });
        Tagpic[std::size_t(n)] = t;
        // The texts start 110 pixels from the tag's left edge, 6 past its 104 pixel picture, and
        // end at 234, inside the 240 pixel column. Name and price together span 4 to 66 of the
        // tag's 70 pixel height.
        auto* name = put(outfit::panelLabel(), QRect(tagRect(n).x() + 110, tagRect(n).y() + 4, 124, 40));
        name->setWordWrap(true);
        name->setFont(outfit::font(11));
        name->setText(SpeciesName(ctx.gs, n));
        TagName[std::size_t(n)] = name;
        auto* price = put(outfit::panelLabel(), QRect(tagRect(n).x() + 110, tagRect(n).y() + 44, 124, 22));
        price->setFont(outfit::font(11, true));
        price->hide();  // until the desk tells the price
        TagPrice[std::size_t(n)] = price;
    }
    ctx.gs.TrophyUnit = unit;
    Shape1 = put(new QFrame, tagRect(1));
    Shape1->setStyleSheet(QStringLiteral("QFrame { border: 4px solid #f0c419; border-radius: 4px; background: transparent; }"));
    // The box lies on top of the chosen tag, so without this it would take the clicks meant for
    // that tag.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->hide();

    Closebox = put(new PictureButton(QStringLiteral("Exit")), QRect(432, 530, 150, 42));
    connect(Closebox, &QAbstractButton::clicked, this, &LicenceScreen::Closebox_Click);
    nameControls({{Licencelab, "Licencelab"}, {Namelab, "Namelab"}, {Wallet, "Wallet"}, {Shape1, "Shape1"}, {Closebox, "Closebox"}});
    nameControlArray(Tagpic, "Tagpic");
    nameControlArray(TagName, "TagName");
    nameControlArray(TagPrice, "TagPrice");

    Form_Load();
}

// Needs the finished controls, since the desk may call the view methods while it loads.
void LicenceScreen::Form_Load()
{
    placeOverOwner();
    m_desk.Form_Load();
    unsetCursor();
}

// A tag whose content picture is missing gets the drawn blank tag too, so its place in the grid is
// never left without a picture.
void LicenceScreen::showTag(int species, TagLook look)
{
    ClickablePicture* t = Tagpic[std::size_t(species)];
    const QPixmap pm = look == TagLook::Blank ? blankTag() : ContentPicture(gs(), tagPicture(look, species));
    t->setPixmap(pm.isNull() ? blankTag() : pm);
}

// Disabling the picture stops its clicks. The cursor is set back as well, because ClickablePicture
// gives itself a pointing hand when created.
void LicenceScreen::disableTag(int species)
{
    Tagpic[std::size_t(species)]->setEnabled(false);
    Tagpic[std::size_t(species)]->setCursor(Qt::ArrowCursor);
    TagName[std::size_t(species)]->setEnabled(false);
}

// One frame serves all sixteen tags and is moved to the chosen one. It is raised above its
// siblings, and repaint draws it at once instead of waiting for the event loop, so it shows even
// if the desk goes on working.
void LicenceScreen::setbox(int species)
{
    scaler().place(Shape1, tagRect(species));
    Shape1->show();
    Shape1->raise();
    Shape1->repaint();
}

// The label was hidden at creation; a species the desk names no price for keeps it hidden.
void LicenceScreen::showPrice(int species, const QString& text)
{
    TagPrice[std::size_t(species)]->setText(text);
    TagPrice[std::size_t(species)]->show();
}

void LicenceScreen::hideBox() { Shape1->hide(); }
void LicenceScreen::showPrompt(const QString& text) { Licencelab->setText(text); }
void LicenceScreen::showWallet(const QString& text)
{
    Wallet->setText(text);
    Wallet->show();
}
void LicenceScreen::showName(const QString& text) { Namelab->setText(text); }
void LicenceScreen::closeScreen() { accept(); }

}  // namespace rw
