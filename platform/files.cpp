#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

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
    const QString file = q.mid(slash + 1);
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &e : entries)
        if (e.compare(file, Qt::CaseInsensitive) == 0)
            return (slash < 0 ? e : q.left(slash + 1) + e).toStdString();
    return {};
}

std::string real_name(const std::string &name)
{
    std::string found = find_file(name);
    return found.empty() ? name : found;
}

bool file_exists(const std::string &name) { return !find_file(name).empty(); }

bool delete_file(const std::string &name)
{
    const std::string found = find_file(name);
    return !found.empty() && QFile::remove(QString::fromStdString(found));
}

bool rename_file(const std::string &from, const std::string &to)
{
    const std::string src = find_file(from);
    if (src.empty())
        return false;
    const std::string existing = find_file(to);
    // A rename that only changes the case of the same file is allowed.
    if (!existing.empty() && QFileInfo(QString::fromStdString(existing)) != QFileInfo(QString::fromStdString(src)))
        return false;
    return QFile::rename(QString::fromStdString(src), QString::fromStdString(to));
}

} // namespace platform
