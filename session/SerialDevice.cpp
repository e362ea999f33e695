/*
 * Maps the workstation's port names to device paths and reports whether a device is missing, busy
 * or free. devicePath turns a Windows-style name into a path and, on Linux, looks it up without
 * regard to case. deviceState calls devicePath first. On Linux it then follows links, opens the
 * device briefly to read its exclusive flag and, when that flag is clear, scans the open files of
 * every process under /proc for the same device number. On other systems the test is only whether
 * QSerialPort can open the port.
 */
#include "session/SerialDevice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#ifdef Q_OS_LINUX
#include <dirent.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#else
#include <QSerialPort>
#endif

#include <algorithm>
#include <cerrno>
#include <memory>

namespace pcr1::serial
{

namespace
{

#ifdef Q_OS_LINUX

// Finds an existing path that differs from the given one only in case,
// folder by folder; the path as given when there is none.
QString resolveIgnoringCase(const QString &path)
{
    // A path that exists as written is returned untouched, so the folder-by-folder listing below
    // runs only for names whose case differs.
    if (QFileInfo::exists(path))
        return path;
    // Starts at the root, so the path must be absolute; devicePath always passes one.
    QString resolved = QStringLiteral("/");
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        QString next = resolved + part;
        // Each part is first tried as written and is compared against its folder's entries only
        // when missing; a folder that cannot be listed gives no entries, and so gives the path as
        // given.
        if (!QFileInfo::exists(next)) {
            const QStringList entries = QDir(resolved).entryList(QDir::AllEntries | QDir::System |
                                                                 QDir::Hidden | QDir::NoDotAndDotDot);
            const auto match = std::find_if(entries.cbegin(), entries.cend(), [&](const QString &entry) {
                return entry.compare(part, Qt::CaseInsensitive) == 0;
            });
            if (match == entries.cend())
                return path;
            next = resolved + *match;
        }
        resolved = next + QLatin1Char('/');
    }
    // Every part leaves a trailing slash ("/dev/ttyUSB0/" after the last one), which chop removes.
    resolved.chop(1);
    return resolved;
}

// Lets each early return close its directory; unique_ptr never calls the deleter on a null handle,
// so a failed opendir is never passed to closedir.
struct DirCloser {
    void operator()(DIR *dir) const { ::closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// "/dev/pts/N" gives N; -1 for any other device.
int ptyIndex(const QString &canonicalPath)
{
    static const QString prefix = QStringLiteral("/dev/pts/");
    if (!canonicalPath.startsWith(prefix))
        return -1;
    bool ok = false;
    // mid removes the prefix: "/dev/pts/3" gives 3, while "/dev/pts/x" fails toInt and gives -1.
    const int index = canonicalPath.mid(prefix.size()).toInt(&ok);
    return ok ? index : -1;
}

bool isPtyMaster(const struct stat &st)
{
    return major(st.st_rdev) == 5 && minor(st.st_rdev) == 2;
}

// The slave index of a pseudo-terminal master file, from its fdinfo.
int masterTtyIndex(const QByteArray &fdinfoPath)
{
    QFile info(QString::fromLocal8Bit(fdinfoPath));
    if (!info.open(QIODevice::ReadOnly))
        return -1;
    // fdinfo holds lines such as "tty-index:\t3"; mid(10) drops the ten characters of the label.
    // An unreadable file or a missing line gives -1, which never matches, since the caller only
    // compares when its index is 0 or more.
    for (const QByteArray &line : info.readAll().split('\n')) {
        if (line.startsWith("tty-index:")) {
            bool ok = false;
            const int index = line.mid(10).trimmed().toInt(&ok);
            return ok ? index : -1;
        }
    }
    return -1;
}

// Whether an open file of some process refers to the device. A process that
// also holds the device's pseudo-terminal master is the device's far end.
bool openElsewhere(dev_t device, int ptyIdx)
{
    DirHandle proc(::opendir("/proc"));
    if (!proc)
        return false;
    while (const dirent *process = ::readdir(proc.get())) {
        // Only entries of /proc that start with a digit are taken as processes.
        if (process->d_name[0] < '0' || process->d_name[0] > '9')
            continue;
        const QByteArray base = QByteArray("/proc/") + process->d_name;
        DirHandle fds(::opendir((base + "/fd").constData()));
        if (!fds)
            continue; // gone, or not ours to inspect
        bool holds = false;
        bool farEnd = false;
        while (const dirent *fd = ::readdir(fds.get())) {
            if (fd->d_name[0] == '.')
                continue;
            struct stat st {
            };
            // stat follows the fd link to the file itself; links that vanished and files that are
            // not character devices are skipped.
            if (::stat((base + "/fd/" + fd->d_name).constData(), &st) != 0 || !S_ISCHR(st.st_mode))
                continue;
            if (st.st_rdev == device)
                holds = true;
            else if (ptyIdx >= 0 && isPtyMaster(st) &&
                     masterTtyIndex(base + "/fdinfo/" + fd->d_name) == ptyIdx)
                farEnd = true;
        }
        // Decided per process: a process that holds the master of this pseudo-terminal is ignored
        // even when it also has the device itself open.
        if (holds && !farEnd)
            return true;
    }
    return false;
}

#endif

} // namespace

QString devicePath(const QString &portName)
{
    QString name = portName.trimmed();
    // Strips the four-character "\\.\" prefix on every system, so "\\.\COM3" is treated as "COM3".
    if (name.startsWith(QLatin1String("\\\\.\\")))
        name = name.mid(4);
#ifdef Q_OS_LINUX
    if (name.isEmpty())
        return {};
    static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // "COM3" gives /dev/ttyS2; "COM0" does not match and is looked up as /dev/COM0 instead.
    if (const auto match = comName.match(name); match.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(match.captured(1).toInt() - 1);
    return resolveIgnoringCase(name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name);
#else
    return name;
#endif
}

DeviceState deviceState(const QString &portName)
{
    const QString device = devicePath(portName);
    if (device.isEmpty())
        return DeviceState::Missing;
#ifdef Q_OS_LINUX
    // canonicalFilePath follows links and is empty when the target does not exist.
    const QString canonical = QFileInfo(device).canonicalFilePath();
    if (canonical.isEmpty())
        return DeviceState::Missing;
    const QByteArray path = QFile::encodeName(canonical);
    struct stat st {
    };
    if (::stat(path.constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        return DeviceState::Missing;

    // O_NONBLOCK keeps open from waiting on the line, and O_NOCTTY keeps the device from becoming
    // this process's controlling terminal. A device held in exclusive mode refuses the open with
    // EBUSY; any other error, a permission error included, counts as missing.
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EBUSY ? DeviceState::Busy : DeviceState::Missing;
    int exclusive = 0;
    // The flag is read before the descriptor is closed; closing before the /proc scan keeps this
    // test's own open file out of it.
    const bool claimed = ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
    ::close(fd);
    if (claimed || openElsewhere(st.st_rdev, ptyIndex(canonical)))
        return DeviceState::Busy;
    return DeviceState::Free;
#else
    // Windows opens serial ports without sharing, which is the test itself.
    QSerialPort port(device);
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return DeviceState::Free;
    }
    // Only PermissionError counts as busy; a port that does not exist and every other error count
    // as missing.
    return port.error() == QSerialPort::PermissionError ? DeviceState::Busy : DeviceState::Missing;
#endif
}

} // namespace pcr1::serial
