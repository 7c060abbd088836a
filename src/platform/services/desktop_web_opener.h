#pragma once
// The real "open" action: the desktop's default handler through
// QDesktopServices, never a shell. A local file is opened as a file URL, so a
// path is never read as a command.
#include "core/web_launcher.h"

#include <QUrl>

#include <functional>

namespace rw {

class DesktopWebOpener : public WebOpener {
public:
    using UrlHandler = std::function<bool(const QUrl&)>;
    // handler defaults to QDesktopServices::openUrl; tests pass their own so
    // that nothing is launched.
    explicit DesktopWebOpener(UrlHandler handler = {});

    // Codes: 42 opened; 31 no handler took it; 2 local file missing, 3 its
    // folder missing, 5 not readable.
    int open(QObject* owner, const QString& target) override;

    // The URL a target is opened as: a web address as it stands, anything
    // else as a local file.
    static QUrl urlFor(const QString& target);
    static bool isWebAddress(const QString& target);

private:
    UrlHandler m_handler;
};

}  // namespace rw
