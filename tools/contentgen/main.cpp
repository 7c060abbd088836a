// rw_contentgen --sources DIR --out DIR [--check]
// Makes the data files, documents and data tables of the content root from
// the sources. Files whose bytes would not change are left alone. With
// --check it only reads and cross-checks the sources.
#include "generate.h"

#include "contentlib/source_file.h"
#include "core/errors.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // A picture application: the guide's pictures are painted (never shown).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString sources = rw::content::defaultSourceFolder();
    QString outDir;
    bool checkOnly = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sources") && i + 1 < args.size())
            sources = args[++i];
        else if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            outDir = args[++i];
        else if (args[i] == QLatin1String("--check"))
            checkOnly = true;
        else {
            QTextStream(stderr) << "usage: rw_contentgen --sources DIR --out DIR [--check]\n";
            return 2;
        }
    }
    QTextStream err(stderr);
    try {
        const rw::gen::Sources s = rw::gen::Sources::read(sources);
        const QStringList problems = s.validate();
        for (const QString& p : problems)
            err << "rw_contentgen: " << p << '\n';
        if (!problems.isEmpty())
            return 1;
        if (checkOnly)
            return 0;
        if (outDir.isEmpty()) {
            err << "rw_contentgen: --out is required\n";
            return 2;
        }
        rw::gen::Output out(outDir);
        rw::gen::writeDataFiles(s, out);
        rw::gen::writeDocuments(s, out);
        rw::gen::writeTables(s, out);
        QTextStream(stdout) << "rw_contentgen: " << out.written() << " file(s) written, " << out.unchanged()
                            << " unchanged\n";
    } catch (const rw::content::SourceError& e) {
        err << "rw_contentgen: " << e.what() << '\n';
        return 1;
    } catch (const rw::RuntimeError& e) {
        err << "rw_contentgen: error " << e.number() << ": " << e.description() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "rw_contentgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
