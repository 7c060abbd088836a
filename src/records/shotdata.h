#pragma once
// The trophy page "Shotdata": who took the animal, its size and weight, the
// weapon, the place, the range, the time and the skill, with the trophy
// photograph and, now and then, the sponsor's award. The raise and the award
// are the rules of core/records/trophy_page.h, paid by the hunt session
// before the page opens; the page shows what it is given.
#include "core/records/trophy_page.h"
#include "ui/game_dialog.h"

#include <QLabel>

#include <memory>

namespace rw {

class PictureButton;
class PrinterService;

class Shotdata : public GameDialog {
    Q_OBJECT
public:
    // `shown` is the award already paid; without one (the price file failed)
    // the page keeps its designed labels.
    Shotdata(GameContext& ctx, QWidget* owner, const std::optional<TrophyPageText>& shown);
    ~Shotdata() override;

    QLabel *Playnlab, *Animallab, *Sizelab, *Weightlab, *Withweplab, *inthelab, *Atrangelab, *timelab, *Skilllab;
    QLabel *Trophyimg, *Sponsorlab, *Sponsorimg;
    PictureButton *Printbut, *Closebox;

    void Form_Load(const std::optional<TrophyPageText>& shown);
    void Examineshot(const std::optional<TrophyPageText>& shown);
    // The printer the page prints on (tests send it to a file).
    PrinterService& printer();

public slots:
    void printbut_Click();
    void Closebox_Click();

private:
    std::unique_ptr<PrinterService> m_printer;
};

}  // namespace rw
