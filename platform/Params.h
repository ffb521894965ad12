// The process's command line and the places where the program may keep its files.
#pragma once

#include <string>

// Hands the process's command line to the platform and sets up the window system, once,
// before anything else of the platform is used. argc and argv must outlive the program.
void InitProcess(int &argc, char **argv);
// InitProcess for a program that shows nothing (a benchmark, a fuzz target): on Qt's
// offscreen platform unless QT_QPA_PLATFORM names one. The window system is taken down at
// exit, before what setting it up made, so that leak checks see only what Qt keeps on
// purpose. Without a command line the program is called "vardel".
void InitOffscreenProcess(int &argc, char **argv);
void InitOffscreenProcess();

// The program name as the process was started (argv[0]); empty without an application.
std::string ProgramName();
// The folder that holds the program file; empty without an application.
std::string ProgramDir();
// The program's arguments joined by single blanks: the argument tail of the command line.
std::string ArgumentTail();

// The name made into a full path against the current directory.
std::string ExpandFileName(const std::string &name);
// The directory part of a path, without its final slash ("." for a bare name).
std::string ExtractFileDir(const std::string &path);
// True when a new file can be created in the directory (tried with a probe file).
bool CanCreateFileIn(const std::string &dir);
// The user's configuration directory for this program, created when missing; empty when
// there is none.
std::string UserConfigDir();
