#include "core/file_report.h"

#include "core/text_format.h"

namespace rw {

QString fileErrorText(int number, const QString& description, const QString& fullPath)
{
    return QStringLiteral("Error:") + signedText(number) + QStringLiteral(" ") + description
           + QStringLiteral("\r\n") + fullPath;
}

void reportFileError(Messages& messages, const RuntimeError& e, const QString& fullPath)
{
    // A path made of a host folder and a game path ("/home/x/Dbase\\trophy.isd")
    // is shown with one separator.
    QString path = fullPath;
    if (path.contains('/') && path.contains('\\'))
        path.replace('\\', '/');
    messages.show(fileErrorText(e.number(), e.description(), path), mb::OKOnly, QStringLiteral("Error Test"));
}

}  // namespace rw
