#pragma once
// The content check's registry. Each area of content (tables, pictures,
// panoramas, clips, sounds ...) registers a check in its own check_*.cpp:
//
//     static const rw::check::Registrar reg("pictures", [](rw::check::Context& c) {
//         if (!c.exists("art/1top.bmp")) c.missing("art/1top.bmp", "hunt screen top bar");
//     });
//
// A check reports every problem it finds and never stops at the first one.
#include <QString>
#include <QStringList>

#include <functional>

namespace rw::check {

struct Context {
    QString contentRoot;   // host folder of the content root, ending in '/'
    QString installRoot;   // host folder holding Dbase/ and Xdbase/, ending in '/'
    QStringList problems;

    // True when the file exists; the path is relative to the content root in
    // either the game's form ("art\1top.bmp") or the host form; letter case
    // is ignored as the game ignores it.
    bool exists(const QString& relative) const;
    QString path(const QString& relative) const;       // host path under the content root
    QString tablePath(const QString& dbaseDir, const QString& table) const;  // "Dbase\", "Ppaths.isd"
    void missing(const QString& what, const QString& why);
    void problem(const QString& text);
};

using CheckFn = std::function<void(Context&)>;

struct Registrar {
    Registrar(const char* name, CheckFn fn);
};

struct Registered {
    QString name;
    CheckFn fn;
};
const std::vector<Registered>& registered();

}  // namespace rw::check
