/*
 * Shows one trophy's texts and photograph on a page and prints that page on request. The
 * constructor builds the controls with their designed captions, joins the two buttons to their
 * slots and then runs Form_Load, which hands the texts on to Examineshot. Nothing is worked out
 * here: the texts arrive finished, and an empty optional is a valid input. Form_Load has to come
 * last in the constructor, since it writes to controls that must exist by then.
 */
#include "records/shotdata.h"

#include "core/paths.h"
#include "platform/services/printer_service.h"
#include "platform/widgets/picture_button.h"
#include "records/record_widgets.h"
#include "ui/screen_pointer.h"

#include <QApplication>

namespace rw {

Shotdata::Shotdata(GameContext& ctx, QWidget* owner, const std::optional<TrophyPageText>& shown)
    : GameDialog(ctx, owner, QStringLiteral("award.bmp"))
{
    setWindowTitle(QStringLiteral("Shot Data"));
    // The labels as designed; loading replaces every caption.
    const int x = 70, w = 520, h = 40, top = 96, step = 44;
    // Rows are 44 pixels apart, with extra room after the two taller ones: from Sizelab on they
    // move down by 10, after inthelab by 34. So inthelab starts at 96 + 220 + 10 = 326, ends 64
    // pixels later at 390, and Atrangelab follows at 394.
    Playnlab = put(recordLabel(QStringLiteral("Taken by:"), 15), QRect(x, top, w, h));
    Animallab = put(recordLabel(QStringLiteral("Animal"), 22, true), QRect(x, top + step, w, h + 8));
    Sizelab = put(recordLabel(QStringLiteral("Size:")), QRect(x, top + 2 * step + 10, w, h));
    Weightlab = put(recordLabel(QStringLiteral("Weight:")), QRect(x, top + 3 * step + 10, w, h));
    Withweplab = put(recordLabel(QStringLiteral("Weapon:")), QRect(x, top + 4 * step + 10, w, h));
    inthelab = put(recordLabel(QStringLiteral("In the")), QRect(x, top + 5 * step + 10, w, h + 24));
    inthelab->setWordWrap(true);
    Atrangelab = put(recordLabel(QStringLiteral("Range:")), QRect(x, top + 6 * step + 34, w, h));
    timelab = put(recordLabel(QStringLiteral("Time:")), QRect(x, top + 7 * step + 34, w, h));
    Skilllab = put(recordLabel(QStringLiteral("Skill:")), QRect(x, top + 8 * step + 34, w, h));

    Trophyimg = put(new QLabel, QRect(620, 96, 340, 255));
    Trophyimg->setScaledContents(true);
    Trophyimg->setStyleSheet(QStringLiteral("QLabel { background: transparent; border: none; }"));

    Sponsorimg = put(new QLabel, QRect(620, 364, 160, 70));
    Sponsorimg->setScaledContents(true);
    Sponsorlab = put(recordLabel(QString(), 12), QRect(620, 440, 340, 80));
    Sponsorlab->setWordWrap(true);
    Sponsorlab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Hidden until Examineshot finds an award, so a page without one shows no sponsor.
    Sponsorimg->hide();
    Sponsorlab->hide();

    Printbut = put(new PictureButton(QStringLiteral("Print")), QRect(620, 536, 160, 46));
    Closebox = put(new PictureButton(QStringLiteral("Close")), QRect(800, 536, 160, 46));
    nameControls({{Playnlab, "Playnlab"}, {Animallab, "Animallab"}, {Sizelab, "Sizelab"}, {Weightlab, "Weightlab"},
                  {Withweplab, "Withweplab"}, {inthelab, "inthelab"}, {Atrangelab, "Atrangelab"}, {timelab, "timelab"},
                  {Skilllab, "Skilllab"}, {Trophyimg, "Trophyimg"}, {Sponsorlab, "Sponsorlab"}, {Sponsorimg, "Sponsorimg"},
                  {Printbut, "Printbut"}, {Closebox, "Closebox"}});
    connect(Printbut, &QAbstractButton::clicked, this, &Shotdata::printbut_Click);
    connect(Closebox, &QAbstractButton::clicked, this, &Shotdata::Closebox_Click);

    Form_Load(shown);
}

// Defined here, where PrinterService is a complete type: the unique_ptr in the header sees only
// its declaration and could not delete it.
Shotdata::~Shotdata() = default;

// The service is made at the first call and kept until the page goes, so a caller that sets it up
// beforehand gets the same one printbut_Click uses. InstallDir is read only at that first call.
PrinterService& Shotdata::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<PrinterService>(ctx().messages, hostPath(gs().InstallDir));
    return *m_printer;
}

void Shotdata::Form_Load(const std::optional<TrophyPageText>& shown)
{
    placeOverOwner();
    Sponsorimg->setPixmap(ContentPicture(gs(), QStringLiteral("art\\greywaterlogo.bmp")));
    RestoreNormalPointer(this);
    Examineshot(shown);
}

void Shotdata::Examineshot(const std::optional<TrophyPageText>& t)
{
    if (!t)
        return;  // the price file failed: the page keeps its designed labels
    Playnlab->setText(t->Playnlab);
    Animallab->setText(t->Animallab);
    Sizelab->setText(t->Sizelab);
    Weightlab->setText(t->Weightlab);
    Withweplab->setText(t->Withweplab);
    inthelab->setText(t->inthelab);
    Atrangelab->setText(t->Atrangelab);
    timelab->setText(t->timelab);
    Skilllab->setText(t->Skilllab);
    // An empty path leaves Trophyimg without a picture; the texts are shown all the same.
    if (!t->photo.isEmpty())
        Trophyimg->setPixmap(pictureAt(t->photo));
    if (t->award) {
        Sponsorlab->setText(t->Sponsorlab);
        Sponsorlab->show();
        Sponsorimg->show();
    }
}

void Shotdata::printbut_Click()
{
    if (!printer().printScreen(this))
        ctx().messages.show(QString::fromLatin1(kTrophyPrintFailed), mb::OKOnly, QStringLiteral("Ridgewild"));
}

void Shotdata::Closebox_Click() { accept(); }

}  // namespace rw
