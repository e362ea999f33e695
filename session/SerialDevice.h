#pragma once

#include <QString>

// How the port names of the workstation's settings (written for Windows)
// reach device files here, and whether a device is free to use.
//
// Port names map to devices as follows on Linux:
//   "COM1", "COM2", ...        /dev/ttyS0, /dev/ttyS1, ... (COMn is /dev/ttyS(n-1))
//   "\\.\COM3"                 as "COM3"
//   "/dev/ttyUSB0"             the path as it is
//   "ttyUSB0", "ttyACM0"       a name without a folder is looked up in /dev
// The device parameters upper-case port names, so a path that does not
// exist as written is looked up again without regard to case, one folder at
// a time: "/DEV/TTYUSB0" finds /dev/ttyUSB0. Symbolic links are followed, so
// the stable names under /dev/serial/by-id/ serve for USB adapters.
// On other systems the name is the system's own and is used as it is.
namespace pcr1::serial
{

QString devicePath(const QString &portName);

enum class DeviceState {
    Missing, // no such device, or it cannot be opened for reading and writing
    Busy,    // another program, or another port of this one, holds it
    Free,
};

// The port is opened without sharing as a test: on Linux a device counts as
// held when it was opened in exclusive mode (TIOCEXCL, as serial programs
// and our own ports do) or when any other open file of a process we may
// inspect refers to it. The program at the far end of a pseudo-terminal
// (the emulated device itself) does not count.
DeviceState deviceState(const QString &portName);

} // namespace pcr1::serial
