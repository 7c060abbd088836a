// The yardstick of bench/memory_probe.sh: a plain Qt window of the given
// size, painted once, waiting. The probe compares the game's resident size
// with this one's, both started the same way.
//
//   bench_minimal_window [width height]
#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <cstdlib>

namespace {
class Plain : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::darkGreen); }
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Plain window;
    window.setWindowTitle(QStringLiteral("minimal window"));
    window.resize(argc > 2 ? std::atoi(argv[1]) : 1024, argc > 2 ? std::atoi(argv[2]) : 768);
    window.move(0, 0);
    window.show();
    return app.exec();
}
