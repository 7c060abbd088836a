#pragma once
// The list of a damaged save's kept copies, with when each was kept and what
// it holds; "Restore" hands the chosen row back, "Cancel" nothing. The rules
// (which copies, what restoring does) are the game menu's.
#include <QDialog>
#include <QStringList>

class QListWidget;

namespace rw {

class PictureButton;

class RestoreCopyDialog : public QDialog {
    Q_OBJECT
public:
    // `scale` is the file panel's: the dialog's type and sizes are the
    // panel's at the design size times it, so it reads as the panel does.
    RestoreCopyDialog(const QString& name, const QStringList& choices, int selected, QWidget* parent, double scale = 1.0);

    QListWidget* Copies;
    PictureButton *Restore, *Cancel;

signals:
    void chosen(int row);
};

}  // namespace rw
