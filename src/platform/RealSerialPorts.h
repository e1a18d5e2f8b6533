#pragma once
#include "platform/SerialPorts.h"

namespace platform {

// The system's serial ports through QSerialPort.
class RealSerialPorts : public SerialPorts {
public:
    QList<PortInfo> list() const override;
    std::unique_ptr<SerialLine> open(const QString& location, int& errorCode) override;
};

}  // namespace platform
