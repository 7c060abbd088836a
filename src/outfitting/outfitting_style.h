#pragma once
// The look shared by the outfitting screens: dark text on pale panels, so
// every text stays readable over any background picture.
#include <QFont>
#include <QLabel>
#include <QString>

namespace rw::outfit {

inline const QString kPanel = QStringLiteral(
    "QLabel { color: #2a2016; background: rgba(250,245,230,225); border: 1px solid rgba(90,70,40,140);"
    " border-radius: 5px; padding: 2px 8px; }");
inline const QString kTitle = QStringLiteral(
    "QLabel { color: #f6efdc; background: rgba(40,30,18,200); border-radius: 6px; padding: 2px 10px;"
    " }");
inline const QString kList = QStringLiteral(
    "QListWidget { background: #f7f1e1; color: #2a2016; border: 1px solid #6b5a3a; }"
    " QListWidget::item { padding: 3px 4px; }"
    " QListWidget::item:selected { background: #7a5a2a; color: #fffaf0; }");
inline const QString kTabs = QStringLiteral(
    "QTabBar::tab { background: rgba(236,226,200,235); color: #2a2016; padding: 4px 6px;"
    " border: 1px solid #6b5a3a; border-bottom: none; border-top-left-radius: 5px; border-top-right-radius: 5px; }"
    " QTabBar::tab:selected { background: #fbf6e8; }");

// A font of the screens' type at a design size in points.
inline QFont font(double points, bool bold = false, bool serif = false)
{
    QFont f(serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setWeight(bold ? QFont::Bold : QFont::DemiBold);
    return f;
}

inline QLabel* panelLabel(Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel;
    l->setStyleSheet(kPanel);
    l->setAlignment(align);
    return l;
}

}  // namespace rw::outfit
