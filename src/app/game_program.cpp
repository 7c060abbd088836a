#include "app/game_program.h"

#include "app/app_controller.h"
#include "core/errors.h"
#include "platform/services/qt_messages.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTemporaryDir>

#include <cstdio>

extern "C" {
#include <libavutil/log.h>
}

namespace rw {

namespace {

// A run-time error that reaches the event loop (an overflow, an index out of
// range, a missing table) is reported once and the program stops cleanly.
class RidgewildApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const RuntimeError& e) {
            fail(QStringLiteral("Run-time error '%1':\n\n%2").arg(e.number()).arg(e.description()));
        } catch (const std::exception& e) {
            fail(QStringLiteral("Run-time error:\n\n%1").arg(QString::fromLocal8Bit(e.what())));
        }
        return false;
    }

private:
    void fail(const QString& text)
    {
        static bool reported = false;
        std::fprintf(stderr, "Ridgewild: %s\n", qPrintable(text));
        if (!reported) {
            reported = true;
            QtMessages().show(text, mb::OKOnly | mb::Critical, QStringLiteral("Ridgewild"));
        }
        QCoreApplication::exit(1);
    }
};

}  // namespace

int runGameProgram(int argc, char** argv, const std::function<void(AppController&)>& beforeStart)
{
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        static QTemporaryDir runtime;
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    // FFmpeg's own warnings about damaged files would only fill the console;
    // the game reports what it cannot play in its own words.
    av_log_set_level(AV_LOG_ERROR);
    RidgewildApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Ridgewild"));
    app.setOrganizationName(QStringLiteral("Ridgewild"));
    // The desktop entry and icon it is installed with.
    app.setDesktopFileName(QStringLiteral(RIDGEWILD_APP_ID));
    app.setWindowIcon(QIcon::fromTheme(QStringLiteral(RIDGEWILD_APP_ID)));
    AppController controller;
    if (beforeStart)
        beforeStart(controller);
    controller.start();
    return app.exec();
}

}  // namespace rw
