#pragma once
// The commands the simulated device program answers.

namespace sim {

class Simulator;

// Adds every command of the device program to a simulator.
void addDeviceCommands(Simulator& sim);

}  // namespace sim
