/*
 * Opens a target, either a web address or a local path, through a replaceable URL handler and
 * turns the outcome into a result code. The address test picks the branch: a local path is checked
 * on disk first, then both kinds become a QUrl for the handler.
 */
#include "platform/services/desktop_web_opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace rw {

DesktopWebOpener::DesktopWebOpener(UrlHandler handler) : m_handler(std::move(handler))
{
    // Calling an empty std::function throws, so the default goes in here and open() can call
    // m_handler unchecked.
    if (!m_handler)
        m_handler = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool DesktopWebOpener::isWebAddress(const QString& target)
{
    // A scheme of two letters or more followed by "://" (or mailto:); a single
    // letter before a colon is a drive, not a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    // The pattern needs "//", which a mailto: address lacks, hence the separate test.
    return scheme.match(target).hasMatch() || target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

QUrl DesktopWebOpener::urlFor(const QString& target)
{
    if (isWebAddress(target))
        return QUrl(target, QUrl::StrictMode);
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

int DesktopWebOpener::open(QObject* /*owner*/, const QString& target)
{
    if (target.trimmed().isEmpty())
        return webcode::FileNotFound;
    if (!isWebAddress(target)) {
        const QFileInfo info(target);
        if (!info.exists())
            return info.absoluteDir().exists() ? webcode::FileNotFound : webcode::PathNotFound;
        if (!info.isReadable())
            return webcode::AccessDenied;
    }
    const QUrl url = urlFor(target);
    if (!url.isValid())
        return webcode::FileNotFound;
    return m_handler(url) ? webcode::Success : webcode::NoAssociation;
}

}  // namespace rw
