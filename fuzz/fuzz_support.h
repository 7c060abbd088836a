/*
 * Lets a target feed its input to code that reads files: app() sets up Qt, writeFile() puts the
 * bytes under scratch(), and the returned path goes to the reader. The folders and the application
 * are kept between inputs, so a file stays until its name is written again.
 */
#pragma once
// What the fuzz targets share: a Qt application made once, a scratch folder,
// a message service that only counts, and a check that stops the run.
#include "core/services.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace rw::fuzz {

inline void app(bool gui = false)
{
    // The first call settles the kind of application; a later gui value changes nothing.
    if (QCoreApplication::instance())
        return;
    // Qt keeps references to argc and argv, so they must outlive this call.
    static int argc = 1;
    static char name[] = "ridgewild-fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QTemporaryDir data;
    qputenv("RIDGEWILD_DATA", data.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (data.path() + "/config").toLocal8Bit());
    if (gui)
        new QGuiApplication(argc, argv);
    else
        new QCoreApplication(argc, argv);
}

inline const QString& scratch()
{
    static QTemporaryDir dir;
    static const QString path = dir.path() + '/';
    return path;
}

inline QString writeFile(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = scratch() + name;
    QFile f(path);
    // Open doesn't create folders: "Vmain/FUZZ.dat" needs Vmain made beforehand, or the run aborts
    // here.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

struct CountingMessages : Messages {
    int shown = 0;
    int show(const QString&, int, const QString&) override
    {
        ++shown;
        return mb::OK;
    }
};

}  // namespace rw::fuzz

// Unlike assert, this still checks under NDEBUG; the do/while makes it one statement, usable after
// an unbraced if.
#define RW_FUZZ_CHECK(cond)                                                                \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)
