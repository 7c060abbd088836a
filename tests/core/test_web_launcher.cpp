// The web page buttons: which message boxes a result code of the "open"
// action brings, in which order, and which page a button opens. (How the
// real opener maps its failures: tests/platform/desktop_web_opener_test.cpp.)
#include "core/paths.h"
#include "core/web_launcher.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace rw;
using rw::test::ScriptedMessages;

namespace {

// Stands in for the real opener: it records what it was asked to open, then returns the chosen
// code or throws.
class FakeOpener : public WebOpener {
public:
    int open(QObject* owner, const QString& target) override
    {
        // Recorded before the throw, so a failing call leaves its trace too.
        lastOwner = owner;
        targets << target;
        if (throws)
            throw std::runtime_error("no shell");
        return code;
    }
    int code = webcode::Success;
    bool throws = false;
    QStringList targets;
    // Not owned, and only compared by address; it points to an object local to the test.
    QObject* lastOwner = nullptr;
};

// Compared letter for letter with what the launcher shows, so the wording and the double space in
// the second text must stay as they are.
const QString kNotFound = "Internet browser not found, re-install browser and try again.";
const QString kNoAssoc = "No file association exists.  Check file links in My Computer>Options>File types";
const QString kMemory = "Can't load Browser. Out of system memory.";
const QString kContact = "Information on contacting this company can be found in the help file";

struct Expected {
    QString text;
    int style;
};

// An empty `boxes` means the page opened and nothing is shown.
struct Case {
    int code;
    std::vector<Expected> boxes;
};

}  // namespace

TEST(WebLauncher, ResultCodesGiveTheirMessagesInOrder)
{
    // Codes above 32 are success, as with the Windows ShellExecute call, so 32 and 33 sit on
    // either side of the limit. Each failure starts with the not-found box and ends with the
    // contact box. Code 31 puts the file association text between them and code 0 the memory text;
    // 2 and 32 add nothing.
    const std::vector<Case> cases = {
        {31, {{kNotFound, mb::Information}, {kNoAssoc, mb::Information}, {kContact, mb::OKOnly}}},
        {0, {{kNotFound, mb::Information}, {kMemory, mb::Information}, {kContact, mb::OKOnly}}},
        {2, {{kNotFound, mb::Information}, {kContact, mb::OKOnly}}},
        {32, {{kNotFound, mb::Information}, {kContact, mb::OKOnly}}},
        {33, {}},
        {42, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ScriptedMessages messages;
        FakeOpener opener;
        opener.code = c.code;
        QObject owner;
        openWebPage(messages, opener, &owner, "/content/bfpage/index.htm");
        // Comparing the whole list also proves that the page was opened exactly once.
        ASSERT_EQ(opener.targets, QStringList{"/content/bfpage/index.htm"});
        EXPECT_EQ(opener.lastOwner, &owner);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // expected count.
        ASSERT_EQ(messages.shown.size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(messages.shown[i].text, c.boxes[i].text);
            EXPECT_EQ(messages.shown[i].style, c.boxes[i].style);
            EXPECT_EQ(messages.shown[i].title, "Error Message");
        }
    }
}

TEST(WebLauncher, AnOpenerThatFailsOutrightGivesTwoBoxes)
{
    ScriptedMessages messages;
    FakeOpener opener;
    opener.throws = true;
    // The exception has to be caught inside the launcher; if it escaped, the test would fail here.
    // No result code exists in this case, so a different first text is used. The owner may be
    // null.
    openWebPage(messages, opener, nullptr, "https://example.com/");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "Can't not locate your Browser");
    EXPECT_EQ(messages.shown[0].style, mb::OKOnly);
    EXPECT_EQ(messages.shown[1].text, kContact);
    EXPECT_EQ(messages.shown[1].style, mb::OKOnly);
    for (const auto& m : messages.shown)
        EXPECT_EQ(m.title, "Error Message");
}

TEST(WebPageTarget, LocalPagesAndWebAddresses)
{
    rw::test::TempFolder root;
    WebAddresses web{"https://pub.example.com/", "https://dev.example.com/"};
    // File names are appended directly below, so the path has to end with a slash.
    const QString f = root.path();

    // Folders missing: the two pages with an address fall back to it.
    EXPECT_EQ(webPageTarget(WebPage::Publisher, f, web), web.publisher);
    EXPECT_EQ(webPageTarget(WebPage::Developer, f, web), web.developer);
    // These two pages have no web address to fall back to, so the local path is returned even
    // though nothing is there.
    EXPECT_EQ(webPageTarget(WebPage::Larkspur, f, web), f + "larkspur/index.htm");
    EXPECT_EQ(webPageTarget(WebPage::Fallowmere, f, web), f + "fallowmere/index.htm");

    // Present, in any letter case: the local copy.
    root.write("BFPage/Index.htm", "x");
    root.write("cvpage/index.htm", "x");
    // The result carries the spelling found on disk, not the one asked for, as a case-sensitive
    // file system needs. The same root gave the web address a moment ago, so the lookup must look
    // at the disk again.
    EXPECT_EQ(webPageTarget(WebPage::Publisher, f, web), f + "BFPage/Index.htm");
    EXPECT_EQ(webPageTarget(WebPage::Developer, f, web), f + "cvpage/index.htm");
}

TEST(WebPageTarget, AddressesComeFromTheSettings)
{
    rw::test::TempFolder dir;
    QSettings settings(dir.file("hunting.ini"), QSettings::IniFormat);
    // Nothing has been stored yet, so both addresses are the defaults.
    EXPECT_EQ(webAddressesFromSettings(settings).publisher, QString(webkey::DefaultPublisherWeb));
    EXPECT_EQ(webAddressesFromSettings(settings).developer, QString(webkey::DefaultDeveloperWeb));
    settings.setValue("Hunt/PublisherWeb", "https://other.example.org/");
    // An address of blanks alone counts as not set and gives the default, while the publisher's
    // entry beside it is still used.
    settings.setValue("Hunt/DeveloperWeb", "  ");
    const WebAddresses a = webAddressesFromSettings(settings);
    EXPECT_EQ(a.publisher, "https://other.example.org/");
    EXPECT_EQ(a.developer, QString(webkey::DefaultDeveloperWeb));
}
