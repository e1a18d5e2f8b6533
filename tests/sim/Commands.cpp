#include "sim/Commands.h"

#include "sim/Simulator.h"

namespace sim {

namespace {

// "QUIT": the device program ends without an answer.
Command quit()
{
    return {"QUIT", false, 0, [](Session& s, const QList<QByteArray>&) { s.stopProgram(); }};
}

}  // namespace

// One line per command; a command is built next to its fellows above, its
// reply made from the model (a ROM command would reply model().romReply()).
void addDeviceCommands(Simulator& sim)
{
    sim.addCommand(quit());
}

}  // namespace sim
