// The cost of a reticle preset when a shot scene or the range builds its
// sight: the six pictures of each generated sight loaded, keyed and
// restyled (mark found on the hot point, followed into the recoil pictures,
// recoloured), against loading and keying them alone.
//
//   bench_reticle_restyle [content root] [runs]
#include "core/reticle.h"
#include "platform/compositor/aiming_mark.h"

#include <QGuiApplication>

#include <array>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString content = argc > 1 ? QString::fromLocal8Bit(argv[1]) + '/' : QStringLiteral(RIDGEWILD_CONTENT_DIR "/");
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    struct Sight {
        const char* prefix;
        QPoint hot;
    } const sights[] = {{"rifle0", {159, 65}}, {"hgun0", {153, 94}}, {"12ga0", {160, 77}}, {"54hr0", {148, 132}}, {"Bow0", {47, 163}}, {"RBow0", {135, 162}}};
    for (const char* style : {"Classic", "Yellow"}) {
        const rw::ReticlePreset preset = rw::reticlePresetFor(QString::fromLatin1(style));
        for (const Sight& s : sights) {
            const auto start = std::chrono::steady_clock::now();
            for (int r = 0; r < runs; ++r) {
                std::array<std::shared_ptr<rw::rdx::SingleImage>, 6> pics;
                for (int n = 0; n < 6; ++n) {
                    pics[size_t(n)] = std::make_shared<rw::rdx::SingleImage>();
                    pics[size_t(n)]->Load(content + QStringLiteral("pict/") + QLatin1String(s.prefix) + QString::number(n) + QStringLiteral(".bmp"));
                    pics[size_t(n)]->setTransparencyColor(255);
                }
                rw::rdx::restyleAimingPictures(pics, s.hot, preset);
            }
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / runs;
            std::printf("%-8s %-7s %6.2f ms a sight of six pictures\n", style, s.prefix, ms);
        }
    }
    return 0;
}
