#pragma once
#include <QSize>

namespace platform {

// The main screen's size, for the window placement rules.
class Screen {
public:
    virtual ~Screen() = default;
    virtual QSize size() const = 0;
};

class RealScreen : public Screen {
public:
    QSize size() const override;
};

}  // namespace platform
