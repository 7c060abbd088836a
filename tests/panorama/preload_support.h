#pragma once
// Panoramas for the tests of the reader of neighbours.
#include "panorama_test_support.h"
#include "platform/panorama/panorama_preload.h"

namespace rw::test {

// Panoramas 1Pn0 .. 1Pn7 of their own pictures, beside the camp.
struct Neighbourhood {
    PanoramaFiles camp;
    QStringList paths;

    Neighbourhood()
    {
        for (int i = 0; i < 8; ++i) {
            const QString pic = QStringLiteral("n%1.png").arg(i);
            markedPicture(360, 90, 10 * i).save(camp.folder.file(pic));
            SvhFile f = PanoramaFiles::description();
            f.picture = pic;
            paths.push_back(camp.folder.file(QStringLiteral("1Pn%1.svh").arg(i)));
            f.save(paths.back());
        }
    }
    QString file(const char* name) const { return camp.folder.file(QString::fromLatin1(name)); }
};

}  // namespace rw::test
