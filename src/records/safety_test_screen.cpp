/*
 * Shows a true/false test as rows of a check box and a statement, scores the ticks and prints the
 * sheet. The constructor builds the empty rows, then Form_Load loads the test into m_test and
 * fills them. Scoring and printing both work from that same m_test, so the printed questions are
 * the ones on screen.
 */
#include "records/safety_test_screen.h"

#include "core/paths.h"
#include "platform/services/printer_service.h"
#include "platform/widgets/picture_button.h"
#include "records/record_widgets.h"
#include "ui/screen_pointer.h"
#include "core/text_format.h"

#include <QApplication>

namespace rw {

Hunttest::Hunttest(GameContext& ctx, QWidget* owner) : GameDialog(ctx, owner, QStringLiteral("htest.bmp"))
{
    setWindowTitle(QStringLiteral("Hunter Safety Test"));
    Label2 = put(recordLabel(QStringLiteral("INSTRUCTIONS: Click on checkmark to toggle between true and false"), 12, true),
                 QRect(40, 62, 934, 32));
    Label2->setAlignment(Qt::AlignCenter);

    // Row i starts at 102 + 42 * i and is 38 high: a tenth row ends at 518, clear of the score
    // line at 534, while an eleventh would end at 560 and overlap it.
    const int top = 102, step = 42;
    QFont boxFont(QStringLiteral("DejaVu Sans Mono"));
    boxFont.setPointSizeF(11);
    boxFont.setWeight(QFont::Bold);
    for (int i = 0; i < kTestQuestions; ++i) {
        // The underscores stand until the first click; a box left untouched is scored like one
        // showing False.
        auto* box = new QCheckBox(QStringLiteral("________"));
        box->setFont(boxFont);
        box->setFocusPolicy(Qt::StrongFocus);
        Check1[std::size_t(i)] = put(box, QRect(40, top + i * step, 140, 38));
        // Needs Check1[i] already stored, since the colour is set through that array.
        setBoxColour(i, Qt::black);
        auto* lab = put(recordLabel(QString(), 11), QRect(190, top + i * step, 784, 38));
        lab->setWordWrap(true);
        Testlab[std::size_t(i)] = lab;
        // The index is captured by value, as i is gone once the loop ends.
        connect(box, &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
    }

    Label1 = put(recordLabel(QStringLiteral("Correct:"), 14, true), QRect(40, 534, 130, 48));
    Scorelab = put(recordLabel(QString(), 18, true), QRect(176, 534, 80, 48));
    Scorelab->setAlignment(Qt::AlignCenter);
    Scoretest = put(new PictureButton(QStringLiteral("Score test")), QRect(460, 536, 160, 46));
    Printbut = put(new PictureButton(QStringLiteral("Print")), QRect(637, 536, 160, 46));
    Closebox = put(new PictureButton(QStringLiteral("Exit")), QRect(814, 536, 160, 46));
    connect(Scoretest, &QAbstractButton::clicked, this, &Hunttest::Scoretest_Click);
    connect(Printbut, &QAbstractButton::clicked, this, &Hunttest::printbut_Click);
    connect(Closebox, &QAbstractButton::clicked, this, &Hunttest::Closebox_Click);

    // Comes last because it writes into the labels created above.
    Form_Load();
}

// Defined here, where PrinterService is a complete type, because destroying m_printer needs its
// definition.
Hunttest::~Hunttest() = default;

// The service is built on the first print and kept for later ones, so opening the test without
// printing creates none.
PrinterService& Hunttest::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<PrinterService>(ctx().messages, hostPath(gs().InstallDir));
    return *m_printer;
}

// Sets both the palette and the style sheet, replacing the whole sheet on each call. The single
// arg() fills all three %1 places, so text, border and tick fill share one colour; black gives
// "#000000".
void Hunttest::setBoxColour(int index, const QColor& colour)
{
    QCheckBox* box = Check1[std::size_t(index)];
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    p.setColor(QPalette::Text, colour);
    box->setPalette(p);
    // The box to click is as large as the type and drawn in the text's
    // colour (the style's own box stays small and grey at every size).
    box->setStyleSheet(QStringLiteral("QCheckBox { color: %1; background: rgba(250,244,228,200); border-radius: 4px; "
                                      "padding-left: 6px; spacing: 0.4em; }"
                                      "QCheckBox::indicator { width: 0.85em; height: 0.85em; border: 2px solid %1; "
                                      "border-radius: 3px; background: #fffdf6; }"
                                      "QCheckBox::indicator:checked { background: %1; }")
                           .arg(colour.name()));
}

void Hunttest::Form_Load()
{
    placeOverOwner();
    m_test = LoadSafetyTest(gs(), ctx().messages, ctx().random);
    for (int i = 0; i < kTestQuestions; ++i)
        Testlab[std::size_t(i)]->setText(m_test.TestText[std::size_t(i)]);
    RestoreNormalPointer(this);
}

// The box has already changed state when clicked arrives, so isChecked() gives the new answer.
// Going back to black removes the mark of an earlier scoring, which no longer applies to a changed
// answer.
void Hunttest::Check1_Click(int index)
{
    QCheckBox* box = Check1[std::size_t(index)];
    box->setText(box->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
    setBoxColour(index, Qt::black);
}

void Hunttest::Scoretest_Click()
{
    std::array<int, kTestQuestions> marks{};
    for (int i = 0; i < kTestQuestions; ++i)
        marks[std::size_t(i)] = Check1[std::size_t(i)]->isChecked() ? 1 : 0;
    const TestScore s = ScoreSafetyTest(m_test, marks);
    // Every box is recoloured, not just the correct ones, so a mark left from the last scoring
    // doesn't stay on an answer that is now wrong.
    for (int i = 0; i < kTestQuestions; ++i)
        setBoxColour(i, s.correct[std::size_t(i)] ? kCorrect : QColor(Qt::black));
    Scorelab->setText(plainText(s.count));
    FirstScoring(gs(), ctx().voice, ctx().messages, s.count);
}

// Replays the printout in order: size and bold entries are settings sent ahead of the text they
// precede, so the list must not be regrouped by kind. It is made from the name and the test alone;
// the ticks on screen are not passed to it.
void Hunttest::printbut_Click()
{
    PrinterService& p = printer();
    // A question line holds 73 characters at 16 points: the sheet lies across.
    p.setLandscape(true);
    for (const PrintLine& l : SafetyTestPrintout(gs().HunterName, m_test)) {
        switch (l.kind) {
        case PrintLine::FontSize: p.setFontSize(l.size); break;
        case PrintLine::Bold: p.setBold(l.on); break;
        case PrintLine::Text: p.printLine(l.text); break;
        case PrintLine::NewPage: p.newPage(); break;
        }
    }
    if (!p.endDoc())
        ctx().messages.show(QStringLiteral("The Hunting Test can't be printed."), mb::OKOnly, QStringLiteral("Ridgewild"));
}

void Hunttest::Closebox_Click() { accept(); }

}  // namespace rw
