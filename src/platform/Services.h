#pragma once
// The platform services the program reaches through a seam. Each is one small
// interface with the real implementation as default; tests install doubles.

#include "platform/AppFolder.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Keyboard.h"
#include "platform/Screen.h"
#include "platform/SerialPorts.h"
#include "platform/Volumes.h"

namespace platform {

struct Services {
    Clock* clock = nullptr;
    Dialogs* dialogs = nullptr;
    AppFolder* appFolder = nullptr;
    SerialPorts* serialPorts = nullptr;
    Volumes* volumes = nullptr;
    Screen* screen = nullptr;
    Keyboard* keyboard = nullptr;
};

// The services in force. Unset ones fall back to the real implementation.
Services& services();

Clock& clock();
Dialogs& dialogs();
AppFolder& appFolder();
SerialPorts& serialPorts();
Volumes& volumes();
Screen& screen();
Keyboard& keyboard();

// Installs services for a scope (a test) and puts the previous ones back.
class ScopedServices {
public:
    explicit ScopedServices(const Services& replacement);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services previous_;
};

}  // namespace platform
