// A tracking movie is the same file wherever the content is made: its random
// numbers come from the movie's own name, not from the folder it goes to.
#include "clip_plan.h"
#include "tracking_movie.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

using namespace rw::clips;

TEST(TrackingMovie, SameBytesInAnyFolderDifferentForAnotherName)
{
    rw::test::TempFolder a, b;
    const QString first = a.file(QStringLiteral("art/Ttrak1.avi"));
    // Differs from the first path in root and depth but ends in the same name, so with the same
    // seed only the folder could make the bytes differ.
    const QString second = b.file(QStringLiteral("some/deeper/checkout/content/art/Ttrak1.avi"));
    const QString other = b.file(QStringLiteral("art/Ttrak0.avi"));
    QString error;
    ASSERT_TRUE(writeTrackingMovie(first, QChar('T'), 1, seedOf(QStringLiteral("Ttrak1")), &error)) << error.toStdString();
    ASSERT_TRUE(writeTrackingMovie(second, QChar('T'), 1, seedOf(QStringLiteral("Ttrak1")), &error)) << error.toStdString();
    ASSERT_TRUE(writeTrackingMovie(other, QChar('T'), 1, seedOf(QStringLiteral("Ttrak0")), &error)) << error.toStdString();
    const QByteArray bytes = rw::test::TempFolder::read(first);
    // Two missing or stub files would also compare equal, so a real size is required first, and
    // ASSERT stops the test without it.
    ASSERT_GT(bytes.size(), 10000);
    EXPECT_TRUE(bytes == rw::test::TempFolder::read(second)) << "the folder changed the movie";
    EXPECT_FALSE(bytes == rw::test::TempFolder::read(other)) << "another name, another trail";
}

TEST(TrackingMovie, UnwritableFolderIsReportedNotFaked)
{
    rw::test::TempFolder a;
    // With a plain file called art in the way, the movie's path cannot exist, so the write fails
    // even for a user whom permissions would not stop.
    a.write(QStringLiteral("art"), "a file where the folder should be");
    QString error;
    EXPECT_FALSE(writeTrackingMovie(a.file(QStringLiteral("art/Ttrak1.avi")), QChar('T'), 0, 1u, &error));
    EXPECT_FALSE(error.isEmpty());
}
