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
    RestoreCopyDialog(const QString& name, const QStringList& choices, int selected, QWidget* parent);

    QListWidget* Copies;
    PictureButton *Restore, *Cancel;

signals:
    void chosen(int row);
};

}  // namespace rw
