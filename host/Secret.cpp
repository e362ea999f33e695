#include "host/Secret.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace zanto::host
{

namespace
{

// Echo stays off only while the line is read, and comes back on every path.
class EchoOff
{
public:
    explicit EchoOff(int fd) : m_fd(fd)
    {
        m_active = tcgetattr(m_fd, &m_saved) == 0;
        if (m_active) {
            termios quiet = m_saved;
            quiet.c_lflag &= tcflag_t(~ECHO);
            quiet.c_lflag |= ECHONL;
            tcsetattr(m_fd, TCSAFLUSH, &quiet);
        }
    }
    ~EchoOff()
    {
        if (m_active)
            tcsetattr(m_fd, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    int m_fd;
    termios m_saved{};
    bool m_active = false;
};

class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

QByteArray promptOnTerminal()
{
    const Fd tty(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (tty.get() < 0)
        throw std::runtime_error("no password: set ZANTO_PASSWORD or run on a terminal");
    static const char prompt[] = "Password: ";
    if (::write(tty.get(), prompt, sizeof prompt - 1) < 0)
        throw std::runtime_error("cannot write the password prompt to the terminal");
    QByteArray password;
    // Room for any sane password, so the buffer never moves and leaves a copy behind.
    password.reserve(1024);
    const EchoOff echoOff(tty.get());
    char c = 0;
    while (password.size() < password.capacity() - 1) {
        const ssize_t n = ::read(tty.get(), &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n' || c == '\r')
            break;
        password.append(c);
    }
    c = 0;
    return password;
}

} // namespace

QByteArray readPassword()
{
    if (char *fromEnvironment = std::getenv("ZANTO_PASSWORD")) {
        QByteArray password(fromEnvironment);
        explicit_bzero(fromEnvironment, std::strlen(fromEnvironment));
        unsetenv("ZANTO_PASSWORD");
        return password;
    }
    return promptOnTerminal();
}

void wipe(QByteArray &secret)
{
    // The host never shares a secret's bytes, so data() does not copy them first.
    explicit_bzero(secret.data(), static_cast<size_t>(secret.size()));
    secret.clear();
}

} // namespace zanto::host
