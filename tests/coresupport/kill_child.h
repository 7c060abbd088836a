#pragma once
// The kill tests' child: this test program started again to run one test
// (which writes in a loop and prints "stored N" after each write), killed
// with SIGKILL at a moment after its first report.
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

#include <string>

namespace rw::test {

struct KilledChild {
    int lastStored = 0;  // the last N the child reported (0: none)
    std::string error;   // why it did not run until killed; empty when it did
};

// Runs `childTest` (its gtest name) with `envName` set to `envValue`, waits
// for its first report, lets it go on for `waitUs` microseconds and kills it.
inline KilledChild RunAndKillChild(const char* envName, const QString& envValue, const char* childTest, unsigned long waitUs)
{
    KilledChild r;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(envName), envValue);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QLatin1String(childTest), QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!child.waitForStarted(30000)) {
        r.error = "the child did not start";
        return r;
    }
    QByteArray out;
    while (!out.contains("stored ") && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        out += child.readAllStandardOutput();
    }
    if (child.state() != QProcess::Running) {
        r.error = "the child stopped by itself: " + child.readAllStandardError().toStdString();
        return r;
    }
    QThread::usleep(waitUs);
    child.kill();
    child.waitForFinished(30000);
    out += child.readAllStandardOutput();
    for (const QByteArray& l : out.split('\n'))
        if (l.startsWith("stored "))
            r.lastStored = l.mid(7).trimmed().toInt();
    return r;
}

}  // namespace rw::test
