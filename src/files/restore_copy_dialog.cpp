/*
 * Builds a modal picker over a list of copies and reports the pick as a row number. The
 * constructor does all the work: it sizes type and widgets by one scale factor, fills the list,
 * then wires the buttons. Rows keep the order of `choices`, so the number emitted by `chosen` is
 * an index into that list. Nothing is restored here; whoever connects to `chosen` acts on it.
 */
#include "files/restore_copy_dialog.h"

#include "platform/widgets/picture_button.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace rw {

namespace {

QFont scaledFont(double points, double scale, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points * scale);
    f.setBold(bold);
    return f;
}

}  // namespace

RestoreCopyDialog::RestoreCopyDialog(const QString& name, const QStringList& choices, int selected, QWidget* parent,
                                     double scale)
    : QDialog(parent)
{
    // A zero or negative scale would give empty sizes and invalid font sizes, so it falls back to
    // 1. This must come before px, which copies the value.
    scale = scale > 0 ? scale : 1.0;
    const auto px = [scale](int design) { return qRound(design * scale); };
    setObjectName(QStringLiteral("RestoreCopyDialog"));
    setWindowTitle(QStringLiteral("Restore an older copy"));
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog { background: #efe6d0; } QLabel { color: #2a2016; }"
                                 "QListWidget { background: #fffdf6; color: #2a2016; }"));
    auto* prompt = new QLabel(QStringLiteral("%1 could not be loaded. The game kept these copies of it;\n"
                                             "choose one to put in its place (the damaged file is kept too).")
                                  .arg(name));
    // The type of the panel's details (12) and of its list of names (14).
    prompt->setFont(scaledFont(12, scale));
    // Created without a parent; the layout set on the dialog takes ownership below.
    Copies = new QListWidget;
    Copies->setFont(scaledFont(14, scale));
    Copies->addItems(choices);
    Copies->setCurrentRow(selected);
    // Wide enough for the longest row (a stand's name can be long), within the screen.
    int widest = 0;
    for (const QString& c : choices)
        widest = std::max(widest, QFontMetrics(Copies->font()).horizontalAdvance(c));
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() * 9 / 10 : px(900);
    // The screen limit is applied last, so it wins even over the 520 minimum. At scale 1 a
    // 600-pixel row asks for 640; a 1920-wide screen allows up to 1728.
    Copies->setMinimumSize(std::min(room, std::max(px(520), widest + px(40))), px(140));
    Restore = new PictureButton(QStringLiteral("Restore"));
    Cancel = new PictureButton(QStringLiteral("Cancel"));
    for (PictureButton* b : {Restore, Cancel}) {
        b->setFixedSize(px(140), px(40));
        b->setFont(scaledFont(12, scale, true));
        b->setFocusPolicy(Qt::StrongFocus);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Restore);
    buttons->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(12), px(12), px(12), px(12));
    layout->setSpacing(px(8));
    layout->addWidget(prompt);
    layout->addWidget(Copies);
    layout->addLayout(buttons);
    connect(Restore, &QAbstractButton::clicked, this, [this] {
        // The row is -1 when nothing is current, and the dialog then stays open.
        const int row = Copies->currentRow();
        if (row < 0)
            return;
        // Closes first, so handlers of `chosen` run with this dialog already hidden.
        accept();
        emit chosen(row);
    });
    // Goes through the button, so a double click meets the same row check.
    connect(Copies, &QListWidget::itemDoubleClicked, Restore, &QAbstractButton::click);
    connect(Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

}  // namespace rw
