#pragma once
// Small helpers for tests that need files: a temporary folder and writing a
// text file into it.
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "core/errors.h"
#include "support/qt_printers.h"

#include <functional>

namespace rw::test {

// The classic error number a piece of code raises, 0 when it raises none.
inline int errorNumberOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    return 0;
}

class TempFolder {
public:
    TempFolder() { m_dir.setAutoRemove(true); }
    QString path() const { return m_dir.path() + '/'; }
    QString file(const QString& name) const { return path() + name; }
    QString write(const QString& name, const QByteArray& content) const
    {
        const QString p = file(name);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return p;
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    QTemporaryDir m_dir;
};

}  // namespace rw::test
