#pragma once
// Everything a test needs around the program: the doubles of every seam
// installed, and the shared globals at their initial values before and after.

#include "support/Doubles.h"
#include "support/KeyboardDouble.h"

#include "main_window/ImplicitWindow.h"
#include "platform/Services.h"
#include "state/Module1.h"
#include "state/TestSerial1.h"

namespace testing_support {

class TestEnvironment {
public:
    TestEnvironment() : scope_(makeServices())
    {
        Module1::resetToInitialValues();
        Module1::TestSerial1::setTrace({});
    }
    ~TestEnvironment()
    {
        discardAllWindows();
        Module1::TestSerial1::setTrace({});
        Module1::resetToInitialValues();
    }

    TempHome home;
    VirtualClock clock;
    ScriptedDialogs dialogs;
    TempAppFolder appFolder;
    FakeSerialPorts serialPorts;
    FakeVolumes volumes;
    FakeScreen screen;
    KeyboardDouble keyboard;

private:
    platform::Services makeServices()
    {
        return {&clock, &dialogs, &appFolder, &serialPorts, &volumes, &screen, &keyboard};
    }
    platform::ScopedServices scope_;
};

}  // namespace testing_support
