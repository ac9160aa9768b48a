#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

constexpr QDir::Filters FAJLI = QDir::Files | QDir::Hidden | QDir::System;

// The first listed name equal to `file` without regard to case; empty when none.
QString first_match(const QStringList &entries, const QString &file)
{
    for (const QString &e : entries)
        if (e.compare(file, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

} // namespace

std::string find_file(const std::string &name)
{
    if (name.empty())
        return {};
    const QString q = QString::fromStdString(name);
    const QFileInfo exact(q);
    if (exact.exists() && !exact.isDir())
        return name;
    const qsizetype slash = q.lastIndexOf('/');
    const QString dir = slash < 0 ? QString(".") : (slash == 0 ? QString("/") : q.left(slash));
    const QString e = first_match(QDir(dir).entryList(FAJLI), q.mid(slash + 1));
    if (e.isEmpty())
        return {};
    return (slash < 0 ? e : q.left(slash + 1) + e).toStdString();
}

std::string real_name(const std::string &name)
{
    std::string found = find_file(name);
    return found.empty() ? name : found;
}

bool file_exists(const std::string &name) { return !find_file(name).empty(); }

namespace {

bool remove_found(const std::string &found) { return !found.empty() && QFile::remove(QString::fromStdString(found)); }

// The rename of a file found as `src` to `to`, whose file (if any) was found as `existing`.
bool rename_found(const std::string &src, const std::string &existing, const std::string &to)
{
    if (src.empty())
        return false;
    // A rename that only changes the case of the same file is allowed.
    if (!existing.empty() && QFileInfo(QString::fromStdString(existing)) != QFileInfo(QString::fromStdString(src)))
        return false;
    return QFile::rename(QString::fromStdString(src), QString::fromStdString(to));
}

} // namespace

bool delete_file(const std::string &name) { return remove_found(find_file(name)); }

bool rename_file(const std::string &from, const std::string &to)
{
    const std::string src = find_file(from);
    return !src.empty() && rename_found(src, find_file(to), to);
}

Papka::Papka() : files_(QDir(".").entryList(FAJLI)) {}

std::string Papka::find_file(const std::string &name) const
{
    const QString q = QString::fromStdString(name);
    if (name.empty() || q.contains('/'))
        return platform::find_file(name);
    QString found;
    int n = 0;
    for (const QString &e : files_)
        if (e.compare(q, Qt::CaseInsensitive) == 0 && n++ == 0)
            found = e;
    // Which of several names of one spelling the free function takes
    // depends on the directory's order, which the list no longer keeps.
    if (n > 1)
        return platform::find_file(name);
    return found.toStdString();
}

bool Papka::delete_file(const std::string &name)
{
    const std::string found = find_file(name);
    if (!remove_found(found))
        return false;
    files_.removeAll(QString::fromStdString(found));
    return true;
}

bool Papka::rename_file(const std::string &from, const std::string &to)
{
    const std::string src = find_file(from);
    if (src.empty() || !rename_found(src, find_file(to), to))
        return false;
    files_.removeAll(QString::fromStdString(src));
    added(to);
    return true;
}

void Papka::added(const std::string &name)
{
    const QString q = QString::fromStdString(name);
    if (!q.contains('/') && !files_.contains(q, Qt::CaseSensitive))
        files_.append(q);
}

} // namespace platform
