/*
 * Runs the content generator into a temporary folder and hands its files to the tests as bytes.
 * The first use of GeneratedContent::get() fills the folder and keeps the run's exit code and
 * output; later uses in the process get the same object, so a failed run is not repeated.
 * RW_NEED_CONTENT comes first in a test, as read() does not tell a missing file from an empty one.
 */
#pragma once
// The data content made by the generator from the checked-in sources, once
// per test program, into a temporary content root.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw::test {

struct GeneratorRun {
    int exitCode = -1;
    QByteArray output;
};

inline QString generatorPath() { return QStringLiteral(RIDGEWILD_BINARY_DIR "/tools/contentgen/rw_contentgen"); }
inline QString contentSources() { return QStringLiteral(RIDGEWILD_SOURCE_DIR "/content"); }

inline GeneratorRun runGenerator(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(generatorPath(), args);
    GeneratorRun r;
    if (!p.waitForStarted(10000)) {
        r.output = "the generator did not start: " + generatorPath().toUtf8();
        return r;
    }
    p.waitForFinished(120000);
    // A crashed run has no usable exit code, so it counts as -1 and ok() is false.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = p.readAll();
    return r;
}

inline GeneratorRun generateInto(const QString& folder, const QString& sources = contentSources())
{
    return runGenerator({QStringLiteral("--sources"), sources, QStringLiteral("--out"), folder});
}

// The content root made once for the whole test program; "/" at the end.
class GeneratedContent {
public:
    static const GeneratedContent& get()
    {
        static GeneratedContent c;
        return c;
    }
    QString root() const { return m_dir.path() + '/'; }
    QString file(const QString& relative) const { return root() + relative; }
    QByteArray read(const QString& relative) const
    {
        QFile f(file(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool ok() const { return m_run.exitCode == 0; }
    const GeneratorRun& run() const { return m_run; }

private:
    GeneratedContent() { m_run = generateInto(m_dir.path()); }
    QTemporaryDir m_dir;
    GeneratorRun m_run;
};

// Declares content in the test's own scope. Its ASSERT returns from the function on failure, so it
// belongs at the top of a void one.
#define RW_NEED_CONTENT()                                                                   \
    const auto& content = ::rw::test::GeneratedContent::get();                             \
    ASSERT_TRUE(content.ok()) << "rw_contentgen failed: " << content.run().output.constData()

}  // namespace rw::test
