/*
 * Turns analytics off through a single call to the application.
 */
#include "interface/AndroidInit.h"

#include "system/Application.h"

void AndroidInit::DisableAnalytcs() { platform::Application::analyticsEnabled(false); }
