#pragma once
// Opening a partner's or the maker's web page with the desktop's default
// handler, and explaining a failure the way the game always has: a result code
// from the "open" action (above 32 is success, 31 no association, 0 out of
// memory, anything else below 33 some other failure) decides which of four
// message boxes appear, in a fixed order.
#include "core/services.h"

#include <QObject>
#include <QSettings>
#include <QString>

namespace rw {

// The "open" action. Returns the result code; may throw when the call itself
// fails, which the launcher reports in a message box of its own.
class WebOpener {
public:
    virtual ~WebOpener() = default;
    // target is a host file path or a web address ("https://...").
    virtual int open(QObject* owner, const QString& target) = 0;
};

// Result codes of the "open" action that the launcher tells apart.
namespace webcode {
inline constexpr int OutOfMemory = 0;
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int AccessDenied = 5;
inline constexpr int NoAssociation = 31;
inline constexpr int Success = 42;
inline constexpr int FirstSuccess = 33;
}  // namespace webcode

// Hands target to the opener and explains a failure. Returns nothing: the
// buttons that call it carry on whatever happened.
void openWebPage(Messages& messages, WebOpener& opener, QObject* owner, const QString& target);

// The two web addresses used when a page folder is missing, kept as settings.
struct WebAddresses {
    QString publisher;
    QString developer;
};

namespace webkey {
inline constexpr char Section[] = "Hunt";
inline constexpr char PublisherWeb[] = "PublisherWeb";
inline constexpr char DeveloperWeb[] = "DeveloperWeb";
inline constexpr char DefaultPublisherWeb[] = "https://brightfen-games.example.com/";
inline constexpr char DefaultDeveloperWeb[] = "https://corvane-studio.example.com/";
}  // namespace webkey

// Reads the two addresses from section "Hunt" of the settings; a missing or
// empty value gives the default.
WebAddresses webAddressesFromSettings(QSettings& settings);
WebAddresses defaultWebAddresses();

// The pages the buttons open.
enum class WebPage { Publisher, Larkspur, Developer, Fallowmere };

// The target of a page button: the local copy under the content root
// (contentRoot in the game's form, "d:\" or a host folder), or, for the
// publisher's and the developer's pages, the web address when the page folder
// is missing. A local target is returned as a host path.
QString webPageTarget(WebPage page, const QString& contentRoot, const WebAddresses& addresses);

}  // namespace rw
