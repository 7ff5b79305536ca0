#pragma once
// Who this computer is, as profiles record it when they are stamped: its network name
// (ComputerName, Machine.h) and the serial of the volume holding "/" (SystemVolumeSerial,
// Volumes.h).
#include "platform/Machine.h"
#include "platform/Volumes.h"
