// rw_contentcheck [--content DIR] [--install DIR] [--only NAME]...
// Runs every registered check, prints what is missing and exits non-zero when
// anything is.
//
// rw_contentcheck --compare A B [--bytes]
// Lists the files in which two content trees differ (exit 1 when any do).
#include "check.h"
#include "compare.h"

#include "core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <vector>

namespace rw::check {

namespace {
// The list is a local static, built on the first call, so a Registrar constructed during static
// initialisation finds it ready whichever source file is initialised first. A plain global would
// lose that guarantee.
std::vector<Registered>& registry()
{
    static std::vector<Registered> r;
    return r;
}
}  // namespace

Registrar::Registrar(const char* name, CheckFn fn) { registry().push_back({QString::fromUtf8(name), std::move(fn)}); }

// Checks come back in the order their Registrars ran; between source files that order is not
// fixed, so no check may rely on another having run first.
const std::vector<Registered>& registered() { return registry(); }

QString Context::path(const QString& relative) const
{
    QString r = relative;
    r.replace('\\', '/');
    // The root and the relative path are simply joined, so contentRoot must already end in a
    // separator; main passes --content through withTrailingSeparator for this. With root "/c/",
    // "data\items.csv" becomes "/c/data/items.csv" before hostPath.
    return hostPath(contentRoot + r);
}

// A folder of that name does not count, only a file.
bool Context::exists(const QString& relative) const { return QFileInfo(path(relative)).isFile(); }

QString Context::tablePath(const QString& dbaseDir, const QString& table) const
{
    QString d = dbaseDir;
    d.replace('\\', '/');
    if (!d.endsWith('/'))
        d += '/';
    return hostPath(installRoot + d + table);
}

// Both values go in through one arg call, so a "%2" inside the first text is not taken for a
// placeholder.
void Context::missing(const QString& what, const QString& why) { problems << QStringLiteral("missing %1 (%2)").arg(what, why); }

void Context::problem(const QString& text) { problems << text; }

}  // namespace rw::check

int main(int argc, char** argv)
{
    // Must be set before the QGuiApplication is built, which picks its platform then; a value
    // already in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    rw::check::Context ctx;
    ctx.contentRoot = rw::PathMap::defaultContentFolder();
    ctx.installRoot = ctx.contentRoot + QStringLiteral("install/");
    QStringList only;
    const QStringList args = app.arguments();
    // Compare mode is recognised only as the first argument, and returns before any check runs.
    if (args.size() >= 2 && args[1] == QLatin1String("--compare")) {
        QTextStream cout(stdout);
        const bool bytesOnly = args.contains(QLatin1String("--bytes"));
        QStringList trees = args.mid(2);
        // Removing the flag here lets --bytes stand before, between or after the two folders.
        trees.removeAll(QStringLiteral("--bytes"));
        if (trees.size() != 2) {
            cout << "usage: rw_contentcheck --compare A B [--bytes]\n";
            return 2;
        }
        return rw::check::runCompare(trees[0], trees[1], bytesOnly, cout);
    }
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--content") && i + 1 < args.size())
            ctx.contentRoot = rw::withTrailingSeparator(args[++i]);
        else if (args[i] == QLatin1String("--install") && i + 1 < args.size())
            ctx.installRoot = rw::withTrailingSeparator(args[++i]);
        else if (args[i] == QLatin1String("--only") && i + 1 < args.size())
            only << args[++i];
    }
    QTextStream out(stdout);
    int checks = 0;
    for (const auto& r : rw::check::registered()) {
        if (!only.isEmpty() && !only.contains(r.name))
            continue;
        // All checks append to the same problem list, so one check's count is the growth of the
        // list: 3 before and 5 after prints 2.
        const qsizetype before = ctx.problems.size();
        r.fn(ctx);
        ++checks;
        out << r.name << ": " << (ctx.problems.size() - before) << " problem(s)\n";
    }
    for (const QString& p : ctx.problems)
        out << "  " << p << '\n';
    out << (ctx.problems.isEmpty() ? "content check passed" : "content check FAILED") << " (" << checks
        << " checks, " << ctx.problems.size() << " problems)\n";
    return ctx.problems.isEmpty() ? 0 : 1;
}
