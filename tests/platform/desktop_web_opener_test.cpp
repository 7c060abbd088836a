// How the real web opener maps the outcomes of the desktop's "open" to the
// result codes the web page buttons answer to.
#include "core/web_launcher.h"
#include "platform/services/desktop_web_opener.h"
#include "support/fixtures.h"

#include <QUrl>

#include <gtest/gtest.h>

using namespace rw;

TEST(DesktopWebOpener, MapsOutcomesToResultCodes)
{
    rw::test::TempFolder dir;
    const QString page = dir.write("page/index.htm", "<html></html>");
    QList<QUrl> asked;
    bool handlerAnswer = true;
    DesktopWebOpener opener([&](const QUrl& url) {
        asked << url;
        return handlerAnswer;
    });

    // A missing file is never handed to the desktop.
    EXPECT_EQ(opener.open(nullptr, dir.file("page/missing.htm")), webcode::FileNotFound);
    EXPECT_EQ(opener.open(nullptr, dir.file("nofolder/index.htm")), webcode::PathNotFound);
    EXPECT_EQ(opener.open(nullptr, ""), webcode::FileNotFound);
    EXPECT_TRUE(asked.isEmpty());

    EXPECT_EQ(opener.open(nullptr, page), webcode::Success);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.back().isLocalFile());
    EXPECT_EQ(asked.back().toLocalFile(), QFileInfo(page).absoluteFilePath());

    EXPECT_EQ(opener.open(nullptr, "https://brightfen-games.example.com/"), webcode::Success);
    EXPECT_EQ(asked.back(), QUrl("https://brightfen-games.example.com/"));

    handlerAnswer = false;
    EXPECT_EQ(opener.open(nullptr, page), webcode::NoAssociation);

    // Every failure is below 33, and only "no handler" is 31.
    for (int code : {webcode::FileNotFound, webcode::PathNotFound, webcode::AccessDenied}) {
        EXPECT_LT(code, 33);
        EXPECT_NE(code, webcode::NoAssociation);
        EXPECT_NE(code, webcode::OutOfMemory);
    }
    EXPECT_GT(webcode::Success, 32);
}

TEST(DesktopWebOpener, ALocalPathIsAlwaysAFileUrl)
{
    // Text that looks like a command or a drive stays a file name.
    for (const QString& t : {QString("c:\\pages\\index.htm"), QString("/tmp/a b; rm -rf x"), QString("page.htm")}) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_FALSE(DesktopWebOpener::isWebAddress(t));
        EXPECT_TRUE(DesktopWebOpener::urlFor(t).isLocalFile());
    }
    EXPECT_TRUE(DesktopWebOpener::isWebAddress("http://example.com"));
}
