#pragma once
// The hunter safety test "Hunttest": ten true-or-false statements drawn from
// the question file, a box beside each, scoring with the correct answers in
// dark red, a prize the first time only, and a printout with the answer key.
// The rules are core/records/safety_test.h.
#include "core/records/safety_test.h"
#include "ui/game_dialog.h"

#include <QCheckBox>
#include <QLabel>

#include <array>
#include <memory>

namespace rw {

class PictureButton;
class PrinterService;

class Hunttest : public GameDialog {
    Q_OBJECT
public:
    Hunttest(GameContext& ctx, QWidget* owner);
    ~Hunttest() override;

    std::array<QLabel*, kTestQuestions> Testlab{};
    std::array<QCheckBox*, kTestQuestions> Check1{};
    QLabel *Label2, *Label1, *Scorelab;
    PictureButton *Scoretest, *Printbut, *Closebox;

    void Form_Load();
    const SafetyTest& test() const { return m_test; }
    PrinterService& printer();

    static inline const QColor kCorrect{128, 0, 0};

public slots:
    void Check1_Click(int index);
    void Scoretest_Click();
    void printbut_Click();
    void Closebox_Click();

private:
    void setBoxColour(int index, const QColor& colour);
    SafetyTest m_test;
    std::unique_ptr<PrinterService> m_printer;
};

}  // namespace rw
