// The connect button's press, as the main window binds it.

#include "connect/ConnectButton.h"
#include "main_window/Window1.h"

void Window1::PushButtonConnect_Action()
{
    device::pressConnectButton(*this);
}
