/*
 * Holds two shared port steps: finding the chosen port's current index from its stored location,
 * and pushing the stored line settings onto a control.
 */
#include "protocol/SerialPortSteps.h"

#include "platform/Services.h"
#include "state/Module1.h"

bool followStoredPort()
{
    if (Module1::SerialPortLocation.isEmpty())
        return true;
    const QList<platform::PortInfo> ports = platform::serialPorts().list();
    for (qsizetype index = 0; index < ports.size(); ++index) {
        // The first listed port at that location wins. Its index becomes SerialPortNummer, which a
        // later bindPort uses.
        if (ports.at(index).location == Module1::SerialPortLocation) {
            Module1::SerialPortNummer = index;
            return true;
        }
    }
    return false;
}

void applyLineSettings(Module1::TestSerial1& port)
{
    port.setBaud(Module1::BaudWert);
    port.setStop(Module1::StopBittWert);
    port.setParity(Module1::ParityWert);
    port.setBits(Module1::BitWert);
    port.setXON(Module1::XONWert);
    port.setCTS(Module1::CTSWert);
    port.setDTR(Module1::DTRWert);
}
