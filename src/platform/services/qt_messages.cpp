/*
 * Shows a modal QMessageBox built from a style number and returns the answer as an mb code. Line
 * breaks in the text are evened out first, then one mask of the style picks the icon and another
 * the button set. The button set is looked at again after the box closes, in case no known button
 * was recorded.
 */
#include "platform/services/qt_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace rw {

QString messageBoxText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            const QChar other = c == QLatin1Char('\r') ? QLatin1Char('\n') : QLatin1Char('\r');
            // Only the opposite character is swallowed: "\r\n" gives one break, while "\n\n" stays
            // two and keeps its blank line.
            if (i + 1 < text.size() && text[i + 1] == other)
                ++i;
            out += QLatin1Char('\n');
        } else {
            out += c;
        }
    }
    return out;
}

int QtMessages::show(const QString& text, int style, const QString& title)
{
    // An open modal dialog is preferred as parent, so the new box belongs to the window that holds
    // the input. With no active window either, the box has no parent.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(parent);
    box.setWindowTitle(title);
    // Without this Qt may take text that looks like markup for rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(messageBoxText(text));
    switch (style & mb::IconMask) {
    case mb::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case mb::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case mb::Information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    switch (style & mb::ButtonMask) {
    case mb::OKCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case mb::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    }
    box.exec();
    // Closing the box some other way than a button counts as the escape answer.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return mb::OK;
    case QMessageBox::Cancel:
        return mb::Cancel;
    case QMessageBox::Yes:
        return mb::Yes;
    case QMessageBox::No:
        return mb::No;
    default:
        break;
    }
    switch (style & mb::ButtonMask) {
    case mb::OKCancel:
        return mb::Cancel;
    case mb::YesNo:
        return mb::No;
    default:
        return mb::OK;
    }
}

}  // namespace rw
