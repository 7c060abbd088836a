/*
 * Chooses what a page button opens, opens it, and explains a failure in message boxes.
 * webPageTarget picks a local page or one of the addresses that webAddressesFromSettings has read,
 * and openWebPage passes the result to the opener and judges the code it returns.
 */
#include "core/web_launcher.h"

#include "core/paths.h"

#include <QFileInfo>

#include <exception>

namespace rw {

namespace {
const QString kTitle = QStringLiteral("Error Message");
const QString kContact =
    QStringLiteral("Information on contacting this company can be found in the help file");
}  // namespace

void openWebPage(Messages& messages, WebOpener& opener, QObject* owner, const QString& target)
{
    int r = 0;
    try {
        r = opener.open(owner, target);
    } catch (const std::exception&) {
        // This path must return early: r is still 0 here, which the tests below would take for
        // OutOfMemory.
        messages.show(QStringLiteral("Can't not locate your Browser"), mb::OKOnly, kTitle);
        messages.show(kContact, mb::OKOnly, kTitle);
        return;
    }
    // Each test stands on its own: a failed open always says "browser not
    // found" first, whatever the code, and always ends with the contact line.
    if (r < 33)
        messages.show(QStringLiteral("Internet browser not found, re-install browser and try again."),
                      mb::OKOnly | mb::Information, kTitle);
    // Code 31 thus shows three boxes, this one between the general message and the contact line;
    // code 2 shows just those two.
    if (r == webcode::NoAssociation)
        messages.show(QStringLiteral("No file association exists.  Check file links in My "
                                     "Computer>Options>File types"),
                      mb::OKOnly | mb::Information, kTitle);
    if (r == webcode::OutOfMemory)
        messages.show(QStringLiteral("Can't load Browser. Out of system memory."),
                      mb::OKOnly | mb::Information, kTitle);
    if (r < 33)
        messages.show(kContact, mb::OKOnly, kTitle);
}

WebAddresses defaultWebAddresses()
{
    return {QString::fromLatin1(webkey::DefaultPublisherWeb),
            QString::fromLatin1(webkey::DefaultDeveloperWeb)};
}

WebAddresses webAddressesFromSettings(QSettings& settings)
{
    // The defaults go in first and only a non-empty setting replaces one. Values are trimmed
    // beforehand, so one made of blanks counts as empty.
    WebAddresses a = defaultWebAddresses();
    settings.beginGroup(QString::fromLatin1(webkey::Section));
    const QString publisher = settings.value(QString::fromLatin1(webkey::PublisherWeb)).toString().trimmed();
    const QString developer = settings.value(QString::fromLatin1(webkey::DeveloperWeb)).toString().trimmed();
    // Leaves the caller's settings object in the group it was in before.
    settings.endGroup();
    if (!publisher.isEmpty())
        a.publisher = publisher;
    if (!developer.isEmpty())
        a.developer = developer;
    return a;
}

QString webPageTarget(WebPage page, const QString& contentRoot, const WebAddresses& addresses)
{
    QString folder;
    // Stays null for the pages without a web address; they get the local path even when their
    // folder is missing.
    const QString* fallback = nullptr;
    switch (page) {
    case WebPage::Publisher:
        folder = QStringLiteral("bfpage");
        fallback = &addresses.publisher;
        break;
    case WebPage::Larkspur:
        folder = QStringLiteral("larkspur");
        break;
    case WebPage::Developer:
        folder = QStringLiteral("cvpage");
        fallback = &addresses.developer;
        break;
    case WebPage::Fallowmere:
        folder = QStringLiteral("fallowmere");
        break;
    }
    QString root = contentRoot;
    // "d:\" is kept as it is, while "d:\game" gains a backslash. An empty root stays empty.
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('\\')) && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('\\');
    // Only the folder is tested, so a folder without index.htm still gives the local target.
    if (fallback && !QFileInfo(hostPath(root + folder)).isDir())
        return *fallback;
    return hostPath(root + folder + QStringLiteral("\\index.htm"));
}

}  // namespace rw
