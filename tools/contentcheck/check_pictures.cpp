// Pictures and panoramas: every picture the screens ask for is there (at each
// resolution letter), every panorama of both content sets is there at each
// letter, its ".svh" file reads and names a picture that exists, and every
// hotspot of the place sources is in its panorama.
#include "check.h"

#include "artgen/picture_table.h"
#include "contentlib/places.h"
#include "platform/panorama/svh_file.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

using namespace rw::art;

void checkPicture(rw::check::Context& c, const PictureEntry& e)
{
    if (!c.exists(e.path)) {
        c.missing(e.path, e.why);
        return;
    }
    QImageReader r(c.path(e.path));
    const QSize s = r.size();
    if (!s.isValid())
        c.problem(QStringLiteral("%1 is not a readable picture (%2)").arg(e.path, r.errorString()));
    else if (s != e.size)
        c.problem(QStringLiteral("%1 is %2x%3, the screen expects %4x%5").arg(e.path).arg(s.width()).arg(s.height()).arg(e.size.width()).arg(e.size.height()));
}

// Reads one panorama file; returns it when it is sound.
std::optional<rw::SvhFile> checkPanorama(rw::check::Context& c, const QString& gamePath, const QString& why)
{
    if (!c.exists(gamePath)) {
        c.missing(gamePath, why);
        return std::nullopt;
    }
    QString err;
    auto svh = rw::SvhFile::load(c.path(gamePath), &err);
    if (!svh) {
        c.problem(QStringLiteral("%1 does not read: %2").arg(gamePath, err));
        return std::nullopt;
    }
    const QString pic = QStringLiteral("surnd\\") + svh->picture;
    if (!c.exists(pic))
        c.missing(pic, QStringLiteral("picture of %1").arg(gamePath));
    else if (QImageReader(c.path(pic)).size().isEmpty())
        c.problem(QStringLiteral("%1 (picture of %2) is not a readable picture").arg(pic, gamePath));
    return svh;
}

const rw::check::Registrar pictures("pictures", [](rw::check::Context& c) {
    for (const PictureEntry& e : pictureTable())
        checkPicture(c, e);
});

const rw::check::Registrar panoramas("panoramas", [](rw::check::Context& c) {
    // The panoramas the screens name themselves, in both sets, at every letter.
    for (bool x : {false, true}) {
        for (const QString& name : fixedPanoramaNames(x))
            for (const Resolution& r : resolutions())
                checkPanorama(c, QStringLiteral("surnd\\") + r.letter + name + ".svh",
                              x ? QStringLiteral("expansion set panorama") : QStringLiteral("base set panorama"));
        for (QChar w : worldLetters(x))
            for (int s = 1; s <= 4; ++s)
                checkPanorama(c, opticsPanoramaFile(w, s, x), QStringLiteral("optics view at a stand"));
    }
    // Every place of the sources, with every hotspot it names.
    rw::content::WorldLibrary lib;
    try {
        lib = rw::content::WorldLibrary::load(QStringLiteral(RIDGEWILD_CONTENT_SOURCES) + "/worlds");
    } catch (const std::exception& e) {
        c.problem(QStringLiteral("place sources do not read: %1").arg(QString::fromUtf8(e.what())));
        return;
    }
    std::vector<const rw::content::Place*> places;
    for (const auto& p : lib.shared)
        places.push_back(&p);
    for (bool x : {false, true})
        for (const auto& w : lib.set(x))
            for (const auto& p : w.places)
                places.push_back(&p);
    for (const rw::content::Place* p : places) {
        for (const Resolution& r : resolutions()) {
            const QString file = QStringLiteral("surnd\\") + r.letter + p->panorama + ".svh";
            const auto svh = checkPanorama(c, file, QStringLiteral("place %1").arg(p->file));
            if (!svh)
                continue;
            for (const auto& h : p->hotspots)
                if (!svh->find(h.name))
                    c.problem(QStringLiteral("%1 lacks the hotspot \"%2\" of %3").arg(file, h.name, p->file));
        }
    }
});

}  // namespace
