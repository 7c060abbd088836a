/*
 * Chooses the folder and a free, time-stamped PNG name for a picture of the screen.
 */
#include "core/picture_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rw {

QString PicturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QDir::homePath() : pictures;
}

QString PictureFilePath(const QString& folder, const QDateTime& when)
{
    const QString stem = QDir(folder).filePath(QStringLiteral("Ridgewild ") + when.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")));
    QString path = stem + QStringLiteral(".png");
    // A link whose target is gone does not count as existing, so links are tested separately;
    // otherwise that name would be taken as free.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = stem + QStringLiteral(" (%1).png").arg(n);
    return path;
}

}  // namespace rw
