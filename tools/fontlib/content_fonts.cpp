/*
 * Gives the content generators a fixed set of fonts, independent of those installed on the
 * machine. isolateFontSystem() points the font system at an empty configuration through the
 * environment, so it has to run before the application object exists; loadContentFonts() then
 * registers the listed files. serifFont() and sansFont() ask for those families by name and so
 * rely on both steps.
 */
#include "fontlib/content_fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <algorithm>

namespace rw::content {

namespace {

const char* const kFontFiles[] = {
    "DejaVuSans.ttf",   "DejaVuSans-Bold.ttf",   "DejaVuSerif.ttf",
    "DejaVuSerif-Bold.ttf", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf",
};

// The environment variable wins over the folder fixed at build time; an empty one counts as unset.
QString fontDir()
{
    const QByteArray env = qgetenv("RIDGEWILD_FONT_DIR");
    return env.isEmpty() ? QStringLiteral(RIDGEWILD_FONT_DIR) : QString::fromLocal8Bit(env);
}

} // namespace

void isolateFontSystem()
{
    // A font configuration of our own with no font folders and no rules: the
    // only fonts are the files added below, drawn with Qt's own defaults.
    static QTemporaryDir dir;
    // On failure here or below the environment stays untouched, so the machine's own font set-up
    // remains in force and no error is reported.
    if (!dir.isValid())
        return;
    const QString path = dir.filePath(QStringLiteral("fonts.conf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n  <cachedir>");
    // The cache lives in the temporary folder too, which, being static, lasts until the program
    // exits.
    f.write(dir.filePath(QStringLiteral("cache")).toUtf8());
    f.write("</cachedir>\n</fontconfig>\n");
    f.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
}

QStringList contentFontFiles()
{
    QStringList files;
    const QDir dir(fontDir());
    for (const char* name : kFontFiles)
        files << dir.filePath(QString::fromLatin1(name));
    return files;
}

bool loadContentFonts(QString* error)
{
    for (const QString& file : contentFontFiles()) {
        // A negative id means failure. The loop stops at the first bad file, and fonts registered
        // before it stay registered.
        if (QFontDatabase::addApplicationFont(file) < 0) {
            if (error)
                *error = QStringLiteral("cannot load the font file %1 (it comes with fonts-dejavu-core and fonts-dejavu-extra: "
                                        "bash scripts/setup.sh)")
                             .arg(file);
            return false;
        }
    }
    return true;
}

QFont serifFont(double pixelSize, bool bold, bool italic)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    // The fraction is cut off and 6 is the smallest size: 13.9 gives 13, and 0 or a negative size
    // gives 6.
    f.setPixelSize(std::max(6, int(pixelSize)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Takes no italic flag, as the file list holds no sans italic.
QFont sansFont(double pixelSize, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(6, int(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace rw::content
