#include "files/restore_copy_dialog.h"

#include "platform/widgets/picture_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace rw {

RestoreCopyDialog::RestoreCopyDialog(const QString& name, const QStringList& choices, int selected, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RestoreCopyDialog"));
    setWindowTitle(QStringLiteral("Restore an older copy"));
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog { background: #efe6d0; } QLabel { color: #2a2016; }"
                                 "QListWidget { background: #fffdf6; color: #2a2016; }"));
    auto* prompt = new QLabel(QStringLiteral("%1 could not be loaded. The game kept these copies of it;\n"
                                             "choose one to put in its place (the damaged file is kept too).")
                                  .arg(name));
    Copies = new QListWidget;
    Copies->addItems(choices);
    Copies->setCurrentRow(selected);
    Copies->setMinimumSize(520, 140);
    Restore = new PictureButton(QStringLiteral("Restore"));
    Cancel = new PictureButton(QStringLiteral("Cancel"));
    for (PictureButton* b : {Restore, Cancel}) {
        b->setFixedSize(140, 40);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Restore);
    buttons->addWidget(Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(Copies);
    layout->addLayout(buttons);
    connect(Restore, &QAbstractButton::clicked, this, [this] {
        const int row = Copies->currentRow();
        if (row < 0)
            return;
        accept();
        emit chosen(row);
    });
    connect(Copies, &QListWidget::itemDoubleClicked, Restore, &QAbstractButton::click);
    connect(Cancel, &QAbstractButton::clicked, this, &QDialog::reject);
}

}  // namespace rw
