#pragma once
// A strip of named tabs; the screen lists what belongs to the current tab.
#include <QStringList>
#include <QTabBar>

namespace rw {

class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);
    TabStrip(const QStringList& names, QWidget* parent = nullptr);

    void setTabNames(const QStringList& names);
    QStringList tabNames() const;
    // The current tab, from 0. Setting it from code sends tabClicked as a
    // click does, because the screens list their items in the click handler.
    int tab() const { return currentIndex(); }
    void setTab(int index);

signals:
    void tabClicked(int index);

private:
    bool m_settingNames = false;
};

}  // namespace rw
