#pragma once
#include <QString>

namespace platform {

// The folder that holds the application: the preferences file, the folder
// News and the folder QELM with the device program lie there.
class AppFolder {
public:
    virtual ~AppFolder() = default;
    virtual QString path() const = 0;
};

class RealAppFolder : public AppFolder {
public:
    QString path() const override;
};

}  // namespace platform
