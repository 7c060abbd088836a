/*
 * Builds the labels and loads the pictures for the screens that include it. Both label makers take
 * their font from one helper and differ in plate and alignment; the labels come back without a
 * parent, so the caller has to place them.
 */
#include "records/record_widgets.h"

#include "core/paths.h"

#include <QImageReader>

namespace rw {

namespace {
QFont recordFont(double points, bool bold)
{
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSizeF(points);
    // A label that is not bold is still DemiBold, heavier than normal text.
    f.setWeight(bold ? QFont::Bold : QFont::DemiBold);
    return f;
}
}  // namespace

QLabel* recordLabel(const QString& text, double points, bool bold)
{
    auto* l = new QLabel(text);
    l->setFont(recordFont(points, bold));
    l->setStyleSheet(QStringLiteral("QLabel { color: #2a1c0e; background: rgba(250,244,228,200); "
                                    "border-radius: 4px; padding: 0px 8px; }"));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLabel* plainLabel(const QString& text, double points, bool bold)
{
    auto* l = new QLabel(text);
    l->setFont(recordFont(points, bold));
    l->setStyleSheet(QStringLiteral("QLabel { color: #2a1c0e; background: transparent; }"));
    return l;
}

QPixmap pictureAt(const QString& gamePath)
{
    QImageReader reader(hostPath(gamePath));
    // The format is read from the file's bytes, so a picture whose extension doesn't match its
    // content still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

}  // namespace rw
