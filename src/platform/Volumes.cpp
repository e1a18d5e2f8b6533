#include "platform/Volumes.h"

#include <QStorageInfo>

namespace platform {

QList<Volume> RealVolumes::list() const
{
    static const QStringList pseudo = {
        "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2", "securityfs",
        "pstore", "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs",
        "binfmt_misc", "autofs", "bpf", "overlay", "squashfs", "nsfs", "ramfs", "efivarfs"};
    QList<Volume> volumes;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        if (!info.isValid() || !info.isReady())
            continue;
        if (pseudo.contains(QString::fromLatin1(info.fileSystemType())) && info.rootPath() != "/")
            continue;
        QString name = info.displayName();
        if (info.rootPath() == "/")
            name = info.name().isEmpty() ? QStringLiteral("/") : info.name();
        volumes.append({name, info.rootPath()});
    }
    return volumes;
}

QString RealVolumes::defaultFolder() const
{
    return QStringLiteral("/home");
}

}  // namespace platform
