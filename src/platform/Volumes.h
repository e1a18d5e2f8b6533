#pragma once
#include <QList>
#include <QString>

namespace platform {

struct Volume {
    QString name;  // what the volume popups show
    QString root;  // where it is mounted
};

// The mounted volumes, and the folder a new preferences file points the
// panes at.
class Volumes {
public:
    virtual ~Volumes() = default;
    virtual QList<Volume> list() const = 0;
    // The default folder of the Unix-family edition.
    virtual QString defaultFolder() const = 0;
};

// The mounted file systems of a Linux desktop: real, ready ones only.
class RealVolumes : public Volumes {
public:
    QList<Volume> list() const override;
    QString defaultFolder() const override;
};

}  // namespace platform
