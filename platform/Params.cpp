/*
 * Creates Qt's application object once per process and reads the command line and program folder
 * from it. Those reads give empty strings until the application exists. The path helpers work on
 * '/'-separated strings and the file system.
 */
#include "platform/Params.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

void InitProcess(int &argc, char **argv)
{
    if (!QCoreApplication::instance())
        new QApplication(argc, argv); // lives as long as the process
}

void InitOffscreenProcess(int &argc, char **argv)
{
    if (QCoreApplication::instance())
        return;
    // Qt reads the platform name when the application is made, so the variable must be set before
    // InitProcess.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    InitProcess(argc, argv);
    // The exit handler is registered only once, because a second call returns early above.
    std::atexit([] { delete QCoreApplication::instance(); });
}

void InitOffscreenProcess()
{
    // These are static because the application keeps argc and argv for the rest of the process.
    static int argc = 1;
    static char name[] = "vardel";
    static char *argv[] = {name, nullptr};
    InitOffscreenProcess(argc, argv);
}

std::string ProgramName()
{
    if (!QCoreApplication::instance())
        return {};
    const QStringList args = QCoreApplication::arguments();
    return args.isEmpty() ? std::string() : args.front().toStdString();
}

std::string ProgramDir()
{
    if (!QCoreApplication::instance())
        return {};
    return QCoreApplication::applicationDirPath().toStdString();
}

std::string ArgumentTail()
{
    if (!QCoreApplication::instance())
        return {};
    const QStringList args = QCoreApplication::arguments();
    // mid(1) drops argv[0], so "prog a b" gives "a b". Arguments that contain blanks are not
    // quoted.
    return args.mid(1).join(QLatin1Char(' ')).toStdString();
}

std::string ExpandFileName(const std::string &name)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(name, ec);
    if (ec)
        return name;
    // This works on the text only and does not resolve links: "/a/b/../c" gives "/a/c".
    return p.lexically_normal().string();
}

std::string ExtractFileDir(const std::string &path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/x" gives "/" rather than an empty string, and "a/b" gives "a".
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool CanCreateFileIn(const std::string &dir)
{
    std::string probe = dir + "/.vardel-probe-XXXXXX";
    // mkstemp fills in the Xs and creates the file exclusively, so no existing file is touched.
    // The probe file is removed straight away.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::string UserConfigDir()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        return {};
    const QString dir = base + QStringLiteral("/Vardel");
    // A location Qt does not know, or a folder that cannot be made, both give an empty string.
    if (!QDir().mkpath(dir))
        return {};
    return dir.toStdString();
}
