/*
 * Turns tab bar events into tabClicked signals, so that a click on the tab already current and a
 * change made through setTab are both reported, while refilling the strip through setTabNames
 * stays silent.
 */
#include "platform/widgets/tab_strip.h"

namespace rw {

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent)
{
    setExpanding(true);
    setDrawBase(false);
    setDocumentMode(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    connect(this, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0)
            return;
        // A click on the current tab is still a click.
        if (index == currentIndex())
            emit tabClicked(index);
    });
    // Qt sends tabBarClicked before it switches tabs, so a click on another tab fails the test
    // above and is reported once, from here.
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_settingNames && index >= 0)
            emit tabClicked(index);
    });
}

TabStrip::TabStrip(const QStringList& names, QWidget* parent) : TabStrip(parent)
{
    setTabNames(names);
}

void TabStrip::setTabNames(const QStringList& names)
{
    m_settingNames = true;
    while (count() > 0)
        removeTab(count() - 1);
    for (const QString& n : names)
        addTab(n);
    setCurrentIndex(names.isEmpty() ? -1 : 0);
    m_settingNames = false;
}

QStringList TabStrip::tabNames() const
{
    QStringList names;
    for (int i = 0; i < count(); ++i)
        names << tabText(i);
    return names;
}

void TabStrip::setTab(int index)
{
    if (index < 0 || index >= count())
        return;
    // Setting the same index again sends no currentChanged, so the signal is sent by hand.
    if (index == currentIndex())
        emit tabClicked(index);
    else
        setCurrentIndex(index);
}

}  // namespace rw
