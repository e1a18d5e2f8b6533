#pragma once
// The commands the simulated device program answers.

#include <QByteArray>

namespace sim {

class Simulator;

// Adds every command of the device program to a simulator.
void addDeviceCommands(Simulator& sim);

// The form of the "TIME" argument: month (1 or 2 digits), day, hour, ".",
// minute, second ("123115.3000", "10509.0703").
bool isTimeArgument(const QByteArray& argument);

}  // namespace sim
